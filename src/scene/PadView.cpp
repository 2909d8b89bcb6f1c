#include "scene/PadView.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "app/AdaptiveGrid.h"
#include "content/CharacterType.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "stage/StageTemplates.h"

namespace {
constexpr float kBottom = 10.0f;  // the pad's gap to the bottom of the window
constexpr float kSide = 12.0f;
constexpr float kInset = 14.0f;  // the items' inset in the pad
constexpr float kSpacing = 8.0f;

// The columns and rows of the items for a window of this shape: two long rows in a wide window,
// three in a narrower one, four rows of seven in portrait.
// Two rows of fourteen wherever their items stay large enough to touch (4:3 windows included),
// so the pad leaves the stage most of the height; three rows of ten in narrower landscape ones.
glm::ivec2 Grid(glm::vec2 window) {
  if (window.y > window.x) return {7, 4};
  const float twoRowItem = (window.x - 2.0f * (kSide + kInset) - 13.0f * kSpacing) / 14.0f * 1.04f;
  if (twoRowItem < 58.0f) return {10, 3};
  return {14, 2};
}
}  // namespace

void PadView::BuildItem(engine::Node& grid, int kind, int siblingIndex) {
  const auto type = static_cast<CharacterType>(kind);
  const bool recording = type >= CharacterType::Record1;
  // Pivoted at its centre: a drag keeps the offset from the item's position to the pointer, so
  // the lifted copy rides centred under the finger.
  Place place = Place::At({0, 1}, {80, 80});
  place.pivot = glm::vec2(0.5f);
  engine::Node* node = UiKit::Rect(&grid, MemberName(type), place);
  node->AddComponent<engine::CanvasGroup>();
  auto& filter = node->AddComponent<engine::ColorFilter>();
  filter.SetEnabled(false);

  auto& item = node->AddComponent<SoundPadItem>();
  item._characterType = type;
  item.canRecording = recording;
  item._startSiblingIndex = siblingIndex;
  item.baseBack = Theme::Sprite("UI/Pad/BaseBack");
  item.recordBack = Theme::Sprite("UI/Pad/RecordBack");
  item.dragSprite = Theme::Sprite("UI/Pad/DragSprite");

  // The plates are drawn for large buttons; a pad cell is small, so their rounded corners shrink.
  constexpr float kBorderScale = 0.4f;
  auto& plate = UiKit::Image(node, "Plate", Place::Fill(), "", Theme::White());
  plate.borderScale = kBorderScale;
  // The item plates are drawn light; on the night pad they dim so the icons stand out.
  Theme::Sides(plate, Theme::White(), Theme::Hex("#8f7bb0"));
  item.backPlace.Reset(&plate);
  auto& back = UiKit::Image(node, "Back", Place::Fill(glm::vec4(3, 3, 3, 3)), "", Theme::White());
  back.raycastTarget = false;
  back.borderScale = kBorderScale;
  Theme::Sides(back, Theme::White(), Theme::Hex("#b9a6d6"));
  item._backgroundHolder = {engine::Ref<engine::UiImage>(&back)};
  auto& icon = UiKit::Image(node, "Icon", Place::Fill(glm::vec4(7, 7, 7, 7)), "", Theme::White());
  icon.raycastTarget = false;
  icon.preserveAspect = true;

  // The recording badge: a small toggle in the corner, visible for record items only.
  auto& badge = UiKit::Image(node, "HasRecording", Place::At({1, 1}, {24, 24}, {-4, -4}), "UI/Pad/RecordingBack",
                             Theme::Record());
  badge.raycastTarget = false;
  auto& toggle = badge.node().AddComponent<engine::Toggle>();
  toggle.interactable = false;
  auto& check = UiKit::Picture(&badge.node(), "Check", Place::Fill(glm::vec4(4, 4, 4, 4)), "UI/Pad/RecordingCheck",
                               Theme::White());
  toggle.graphic.Reset(&check);
  item._hasRecording.Reset(&toggle);

  // The "new" mark of a character just won, in the corner the recording badge leaves free.
  auto& mark = UiKit::Image(node, "NewMark", Place::At({0, 1}, {46, 24}, {24, -12}), "UI/Button", Theme::Record());
  mark.raycastTarget = false;
  mark.borderScale = 0.25f;
  UiKit::Text(&mark.node(), "Text", Place::Fill(glm::vec4(4, 4, 4, 3)), "NEW", 12, Theme::White(),
              engine::TextAlign::Center, true);
  mark.node().SetActive(false);
  item._newMark.Reset(&mark.node());

  // The floating copy that follows the pointer while the item is dragged.
  auto& dragPlate =
      UiKit::Image(node, "DragPanel", Place::Fill(glm::vec4(-8, -8, -8, -8)), "UI/Pad/DragSprite", Theme::White(0.85f));
  dragPlate.raycastTarget = false;
  dragPlate.borderScale = kBorderScale;
  auto& dragIcon = UiKit::Picture(&dragPlate.node(), "Icon", Place::Fill(glm::vec4(8, 8, 8, 8)), "", Theme::White());
  item._dragPanel.Reset(&dragPlate.node());
  item._iconHolder = {engine::Ref<engine::UiImage>(&icon), engine::Ref<engine::UiImage>(&dragIcon)};
  dragPlate.node().SetActive(false);

  auto& locked = UiKit::Image(node, "Locked", Place::Fill(), "UI/Pad/Locked", Theme::White());
  locked.type = engine::UiImage::Type::Simple;
  auto& lockEvents = locked.node().AddComponent<engine::PointerEvents>();
  lockEvents.onPointerClick.Subscribe(item, [&item](engine::PointerEventData&) { item.UnlockClick(); });
  item._lockedPanel.Reset(&locked.node());

  auto& events = node->AddComponent<engine::PointerEvents>();
  events.onPointerDown.Subscribe(item, [&item](engine::PointerEventData&) { item.StartDrag(); });
  events.onPointerUp.Subscribe(item, [&item](engine::PointerEventData&) { item.StopDrag(); });
}

engine::Node* PadView::Build(engine::Node& window, engine::Node& dragLayer) {
  // Opaque, so that the 3D under the pad is not drawn at all.
  auto& back = UiKit::Image(&window, "Pad", Place::Span({0, 0}, {1, 0}), "UI/Panel", Theme::Plate());
  Theme::Sides(back, Theme::Plate(), Theme::Night());
  back.opaqueInside = true;
  engine::Node* pad = &back.node();
  auto& soundPad = pad->AddComponent<SoundPad>();
  soundPad._cellLayer = StageTemplates::kCellLayerMask;
  soundPad._itemTopSortRoot.Reset(&dragLayer);

  engine::Node* grid = UiKit::Rect(pad, "Items", Place::Fill(glm::vec4(kInset)));
  auto& layout = grid->AddComponent<engine::GridLayout>();
  layout.spacing = glm::vec2(kSpacing);
  layout.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  layout.childAlignment = glm::vec2(0.5f, 0.5f);
  auto& adaptive = grid->AddComponent<Code::UI::Utils::AdaptiveGrid>();
  // Cells fill the pad's rows at any width; icons keep their aspect inside.
  adaptive.squareSize = false;
  for (int kind = 1; kind < kCharacterTypeCount; ++kind) BuildItem(*grid, kind, kind - 1);
  return pad;
}

void PadView::Layout(engine::Node& pad, glm::vec2 window) {
  const glm::ivec2 grid = Grid(window);
  const float width = window.x - 2.0f * (kSide + kInset) - static_cast<float>(grid.x - 1) * kSpacing;
  const float item = std::clamp(width / static_cast<float>(grid.x) * 1.04f, 56.0f, 92.0f);
  const float height = static_cast<float>(grid.y) * item + static_cast<float>(grid.y - 1) * kSpacing + 2.0f * kInset;
  const Place place = Place::Span({0, 0}, {1, 0}, glm::vec4(kSide, kBottom, kSide, -(kBottom + height)));
  pad.GetComponent<engine::UiRect>()->Place(place.anchorMin, place.anchorMax, place.pivot, place.size, place.pos);
  engine::Node* items = pad.Find("Items");
  if (!items) return;
  if (auto* layout = items->GetComponent<engine::GridLayout>()) layout->constraintCount = grid.x;
  if (auto* adaptive = items->GetComponent<Code::UI::Utils::AdaptiveGrid>()) {
    adaptive->gridSize = glm::vec2(grid);
    adaptive->SetSize();
  }
}
