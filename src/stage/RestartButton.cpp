/*
 * Polls the current location each frame to draw the bar's progress, and forwards a press to it.
 */
#include "stage/RestartButton.h"

#include "platform/ui/UiImage.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {
GameplayLocation* Current() {
  Map* map = Map::Instance();
  return map ? map->CurrentLocation() : nullptr;
}
}  // namespace

void RestartButton::UpdatePlayingProgress() {
  engine::UiImage* image = _playingProgress.get();
  if (!image) return;
  GameplayLocation* location = Current();
  if (!location || location->Characters().empty()) {
    image->fillAmount = 0.0f;
    return;
  }
  // For example, 2.4 s into a 4.8 s bar fills half the image.
  image->fillAmount = location->CurrentMusicTime() / GameplayLocation::MUSIC_SQUARE_LENGTH();
}

void RestartButton::Restart() {
  if (GameplayLocation* location = Current()) location->Restart();
}
