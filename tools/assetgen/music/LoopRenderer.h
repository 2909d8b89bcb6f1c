#pragma once

#include "music/LoopDesign.h"
#include "music/StereoBuffer.h"

namespace music {

// Turns a loop design into the finished loop: every note rendered at its frame, sends through
// the echo and the reverb, then everything that rings past the loop's end folded back onto its
// start (the loop as it sounds when repeated), and the light master.
class LoopRenderer {
 public:
  // Loudness targets (LUFS, K-weighted, ungated); beats sit a little lower than the rest.
  static constexpr double kTargetLufs = -20.0;
  static constexpr double kBeatsTargetLufs = -21.0;
  // Peak ceiling of each loop: two loops at their peaks together still stay below full scale.
  static constexpr double kCeiling = 0.47;

  static StereoBuffer Render(const LoopDesign& design);
  // The mix before mastering, folded: for tests and for measuring.
  static StereoBuffer RenderRaw(const LoopDesign& design);
};

}  // namespace music
