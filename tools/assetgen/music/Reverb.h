#pragma once

#include <vector>

#include "music/StereoBuffer.h"

namespace music {

struct ReverbSettings {
  double size = 0.75;      // comb feedback 0..1: longer tails towards 1
  double damping = 0.4;    // high-frequency loss per pass 0..1
  double predelay = 0.01;  // seconds
  double width = 1.0;      // 0 mono .. 1 wide
};

// A Schroeder–Moorer room: parallel damped combs into series all-passes per channel, the right
// channel's delays a little longer for width. Returns only the wet signal. The input is one
// period of a repeating signal: it runs through `passes` times and the last pass is the output,
// so the tail of the previous repetition rings into the start.
class Reverb {
 public:
  explicit Reverb(const ReverbSettings& settings);
  StereoBuffer ProcessLoop(const StereoBuffer& in, int passes = 2) const;

 private:
  ReverbSettings settings_;
};

}  // namespace music
