#pragma once

#include "music/StereoBuffer.h"

namespace effects {

// The menu's gentle loop: the cute band's airy pad, marimba and bells on their own, quieter than
// a stage, 4.8 s, seamless at its loop point (the parts are seamless loops of that length).
music::StereoBuffer RenderMenuLoop();

// The sorting board's backing: the cute band's airy pad alone, softer still, 4.8 s and seamless.
// It sits in the band's key and bar, and the board lets it play only while no creature sings.
music::StereoBuffer RenderBoardLoop();

}  // namespace effects
