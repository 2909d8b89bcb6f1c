#pragma once

#include <vector>

#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

class PuzzleCubeBlock;

// The puzzle cube around a locked character: the blocks still in place and the still, silent
// model of the character inside.
class PuzzleCube : public engine::Component {
 public:
  engine::Ref<engine::Node> _characterRoot;  // designer-set

  const std::vector<engine::Ref<PuzzleCubeBlock>>& Blocks() const { return _blocks; }

  // Counts a block off; with none left the cube is cleared.
  void RemoveBlock(PuzzleCubeBlock* cubeBlock);
  // Raised when the last block has left, for the unlock game that made the cube.
  engine::Event<>& OnCleared() { return _onCleared; }
  // Places the stage's character of that side and kind, without its sound, its Character and
  // its first animator.
  void SpawnCharacter(GameModeType mode, CharacterType type);
  // A resting block that could leave now, for the hint; null when none can.
  PuzzleCubeBlock* FreeBlock() const;

  void Awake() override;

 private:
  std::vector<engine::Ref<PuzzleCubeBlock>> _blocks;
  engine::Event<> _onCleared;
};
