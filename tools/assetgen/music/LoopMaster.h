#pragma once

#include "music/StereoBuffer.h"

namespace music {

// The light master every loop gets: a gentle high-pass that removes rumble and offset, a gain
// to the target loudness, and a soft limiter that rounds off the few peaks above the knee so no
// sample passes the ceiling. Everything is circular, so the loop point stays seamless.
class LoopMaster {
 public:
  struct Settings {
    double targetLufs = -25.5;
    double ceiling = 0.25;  // linear peak
    double knee = 0.6;      // the limiter acts above knee * ceiling
  };

  explicit LoopMaster(const Settings& settings) : settings_(settings) {}
  void Apply(StereoBuffer& loop) const;

 private:
  float Limit(float x) const;
  Settings settings_;
};

}  // namespace music
