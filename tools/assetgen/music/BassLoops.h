#pragma once

#include "music/LoopDesign.h"

namespace music {

// Bass and effects: Black (deep sub bass), Brown (round plucked bass), Purple (wobble synth),
// FunBot (robot blips), Blue (water drops and a swoosh).
LoopDesign BlackLoop(Side side);
LoopDesign BrownLoop(Side side);
LoopDesign PurpleLoop(Side side);
LoopDesign FunBotLoop(Side side);
LoopDesign BlueLoop(Side side);

}  // namespace music
