#pragma once

#include "music/LoopDesign.h"

namespace music {

// Melodies and chords: Sun (bright lead hook), Gold (bells), Yellow (marimba arpeggio),
// Sky (airy pad), Lime (offbeat organ stabs).
LoopDesign SunLoop(Side side);
LoopDesign GoldLoop(Side side);
LoopDesign YellowLoop(Side side);
LoopDesign SkyLoop(Side side);
LoopDesign LimeLoop(Side side);

}  // namespace music
