/*
 * Builds the menu window from a table of modes, one clickable card per entry under a title and
 * subtitle. Each card carries a MenuModeItem holding its mode, and a click goes to that item's
 * Select. Whatever depends on the window's size is left to one layout callback, which stretches
 * the backdrop and then arranges the cards. That callback counts the row's children, so the cards
 * must exist before the first Relayout.
 */
#include "scene/MenuView.h"

#include <algorithm>
#include <array>

#include "app/MenuWindow.h"
#include "app/ResponsiveLayout.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "stage/MenuModeItem.h"

namespace {

struct Entry {
  GameModeType mode;
  const char* title;
  const char* line;
  const char* picture;
  glm::vec4 color;
};

constexpr glm::vec2 kCard{206.0f, 272.0f};
constexpr float kGap = 22.0f;
// The subtitle's lower edge lies 206 units below the window's top, so a row starting at 210 or
// lower clears it.
constexpr float kHeader = 210.0f;  // title and subtitle
constexpr float kFooter = 24.0f;

void BuildEntry(engine::Node& row, const Entry& e) {
  const std::string name = MemberName(e.mode);
  auto& button = UiKit::Button(&row, name, Place::At({0.5f, 0.5f}, kCard), "UI/Plate", Theme::Plate(), "", "", nullptr);
  engine::Node* card = &button.node();
  auto& item = card->AddComponent<MenuModeItem>();
  item._mode = e.mode;
  button.onClick.Subscribe(item, [&item] { item.Select(); });
  auto& badge = UiKit::Image(card, "Badge", Place::At({0.5f, 1.0f}, {146, 146}, {0, -18}), "UI/Button", e.color);
  badge.raycastTarget = false;
  UiKit::Picture(&badge.node(), "Picture", Place::Fill(glm::vec4(10, 10, 10, 10)), e.picture, Theme::White());
  // Insets run left, bottom, right, top: the title's box spans 66 to 110 units above the card's
  // bottom edge and the line's box 12 to 64, so they do not meet.
  UiKit::Text(card, "Title", Place::Span({0, 0}, {1, 0}, glm::vec4(8, 66, 8, -110)), e.title, 30, Theme::Ink(),
              engine::TextAlign::Center, true);
  UiKit::Text(card, "Line", Place::Span({0, 0}, {1, 0}, glm::vec4(14, 12, 14, -64)), e.line, 17, Theme::InkSoft());
}

// The cards in one row when the window is wide enough, else in rows of three, the last row
// centred; the block shrinks to fit below the title.
void LayoutEntries(engine::Node& row, glm::vec2 window) {
  // Each child of the row is taken for a card, and the count becomes a divisor below, so the row
  // needs at least one.
  const int count = static_cast<int>(row.childCount());
  const glm::vec2 room(window.x - 2.0f * kGap, window.y - kHeader - kFooter);
  auto blockFor = [&](int columns) {
    // Rounds up to count a part-filled row: 5 cards in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    return glm::vec2(columns * kCard.x + (columns - 1) * kGap, rows * kCard.y + (rows - 1) * kGap);
  };
  auto scaleFor = [&](int columns) {
    const glm::vec2 block = blockFor(columns);
    return std::min({1.0f, room.x / block.x, room.y / block.y});
  };
  // The arrangement with the larger cards wins, one row on a tie. At 1280x720 five columns fit at
  // scale 1 and three would need 486 / 566 = 0.86; at 720x1280 one row would shrink to 676 / 1118
  // = 0.60 while three columns stay at 1.
  const int columns = scaleFor(count) >= scaleFor(3) ? count : 3;
  const glm::vec2 block = blockFor(columns);
  const float scale = scaleFor(columns);
  auto* rect = row.GetComponent<engine::UiRect>();
  // Centred in the room, but nearer the title than the bottom when there is room to spare.
  const float spare = std::max(0.0f, room.y - block.y * scale);
  // The rect keeps its unscaled size and shrinks about its top-centre pivot, so the offset from
  // the top needs no correction for scale.
  rect->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, block, {0.0f, -kHeader - spare * 0.35f});
  row.SetLocalScale({scale, scale, 1.0f});
  for (int i = 0; i < count; ++i) {
    const int r = i / columns, c = i % columns;
    // With 5 cards in 3 columns the last row holds 2, placed at x = -114 and 114.
    const int inRow = std::min(columns, count - r * columns);
    const float x = (static_cast<float>(c) - static_cast<float>(inRow - 1) * 0.5f) * (kCard.x + kGap);
    const float y = block.y * 0.5f - kCard.y * 0.5f - static_cast<float>(r) * (kCard.y + kGap);
    row.child(static_cast<size_t>(i))->GetComponent<engine::UiRect>()->SetAnchoredPosition({x, y});
  }
}

// The backdrop covers the window and keeps the picture's shape, cropping what does not fit.
void CoverWindow(engine::UiImage& backdrop, glm::vec2 window) {
  // Without a sprite a 16:9 shape is assumed. The larger ratio wins below, so in a 720x1280 window
  // such a picture becomes about 2276x1280.
  const glm::vec2 picture = backdrop.sprite ? backdrop.sprite->size() : glm::vec2(16.0f, 9.0f);
  const float scale = std::max(window.x / picture.x, window.y / picture.y);
  backdrop.node().GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, picture * scale,
                                                        {0.0f, 0.0f});
}

}  // namespace

MenuWindow& MenuView::Build(engine::Node& canvas) {
  engine::Node* root = UiKit::Rect(&canvas, "Menu", Place::Fill());
  auto& window = root->AddComponent<MenuWindow>();
  auto& backdrop = UiKit::Image(root, "Backdrop", Place::Fill(), "UI/Backgrounds/Cute", Theme::White());
  UiKit::Image(root, "Veil", Place::Fill(), "", Theme::White(0.18f)).raycastTarget = false;
  UiKit::Text(root, "Title", Place::Span({0, 1}, {1, 1}, glm::vec4(40, -150, 40, 40)), "Loopstage", 84, Theme::Ink(),
              engine::TextAlign::Center, true)
      .wrap = false;
  UiKit::Text(root, "Subtitle", Place::Span({0, 1}, {1, 1}, glm::vec4(24, -206, 24, 150)),
              "Drag the characters onto the stage and let them sing together", 24, Theme::Ink());

  const std::array<Entry, 5> entries = {{
      {GameModeType::Cute, "Cute", "A sunny stage, 100 beats a minute", "Icons/Cute/Orange", Theme::Primary()},
      {GameModeType::Scary, "Scary", "The same band, gone dark", "Icons/Scary/Orange", Theme::Night()},
      {GameModeType::Creative, "Creative", "Every character sings your voice", "UI/Icons/Microphone", Theme::Record()},
      {GameModeType::Music, "Music", "Flip between cute and scary", "UI/Icons/Note", Theme::Secondary()},
      {GameModeType::Sorting, "Sorting", "Sort the creatures, win characters", "UI/Icons/Star", Theme::Accent()},
  }};
  engine::Node* row = UiKit::Rect(root, "Entries", Place::At({0.5f, 0.5f}, kCard));
  for (const Entry& e : entries) BuildEntry(*row, e);
  auto& layout = root->AddComponent<Code::UI::Utils::ResponsiveLayout>();
  layout.onLayout = [row, &backdrop](glm::vec2 size) {
    CoverWindow(backdrop, size);
    LayoutEntries(*row, size);
  };
  layout.Relayout();
  return window;
}
