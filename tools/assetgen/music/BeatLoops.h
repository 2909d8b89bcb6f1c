#pragma once

#include "music/LoopDesign.h"

namespace music {

// The drummers: Red (kick), Gray (snare and clap), Silver (hats and shaker), Tree (wood
// percussion), Computer (beatbox). Every beat loop hits on beat one, at time 0.
LoopDesign RedLoop(Side side);
LoopDesign GrayLoop(Side side);
LoopDesign SilverLoop(Side side);
LoopDesign TreeLoop(Side side);
LoopDesign ComputerLoop(Side side);

}  // namespace music
