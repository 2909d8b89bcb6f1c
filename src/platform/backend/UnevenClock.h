#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Frame times of a test run that never keeps a steady pace: each frame lasts between 8 and
// 50 ms, drawn from a seed, so a run is the same every time and still as uneven as a busy
// machine. The bars and the audio clock must keep time through it.
class UnevenClock {
 public:
  static constexpr double kShortest = 0.008;
  static constexpr double kLongest = 0.050;

  explicit UnevenClock(uint32_t seed) : random_(seed) {}

  // The next frame's duration in seconds.
  float Next() {
    // The generator's output is fixed by the standard, so every platform draws the same times.
    const double u = static_cast<double>(random_()) / 4294967296.0;
    return static_cast<float>(kShortest + u * (kLongest - kShortest));
  }

 private:
  std::mt19937 random_;
};

}  // namespace engine
