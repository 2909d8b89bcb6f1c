#include "pad/SoundPad.h"

#include <algorithm>

#include "analytics/GameAnalytics.h"
#include "app/PlayMode.h"
#include "app/UiSounds.h"
#include "pad/PadRecorder.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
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
  // A tap on the stage clears the cell under it, unless the pad or the recorder is in the way.
  const PadRecorder* recorder = Recorder();
  if (engine::Runtime::Get().input().pointerDown() && !IsPointerOverUIElement() &&
      !(recorder && recorder->node().activeSelf())) {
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
  _selectedItem.Reset(soundPadItem);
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
  if (!cell || overPad) {
    // Put back on the pad, or let go where no cell takes it.
    UiSounds::Play(overPad ? "PadLift" : "Refuse");
    item->ResetItem();
  } else {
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
  if (engine::Node* panel = item->DragPanel()) panel->SetParent(&item->node(), true);
  if (CharacterCell* last = _lastSelectedCell.get()) last->SetSelected(false);
  _selectedItem.Reset();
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
