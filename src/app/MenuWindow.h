#pragma once

#include "app/PlayMode.h"
#include "app/WindowCore.h"
#include "content/GameModeType.h"

// The menu. Its menu mode (the mode of the entry the player chose last) is kept by the run's
// play-mode model; the window reads and writes it there.
class MenuWindow : public WindowCore {
 public:
  using GameModeType = ::GameModeType;

  GameModeType GameMode() const { return PlayMode::Get().MenuMode(); }
  void SetGameMode(GameModeType mode) { PlayMode::Get().SetMenuMode(mode); }
};
