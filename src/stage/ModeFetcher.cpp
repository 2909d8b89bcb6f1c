/*
 * Passes the switch's side to OnModeFetched on creation, on enabling and on a flip.
 */
#include "stage/ModeFetcher.h"

#include "stage/GameModeButton.h"

namespace Scripts::Game::Sorting::ModeFetching {

void ModeFetcher::Awake() {
  FetchMode();
  // Without a switch at this moment there is no subscription, and later enabling is what refreshes
  // the side.
  if (GameModeButton* button = GameModeButton::Instance())
    button->OnModeChange().Subscribe(*this, [this](GameModeType type) { OnModeFetched(type); });
}

void ModeFetcher::OnEnable() { FetchMode(); }

void ModeFetcher::FetchMode() {
  GameModeButton* button = GameModeButton::Instance();
  OnModeFetched(button ? button->GameMode() : GameModeType::Cute);
}

}  // namespace Scripts::Game::Sorting::ModeFetching
