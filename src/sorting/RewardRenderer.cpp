#include "sorting/RewardRenderer.h"

#include "app/PlayMode.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Scene.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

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
  // The display cell belongs to no location: its figure joins the loaded one, whose playing loop
  // makes it dance at every bar start.
  if (!_joinsLocation) {
    _joinsLocation = true;
    cell->OnCharacterJoined().Subscribe(*this, [](Character& figure) {
      Map* map = Map::Instance();
      if (GameplayLocation* location = map ? map->CurrentLocation() : nullptr) location->Join(figure);
    });
  }
  cell->ResetCharacter();
  cell->SetCharacter(item, mode, true);
}

}  // namespace Scripts::Game::Sorting::UI
