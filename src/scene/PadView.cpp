#include "scene/PadView.h"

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
constexpr int kColumns = 14;
constexpr int kRows = 2;
constexpr float kPadHeight = 212.0f;
}  // namespace

void PadView::BuildItem(engine::Node& grid, int kind, int siblingIndex) {
  const auto type = static_cast<CharacterType>(kind);
  const bool recording = type >= CharacterType::Record1;
  engine::Node* node = UiKit::Rect(&grid, MemberName(type), Place::At({0, 1}, {80, 80}));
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
  item.backPlace.Reset(&plate);
  auto& back = UiKit::Image(node, "Back", Place::Fill(glm::vec4(3, 3, 3, 3)), "", Theme::White());
  back.raycastTarget = false;
  back.borderScale = kBorderScale;
  item._backgroundHolder = {engine::Ref<engine::UiImage>(&back)};
  auto& icon = UiKit::Image(node, "Icon", Place::Fill(glm::vec4(7, 7, 7, 7)), "", Theme::White());
  icon.raycastTarget = false;
  icon.preserveAspect = true;

  // The recording badge: a small toggle in the corner, visible for record items only.
  auto& badge = UiKit::Image(node, "HasRecording", Place::At({1, 1}, {30, 30}, {-15, -15}), "UI/Pad/RecordingBack",
                             Theme::Record());
  badge.raycastTarget = false;
  auto& toggle = badge.node().AddComponent<engine::Toggle>();
  toggle.interactable = false;
  auto& check = UiKit::Picture(&badge.node(), "Check", Place::Fill(glm::vec4(5, 5, 5, 5)), "UI/Pad/RecordingCheck",
                               Theme::White());
  toggle.graphic.Reset(&check);
  item._hasRecording.Reset(&toggle);

  // The floating copy that follows the pointer while the item is dragged.
  auto& dragPlate =
      UiKit::Image(node, "DragPanel", Place::Fill(glm::vec4(-8, -8, -8, -8)), "UI/Pad/DragSprite", Theme::White(0.92f));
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
  auto& back = UiKit::Image(&window, "Pad", Place::Span({0, 0}, {1, 0}, glm::vec4(12, 10, 12, -kPadHeight)), "UI/Panel",
                            Theme::Plate(0.94f));
  engine::Node* pad = &back.node();
  auto& soundPad = pad->AddComponent<SoundPad>();
  soundPad._cellLayer = StageTemplates::kCellLayerMask;
  soundPad._itemTopSortRoot.Reset(&dragLayer);

  engine::Node* grid = UiKit::Rect(pad, "Items", Place::Fill(glm::vec4(14, 14, 14, 14)));
  auto& layout = grid->AddComponent<engine::GridLayout>();
  layout.spacing = glm::vec2(8.0f);
  layout.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  layout.constraintCount = kColumns;
  layout.childAlignment = glm::vec2(0.5f, 0.5f);
  auto& adaptive = grid->AddComponent<Code::UI::Utils::AdaptiveGrid>();
  adaptive.gridSize = glm::vec2(kColumns, kRows);
  // Cells fill the pad's two rows at any width; icons keep their aspect inside.
  adaptive.squareSize = false;
  for (int kind = 1; kind < kCharacterTypeCount; ++kind) BuildItem(*grid, kind, kind - 1);
  return pad;
}
