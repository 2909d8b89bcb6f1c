#pragma once

#include <string>

#include "music/LoopDesign.h"

namespace music {

// Voices, all by formant synthesis: White (choir "aah"), Pink (lead "la la"), Orange (scat
// "ba da"), Tan (bass voice "bom"), Green (chant "hey, oh").
LoopDesign WhiteLoop(Side side);
LoopDesign PinkLoop(Side side);
LoopDesign OrangeLoop(Side side);
LoopDesign TanLoop(Side side);
LoopDesign GreenLoop(Side side);

// Record1..Record8: short sung phrases, each its own words, voice and place in the bars.
LoopDesign RecordLoop(Side side, int number);

}  // namespace music
