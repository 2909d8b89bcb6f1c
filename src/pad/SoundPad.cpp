#include "pad/SoundPad.h"

#include <algorithm>

#include "analytics/GameAnalytics.h"
#include "app/PlayMode.h"
#include "app/UiSounds.h"
#include "pad/PadRecorder.h"
#include "pad/SoundPadItem.h"
#include "pad/StageShield.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "stage/CharacterCell.h"

namespace {

glm::vec3 PointerPosition() {
  const glm::vec2 p = engine::Runtime::Get().input().pointerPosition();
  return {p.x, p.y, 0.0f};
}

double RealTime() { return engine::Runtime::Get().time().realtimeSinceStartup(); }

// A press and release this quick and this close together is a tap, not a drag.
constexpr double kTapSeconds = 0.3;
constexpr float kTapTravel = 12.0f;
// How a tap-selected item shows: lifted above its place, gently pulsing.
constexpr float kLift = 10.0f;
constexpr float kPulse = 1.08f;
constexpr float kFlyBackSeconds = 0.22f;

// The copy of an item let go off the stage flies back to its place on the pad, then hides.
void FlyBack(engine::Node& panel) {
  const glm::vec3 from = panel.worldPosition();
  panel.SetActive(true);
  panel.SetWorldPosition(from);
  engine::Node* target = &panel;
  engine::tweens::LocalMove(panel, glm::vec3(0.0f), kFlyBackSeconds).OnComplete([target] { target->SetActive(false); });
}

// Ends the breathing of a tap-selected item's copy (or its flight back).
void StopPulse(SoundPadItem& item) {
  engine::Node* panel = item.DragPanel();
  if (!panel) return;
  engine::Runtime::Get().tweens().Kill(*panel);
  panel->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

void SoundPad::Awake() {
  _soundPadItems.clear();
  for (SoundPadItem* item : node().GetComponentsInChildren<SoundPadItem>(false)) _soundPadItems.emplace_back(item);
  _audioRecorderWindow.Reset(scene().FindObjectOfType<PadRecorder>(true));
  _scannedCells.clear();
}

void SoundPad::Start() { Sort(); }

void SoundPad::Update() {
  Sort();
  if (SelectedItem()) ItemDragging();
  if (!engine::Runtime::Get().input().pointerDown()) return;
  // A press on an open dialog stays in the dialog: it never clears a cell beneath it.
  if (IsPointerOverDialog()) return;
  if (TapSelectedPress()) return;
  // A tap on the stage clears the cell under it, unless the pad or the recorder is in the way.
  const PadRecorder* recorder = Recorder();
  if (!IsPointerOverUIElement() && !(recorder && recorder->node().activeSelf())) {
    if (CharacterCell* cell = CellRaycast()) {
      if (cell->CurrentCharacter()) UiSounds::Play("SendBack");
      cell->ResetCharacter();
    }
  }
}

PadRecorder* SoundPad::Recorder() {
  if (!_audioRecorderWindow) _audioRecorderWindow.Reset(scene().FindObjectOfType<PadRecorder>(true));
  return _audioRecorderWindow.get();
}

SoundPadItem* SoundPad::ItemOf(CharacterType kind) const {
  for (SoundPadItem* item : node().GetComponentsInChildren<SoundPadItem>(true))
    if (item->CharacterType() == kind) return item;
  return nullptr;
}

void SoundPad::Sort() {
  std::vector<SoundPadItem*> order;  // creation order, live items only
  for (const auto& item : _soundPadItems)
    if (item) order.push_back(item.get());
  const std::vector<SoundPadItem*> created = order;
  std::stable_sort(order.begin(), order.end(), [](const SoundPadItem* a, const SoundPadItem* b) {
    return a->StartSiblingIndex() < b->StartSiblingIndex();
  });
  // Unlocked ordinary items take their designed places, closing the gaps of locked items.
  int locked = 0;
  for (SoundPadItem* item : order) {
    const bool unlocked = item->Unlocked();
    if (!unlocked) {
      ++locked;
      continue;
    }
    if (!item->CanRecording()) item->SetSibling(item->StartSiblingIndex() - locked, !unlocked);
  }
  for (SoundPadItem* item : created)
    if (item->CanRecording()) item->SetSibling(0, true);
  for (SoundPadItem* item : created)
    if (!item->Unlocked()) item->SetSibling(0, true);
}

void SoundPad::StartDragItem(SoundPadItem* soundPadItem) {
  if (!soundPadItem) return;
  // One drag at a time: a press on another item while dragging is ignored.
  if (SelectedItem() && SelectedItem() != soundPadItem) return;
  // A press on the tap-selected item picks it up again (its release will not re-select it); a
  // press on another item puts the selected one back first.
  _pressCancelledSelection = TapSelectedItem() == soundPadItem;
  StopPulse(*soundPadItem);
  if (TapSelectedItem()) {
    if (_pressCancelledSelection) {
      StopPulse(*soundPadItem);
      _tapSelectedItem.Reset();
    } else {
      CancelTapSelection();
    }
  }
  _selectedItem.Reset(soundPadItem);
  _pressPosition = PointerPosition();
  _pressTime = RealTime();
  if (engine::Node* panel = soundPadItem->DragPanel()) panel->SetParent(_itemTopSortRoot.get(), true);
  _padMoveOffset = soundPadItem->node().worldPosition() - PointerPosition();
}

void SoundPad::ItemDragging() {
  SoundPadItem* item = SelectedItem();
  if (engine::Node* panel = item->DragPanel()) panel->SetWorldPosition(PointerPosition() + _padMoveOffset);
  CharacterCell* cell = CellRaycast();
  if (CharacterCell* last = _lastSelectedCell.get()) last->SetSelected(false);
  _lastSelectedCell.Reset(cell);
  if (cell && !IsPointerOverUIElement()) cell->SetSelected(true);
  if (engine::Runtime::Get().input().pointerUp()) EndDragItem();
}

void SoundPad::EndDragItem() {
  SoundPadItem* item = SelectedItem();
  CharacterCell* cell = CellRaycast();
  const bool overPad = IsPointerOverUIElement();
  // A quick tap on an item with no other tap meaning (a recording slot's tap opens the
  // recorder) selects it for tap to place.
  const bool tap =
      RealTime() - _pressTime < kTapSeconds && glm::distance(PointerPosition(), _pressPosition) < kTapTravel;
  const bool select = overPad && tap && !_pressCancelledSelection && !item->_recrodItem();
  const bool placed = cell && !overPad;
  if (!placed) {
    // Put back on the pad, or let go where no cell takes it.
    UiSounds::Play(overPad ? "PadLift" : "Refuse");
    if (!select) item->ResetItem();
  } else {
    PlaceOn(item, cell);
  }
  if (engine::Node* panel = item->DragPanel()) {
    panel->SetParent(&item->node(), true);
    if (!placed && !select) FlyBack(*panel);
  }
  if (CharacterCell* last = _lastSelectedCell.get()) last->SetSelected(false);
  _selectedItem.Reset();
  _pressCancelledSelection = false;
  if (select) TapSelect(item);
}

void SoundPad::PlaceOn(SoundPadItem* item, CharacterCell* cell) {
  if (cell->CurrentCharacter()) cell->ResetCharacter();
  GameAnalytics::OnUseCharacter(PlayMode::Get().MenuMode(), item->CharacterType());
  cell->SetCharacter(item, false);
  // Without a template for the kind the cell stays empty and the item stays free.
  if (cell->CurrentCharacter()) {
    UiSounds::Play("Pop");
    item->UseItem();
  } else {
    UiSounds::Play("Refuse");
    item->ResetItem();
  }
}

void SoundPad::TapSelect(SoundPadItem* item) {
  _tapSelectedItem.Reset(item);
  engine::Node* panel = item->DragPanel();
  if (!panel) return;
  // Lifted and glowing: the copy stands a little above its place and breathes.
  panel->SetActive(true);
  panel->SetLocalPosition({0.0f, kLift, 0.0f});
  panel->SetLocalScale(glm::vec3(1.0f));
  engine::tweens::Scale(*panel, kPulse, 0.45f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void SoundPad::CancelTapSelection() {
  SoundPadItem* item = TapSelectedItem();
  _tapSelectedItem.Reset();
  if (!item) return;
  StopPulse(*item);
  item->ResetItem();
}

bool SoundPad::TapSelectedPress() {
  SoundPadItem* item = TapSelectedItem();
  if (!item) return false;
  // Only a press on the open stage reaches a cell; a press on any control puts the item back.
  CharacterCell* cell = GetEventSystemRaycastResults().empty() ? CellRaycast() : nullptr;
  if (!cell) {
    CancelTapSelection();
    return true;
  }
  _tapSelectedItem.Reset();
  StopPulse(*item);
  PlaceOn(item, cell);
  return true;
}

bool SoundPad::IsPointerOverDialog() const {
  for (engine::Node* hit : GetEventSystemRaycastResults())
    if (hit && hit->GetComponentInParent<StageShield>()) return true;
  return false;
}

CharacterCell* SoundPad::CellRaycast() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return nullptr;
  const glm::vec2 pointer = engine::Runtime::Get().input().pointerPosition();
  const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(pointer), engine::Physics::kUnlimited, _cellLayer);
  if (!hit || !hit->collider) return nullptr;
  auto found = _scannedCells.find(hit->collider);
  if (found != _scannedCells.end() && found->second.collider) return found->second.cell.get();
  CharacterCell* cell = hit->collider->node().GetComponentInParent<CharacterCell>(true);
  _scannedCells[hit->collider] = ScannedCell{hit->collider, cell};
  return cell;
}

bool SoundPad::IsPointerOverUIElement() { return IsPointerOverUIElement(GetEventSystemRaycastResults()); }

bool SoundPad::IsPointerOverUIElement(const std::vector<engine::Node*>& eventSystemRaycastResults) const {
  return std::any_of(eventSystemRaycastResults.begin(), eventSystemRaycastResults.end(),
                     [this](const engine::Node* hit) { return hit == &node(); });
}

std::vector<engine::Node*> SoundPad::GetEventSystemRaycastResults() {
  std::vector<engine::Node*> results;
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return results;
  for (const engine::UiHit& hit : events->RaycastAll(engine::Runtime::Get().input().pointerPosition()))
    results.push_back(hit.node);
  return results;
}
