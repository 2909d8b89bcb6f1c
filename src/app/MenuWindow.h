#pragma once

#include "app/GameModeType.h"
#include "app/WindowCore.h"

// The menu. Holds the menu mode: the mode of the entry the player chose last.
class MenuWindow : public WindowCore {
 public:
  using GameModeType = ::GameModeType;

  GameModeType GameMode = GameModeType::Cute;
};
