#pragma once

#include <cstdint>

namespace engine {

// Turns frame durations into whole sample counts at a rate, carrying the fractional rest, so
// that no time is lost or gained over a run. With a fixed frame rate the count is exact
// integer arithmetic: 60 fps at 44100 Hz gives 735 samples every frame.
class SampleClock {
 public:
  SampleClock(int sampleRate, int fixedFps) : rate_(sampleRate), fps_(fixedFps) {}

  int Next(double seconds) {
    if (fps_ > 0) {
      accum_ += rate_;
      const int64_t n = accum_ / fps_;
      accum_ %= fps_;
      return static_cast<int>(n);
    }
    const double exact = seconds * rate_ + carry_;
    const auto n = static_cast<int64_t>(exact < 0.0 ? 0.0 : exact);
    carry_ = exact - static_cast<double>(n);
    return static_cast<int>(n);
  }

 private:
  int rate_;
  int fps_;
  int64_t accum_ = 0;
  double carry_ = 0.0;
};

}  // namespace engine
