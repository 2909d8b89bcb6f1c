#pragma once

#include <string>

namespace engine {

class Log;

// Watches the length of real-time frames and logs the hitches players see: a frame over 50 ms
// that is also more than twice as long as the frames before it (a device that is simply slow
// is not logged every frame). At the end it logs how many frames were over 50 ms and the
// longest one.
class FrameWatch {
 public:
  static constexpr double kSlowFrame = 0.05;

  // The frame `index` lasted `seconds`; `drawing` is what drawing it cost (negative: unknown).
  void Frame(Log& log, int index, double seconds, double drawing);
  void Report(Log& log) const;

  int slowFrames() const { return slow_; }

 private:
  double average_ = -1.0;  // of recent frames, seconds (negative before the first)
  double longest_ = 0.0;
  int slow_ = 0;
};

}  // namespace engine
