#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/FrameWatch.h"
#include "platform/core/Log.h"

namespace {

struct Frames {
  const char* name;
  std::vector<double> frames;  // seconds
  std::vector<int> logged;     // the indices of the frames logged as hitches
  int slow;                    // frames over 50 ms
};

std::vector<int> LoggedFrames(const engine::Log& log) {
  std::vector<int> frames;
  for (const std::string& line : log.lines())
    if (line.rfind("App: frame ", 0) == 0) frames.push_back(std::stoi(line.substr(11)));
  return frames;
}

// A hitch is a frame over 50 ms that also stands out from the frames before it: a device that
// is slow all along is not logged every frame, and a hitch does not hide the next one.
TEST(FrameWatchTest, LogsTheFramesThatStandOut) {
  const Frames runs[] = {
      {"smooth", {0.016, 0.017, 0.016, 0.018}, {}, 0},
      {"one stall", {0.016, 0.016, 0.120, 0.016}, {2}, 1},
      {"two stalls in a row", {0.016, 0.016, 0.200, 0.150, 0.016}, {2, 3}, 2},
      {"a slow device", {0.060, 0.062, 0.058, 0.061, 0.060}, {0}, 5},
      {"a stall on a slow device", {0.060, 0.060, 0.060, 0.300, 0.060}, {0, 3}, 5},
      {"long but not over 50 ms", {0.010, 0.010, 0.045}, {}, 0},
  };
  for (const Frames& run : runs) {
    engine::Log log;
    engine::FrameWatch watch;
    for (size_t i = 0; i < run.frames.size(); ++i) watch.Frame(log, static_cast<int>(i), run.frames[i], -1.0);
    EXPECT_EQ(LoggedFrames(log), run.logged) << run.name;
    EXPECT_EQ(watch.slowFrames(), run.slow) << run.name;
  }
}

TEST(FrameWatchTest, TheLinesSayTheLengthTheDrawingAndTheLongest) {
  engine::Log log;
  engine::FrameWatch watch;
  watch.Frame(log, 7, 0.016, 0.004);
  watch.Frame(log, 8, 0.1234, 0.081);
  watch.Frame(log, 9, 0.2, -1.0);
  watch.Report(log);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0], "App: frame 8 took 123 ms (drawing 81 ms)");
  EXPECT_EQ(log.lines()[1], "App: frame 9 took 200 ms");
  EXPECT_EQ(log.lines()[2], "App: 2 frames over 50 ms, the longest 200 ms");
}

}  // namespace
