/*
 * Converts seconds to frames and offers two in-place passes over a rendered signal.
 */
#include "music/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "music/Song.h"

namespace music {

// Negative times count as zero, since converting a negative double to size_t is undefined.
size_t FramesOf(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate); }

void FadeTail(std::vector<float>& x, double seconds) {
  const size_t n = std::min(x.size(), FramesOf(seconds));
  for (size_t i = 0; i < n; ++i) {
    const double r = static_cast<double>(i) / static_cast<double>(n);
    x[x.size() - n + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * r)));
  }
}

void Crush(std::vector<float>& x, int hold, int bits) {
  // One bit goes to the sign: 4 bits give 8 steps per unit, so 0.3 becomes round(2.4) / 8 = 0.25.
  const float levels = static_cast<float>(1 << std::max(bits - 1, 1));
  float held = 0.0f;
  for (size_t i = 0; i < x.size(); ++i) {
    if (hold <= 1 || i % static_cast<size_t>(hold) == 0) held = std::round(x[i] * levels) / levels;
    x[i] = held;
  }
}

}  // namespace music
