#pragma once

#include "music/StereoBuffer.h"

namespace music {

// Loudness of a loop in LUFS: the K-weighting pre-filter (a high shelf around 1.7 kHz and a
// high-pass around 38 Hz) followed by the mean square over the whole loop, both channels summed,
// without gating. The filters run over the loop twice so that their state at the start is the
// one the repeating loop has.
double LoopLoudness(const StereoBuffer& loop);

}  // namespace music
