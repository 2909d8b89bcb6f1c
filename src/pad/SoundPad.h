#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "content/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

class SoundPadItem;
class CharacterCell;
class PadRecorder;

// The palette of character items in the game window. Keeps the items in their display order,
// drags an item's panel with the pointer, highlights the stage cell under it and, on release,
// places the character there; outside a drag a tap on a cell clears it.
class SoundPad : public engine::Component {
 public:
  uint32_t _cellLayer = 0;                     // designer-set: layer mask of the cells' colliders
  engine::Ref<engine::Node> _itemTopSortRoot;  // designer-set: parent of a drag panel while dragged

  SoundPadItem* SelectedItem() const { return _selectedItem.get(); }
  // The item a quick tap lifted: the next tap on a cell places it, any other tap puts it back.
  SoundPadItem* TapSelectedItem() const { return _tapSelectedItem.get(); }

  // Re-applies the display order: unlocked ordinary items in their designed places, then the
  // unlocked recording slots, then every locked item.
  void Sort();
  void StartDragItem(SoundPadItem* soundPadItem);
  // The pad's item of a kind, shown or not; null when it has none.
  SoundPadItem* ItemOf(CharacterType kind) const;
  // True when the pointer is over the pad's own node.
  bool IsPointerOverUIElement();

  // The recorder window of the scene, found by its base type (none when the scene has none).
  PadRecorder* Recorder();
  // Raised by a locked item's padlock; the level map, which lives above the pad, listens (the
  // scene description subscribes it).
  engine::Event<SoundPadItem*>& OnUnlockClick() { return _onUnlockClick; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ItemDragging();
  void EndDragItem();
  // Spawns the item's character on the cell (replacing one standing there) and uses the item.
  void PlaceOn(SoundPadItem* item, CharacterCell* cell);
  // A press of this frame while an item is tap-selected: places it on the cell under the
  // pointer, or puts it back. True when the press is used up.
  bool TapSelectedPress();
  void TapSelect(SoundPadItem* item);
  void CancelTapSelection();
  // True when the pointer is over an open modal dialog, which shields the stage.
  bool IsPointerOverDialog() const;
  CharacterCell* CellRaycast();
  bool IsPointerOverUIElement(const std::vector<engine::Node*>& eventSystemRaycastResults) const;
  static std::vector<engine::Node*> GetEventSystemRaycastResults();

  engine::Ref<SoundPadItem> _selectedItem;
  engine::Ref<SoundPadItem> _tapSelectedItem;
  // Where and when the current drag's press began, to tell a quick tap from a drag.
  glm::vec3 _pressPosition{0.0f};
  double _pressTime = 0.0;
  // The press began on the tap-selected item itself: its release cancels, never re-selects.
  bool _pressCancelledSelection = false;
  std::vector<engine::Ref<SoundPadItem>> _soundPadItems;
  glm::vec3 _padMoveOffset{0.0f};
  // The cell of each collider met (or none); the collider's reference tells a live entry from one
  // left by a destroyed collider whose address came back.
  struct ScannedCell {
    engine::Ref<engine::Collider> collider;
    engine::Ref<CharacterCell> cell;
  };
  std::map<const engine::Collider*, ScannedCell> _scannedCells;
  engine::Ref<CharacterCell> _lastSelectedCell;
  engine::Ref<PadRecorder> _audioRecorderWindow;
  engine::Event<SoundPadItem*> _onUnlockClick;
};
