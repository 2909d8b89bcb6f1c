#include "sorting/RewardRenderer.h"

#include "app/PlayMode.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Scene.h"
#include "stage/CharacterCell.h"

namespace Scripts::Game::Sorting::UI {

void RewardRenderer::Awake() {
  Singleton::Awake();
  PlayMode::Get().OnSideChange().Subscribe(*this, [this](GameModeType mode) { ShowCharacter(_lastType, mode); });
}

void RewardRenderer::ShowCharacter(CharacterType type, GameModeType mode) {
  if (type == CharacterType::None) return;
  _lastType = type;
  const SoundPad* pad = scene().FindObjectOfType<SoundPad>(true);
  SoundPadItem* item = pad ? pad->ItemOf(type) : nullptr;
  CharacterCell* cell = characterCell.get();
  if (!cell || !item) return;
  cell->ResetCharacter();
  cell->SetCharacter(item, mode, true);
}

}  // namespace Scripts::Game::Sorting::UI
