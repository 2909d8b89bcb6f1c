#pragma once

#include <string>
#include <vector>

#include "music/StereoBuffer.h"

namespace effects {

// One short sound of the interface: its name (the file is Sounds/Ui/<name>.wav) and the code
// that synthesises it, deterministically.
struct EffectDesign {
  std::string name;
  music::StereoBuffer (*render)();
};

// Every interface sound the game plays, in a fixed order.
const std::vector<EffectDesign>& AllEffects();

}  // namespace effects
