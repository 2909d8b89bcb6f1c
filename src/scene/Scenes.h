#pragma once

#include "platform/backend/App.h"

namespace scene {

// The game's start-up hook and scene builders, for the engine's App.
engine::AppDescription Description();

}  // namespace scene
