#pragma once

#include "music/LoopDesign.h"
#include "music/StereoBuffer.h"

namespace music {

// Turns a loop design into the finished loop: every note rendered at its frame, sends through
// the echo and the reverb, then everything that rings past the loop's end folded back onto its
// start (the loop as it sounds when repeated), and the light master.
class LoopRenderer {
 public:
  // Loudness targets (LUFS, K-weighted, ungated); beats sit 1 dB lower than the rest. They are
  // set so that any eight playable loops of a side, started together, stay below full scale
  // (measured: the worst eight of twenty reach about -0.5 dBFS).
  static constexpr double kTargetLufs = -25.5;
  static constexpr double kBeatsTargetLufs = -26.5;
  // Peak ceiling of each loop (about -12 dBFS), in the same proportion to the target.
  static constexpr double kCeiling = 0.25;

  static StereoBuffer Render(const LoopDesign& design);
  // The mix before mastering, folded: for tests and for measuring.
  static StereoBuffer RenderRaw(const LoopDesign& design);
};

}  // namespace music
