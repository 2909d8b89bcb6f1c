#include "stage/Map.h"

#include "app/Format.h"
#include "app/PlayMode.h"
#include "platform/resources/Templates.h"
#include "platform/resources/UnusedAssets.h"
#include "stage/BackgroundManager.h"
#include "stage/GameplayLocation.h"

namespace {

// The location a mode plays in: Creative on the cute stage, Music on the switch's side.
GameModeType LocationMode(GameModeType gameMode) {
  if (gameMode == GameModeType::Creative) return GameModeType::Cute;
  if (gameMode == GameModeType::Music) return PlayMode::Get().Side();
  return gameMode;
}

}  // namespace

void Map::LoadLocation(MenuWindow::GameModeType gameMode) {
  UnloadLocation();
  const GameModeType mode = LocationMode(gameMode);
  _onLocationLoading.Invoke(mode);
  engine::Node* instance = engine::Templates::Get().Instantiate(Format("Prefabs/Mods/{0}", mode), _locationRoot.get());
  _currentLocation.Reset(instance ? instance->GetComponentInChildren<GameplayLocation>(true) : nullptr);
  // The location's own mode is recorded, not the requested one. If no location was made, the mode
  // stays empty, as UnloadLocation left it.
  if (GameplayLocation* location = _currentLocation.get()) PlayMode::Get().SetLocationMode(location->Mode());
  if (instance) {
    instance->SetLocalPosition(glm::vec3(0.0f));
    instance->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (BackgroundManager* backgrounds = BackgroundManager::Instance()) backgrounds->SetBackground(mode);
}

void Map::UnloadLocation() {
  if (GameplayLocation* location = _currentLocation.get()) {
    engine::Destroy(&location->node());
    // What only the left location used (its figures' sounds, meshes and pictures) goes with it.
    engine::UnusedAssets::ReleaseAfterThisFrame();
  }
  PlayMode::Get().SetLocationMode(std::nullopt);
}
