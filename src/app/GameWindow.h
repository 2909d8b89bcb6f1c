#pragma once

#include "app/WindowCore.h"

// The game window: the stage view and the sound pad under it (the pad's items find their pad
// as their parent).
class GameWindow : public WindowCore {};
