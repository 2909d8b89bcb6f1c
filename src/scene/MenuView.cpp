#include "scene/MenuView.h"

#include <array>

#include "app/MenuWindow.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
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

void BuildEntry(engine::Node& row, const Entry& e, int index, int count) {
  const float width = 206.0f;
  const float gap = 22.0f;
  const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * (width + gap);
  const std::string name = MemberName(e.mode);
  auto& button = UiKit::Button(&row, name, Place::At({0.5f, 0.5f}, {width, 272.0f}, {x, 0.0f}), "UI/Plate",
                               Theme::Plate(), "", "", nullptr);
  engine::Node* card = &button.node();
  auto& item = card->AddComponent<MenuModeItem>();
  item._mode = e.mode;
  button.onClick.Subscribe(item, [&item] { item.Select(); });
  auto& badge = UiKit::Image(card, "Badge", Place::At({0.5f, 1.0f}, {146, 146}, {0, -18}), "UI/Button", e.color);
  badge.raycastTarget = false;
  UiKit::Picture(&badge.node(), "Picture", Place::Fill(glm::vec4(10, 10, 10, 10)), e.picture, Theme::White());
  UiKit::Text(card, "Title", Place::Span({0, 0}, {1, 0}, glm::vec4(8, 66, 8, -110)), e.title, 30, Theme::Ink(),
              engine::TextAlign::Center, true);
  UiKit::Text(card, "Line", Place::Span({0, 0}, {1, 0}, glm::vec4(14, 12, 14, -64)), e.line, 17, Theme::InkSoft());
}

}  // namespace

MenuWindow& MenuView::Build(engine::Node& canvas) {
  engine::Node* root = UiKit::Rect(&canvas, "Menu", Place::Fill());
  auto& window = root->AddComponent<MenuWindow>();
  UiKit::Image(root, "Backdrop", Place::Fill(), "UI/Backgrounds/Cute", Theme::White());
  UiKit::Image(root, "Veil", Place::Fill(), "", Theme::White(0.18f)).raycastTarget = false;
  UiKit::Text(root, "Title", Place::Span({0, 1}, {1, 1}, glm::vec4(40, -150, 40, 40)), "Loopstage", 84, Theme::Ink(),
              engine::TextAlign::Center, true);
  UiKit::Text(root, "Subtitle", Place::Span({0, 1}, {1, 1}, glm::vec4(40, -200, 40, 150)),
              "Drag the characters onto the stage and let them sing together", 24, Theme::Ink());

  const std::array<Entry, 5> entries = {{
      {GameModeType::Cute, "Cute", "A sunny stage, 100 beats a minute", "Icons/Cute/Orange", Theme::Primary()},
      {GameModeType::Scary, "Scary", "The same band, gone dark", "Icons/Scary/Orange", Theme::Night()},
      {GameModeType::Creative, "Creative", "Every character sings your voice", "UI/Icons/Microphone", Theme::Record()},
      {GameModeType::Music, "Music", "Flip between cute and scary", "UI/Icons/Note", Theme::Secondary()},
      {GameModeType::Sorting, "Sorting", "Sort the creatures, win characters", "UI/Icons/Star", Theme::Accent()},
  }};
  engine::Node* row = UiKit::Rect(root, "Entries", Place::Span({0, 0.5f}, {1, 0.5f}, glm::vec4(0, -180, 0, -120)));
  for (size_t i = 0; i < entries.size(); ++i) BuildEntry(*row, entries[i], static_cast<int>(i), 5);
  return window;
}
