/*
 * Keeps a moving average of frame times, logs frames that stand out against it and sums up at the
 * end.
 */
#include "platform/backend/FrameWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::string Milliseconds(double seconds) { return std::to_string(std::lround(seconds * 1000.0)) + " ms"; }
}  // namespace

void FrameWatch::Frame(Log& log, int index, double seconds, double drawing) {
  // With an average of 30 ms, a 55 ms frame counts as slow but is not logged; a 70 ms one is.
  const bool hitch = seconds > kSlowFrame && (average_ < 0.0 || seconds > 2.0 * average_);
  if (seconds > kSlowFrame) ++slow_;
  longest_ = std::max(longest_, seconds);
  if (hitch) {
    std::string line = "App: frame " + std::to_string(index) + " took " + Milliseconds(seconds);
    if (drawing >= 0.0) line += " (drawing " + Milliseconds(drawing) + ")";
    log.Write(line);
  }
  // A hitch does not raise the bar for the next one.
  const double counted = std::min(seconds, average_ < 0.0 ? seconds : 2.0 * average_);
  // Each frame weighs a tenth: at 20 ms, a 200 ms frame counts as 40 and moves the average to 22.
  average_ = average_ < 0.0 ? counted : average_ * 0.9 + counted * 0.1;
}

void FrameWatch::Report(Log& log) const {
  log.Write("App: " + std::to_string(slow_) + " frames over " + Milliseconds(kSlowFrame) + ", the longest " +
            Milliseconds(longest_));
}

}  // namespace engine
