#pragma once

#include "app/WindowCore.h"

// The window of the puzzle-cube mini-game that unlocks a character.
class UnlockWindow : public WindowCore {};
