#pragma once

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Object.h"

class CharacterCell;

namespace Scripts::Game::Sorting::UI {

// Shows a reward character on a display cell (drawn into the result window and the in-level
// panel by the scene), following the cute/scary switch.
class RewardRenderer : public Singleton<RewardRenderer> {
 public:
  engine::Ref<CharacterCell> characterCell;  // designer-set

  void ShowCharacter(CharacterType type, GameModeType mode);
  CharacterType LastType() const { return _lastType; }

  void Awake() override;

 private:
  CharacterType _lastType = CharacterType::None;
  bool _joinsLocation = false;
};

}  // namespace Scripts::Game::Sorting::UI
