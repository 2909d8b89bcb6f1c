/*
 * Keeps the list of blocks still in place: Awake gathers them and listens for each one leaving,
 * RemoveBlock strikes them off until the last one raises _onCleared, and FreeBlock searches what
 * remains. SpawnCharacter uses none of this; it strips a stage character down to a model.
 */
#include "unlock/PuzzleCube.h"

#include <algorithm>

#include "app/Format.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/render/Animator.h"
#include "platform/resources/Templates.h"
#include "stage/Character.h"
#include "unlock/PuzzleCubeBlock.h"

void PuzzleCube::Awake() {
  _blocks.clear();
  for (PuzzleCubeBlock* block : node().GetComponentsInChildren<PuzzleCubeBlock>(false)) {
    _blocks.emplace_back(block);
    block->OnLeftTheCube().Subscribe(*this, [this](PuzzleCubeBlock& left) { RemoveBlock(&left); });
  }
}

void PuzzleCube::RemoveBlock(PuzzleCubeBlock* cubeBlock) {
  // References whose block is already gone are dropped too, so they cannot keep the list from
  // emptying.
  std::erase_if(_blocks, [cubeBlock](const engine::Ref<PuzzleCubeBlock>& b) { return !b || b.get() == cubeBlock; });
  if (!_blocks.empty()) return;
  _onCleared.Invoke();
}

void PuzzleCube::SpawnCharacter(GameModeType mode, CharacterType type) {
  engine::Node* model =
      engine::Templates::Get().Instantiate(Format("Prefabs/Characters/{0}/{1}", mode, type), _characterRoot.get());
  if (!model) return;
  model->SetLocalPosition(glm::vec3(0.0f));
  model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The three go at the end of the frame; until then the model counts as a reward character, which
  // a bar start in this frame does not sound.
  if (auto* character = model->GetComponent<Character>()) {
    character->SetAsRewardCharacter();
    engine::Destroy(character);
  }
  if (auto* audio = model->GetComponent<engine::AudioPlayer>()) engine::Destroy(audio);
  if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) engine::Destroy(animator);
}

PuzzleCubeBlock* PuzzleCube::FreeBlock() const {
  for (const auto& block : _blocks) {
    // CanMove comes first because it is cheap, while PathIsClear casts up to five rays; the first
    // match in list order wins.
    if (block && block->CanMove() && block->PathIsClear()) return block.get();
  }
  return nullptr;
}
