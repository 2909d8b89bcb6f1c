#pragma once

#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class MeshRenderer;
}

class Character;
class CellItem;

// One slot of a stage: a body that is tinted while a drag hovers over it, and a root under
// which the character of a pad item stands.
namespace engine {
class ParticleSystem;
}

class CharacterCell : public engine::Component {
 public:
  engine::Ref<engine::Node> _body;           // designer-set: shown while the cell is empty
  engine::Ref<engine::Node> _characterRoot;  // designer-set: parent of the spawned character
  // Optional, designer-set: a light over the cell, shown exactly while it is selected, so the
  // target reads around a dragged item and over a character that hides the body.
  engine::Ref<engine::Node> _highlight;
  // Optional, designer-set: the small puff of smoke that shows a character leaving the cell.
  engine::Ref<engine::ParticleSystem> _puff;

  CellItem* PadItem() const { return _padItem.get(); }
  CharacterType CurrentCharacterType() const { return _currentCharacterType; }
  Character* CurrentCharacter() const { return _currentCharacter.get(); }
  bool Selected() const { return _selected; }
  void SetSelected(bool value);

  // Spawns the item's character for the stage switch's side.
  void SetCharacter(CellItem* soundPadItem, bool rewardCharacter = false);
  // Spawns the item's character for the given mode (Creative and Music use the cute folder).
  void SetCharacter(CellItem* soundPadItem, GameModeType gameMode, bool rewardCharacter = false);
  // Empties the cell: the character goes and its pad item returns to rest.
  void ResetCharacter();
  // Raised when a character has been spawned on the cell, for the location that lists it.
  engine::Event<Character&>& OnCharacterJoined() { return _onCharacterJoined; }

  void Awake() override;

 private:
  engine::Event<Character&> _onCharacterJoined;
  engine::Ref<CellItem> _padItem;
  CharacterType _currentCharacterType = CharacterType::None;
  engine::Ref<Character> _currentCharacter;
  bool _selected = false;
  engine::Ref<engine::MeshRenderer> _bodyRenderer;
};
