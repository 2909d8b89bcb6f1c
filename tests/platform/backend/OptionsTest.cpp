/*
 * Checks both halves of the uneven clock: the command lines that select it with a seed, and the
 * frame lengths in seconds that a seed draws. The tests work on plain values, with no window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/Options.h"
#include "platform/backend/UnevenClock.h"

namespace {

TEST(OptionsTest, TheUnevenClockIsAHeadlessStepDrawnFromASeed) {
  const auto parsed = engine::ParseOptions({"--headless", "--uneven-clock", "7"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->unevenClock, 7u);
  EXPECT_EQ(parsed.options->fixedFps, 0) << "no fixed step under the uneven clock";
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--uneven-clock", "7"},
                                              {"--headless", "--uneven-clock", "7", "--fixed-fps", "30"},
                                              {"--headless", "--uneven-clock", "x"}}) {
    EXPECT_FALSE(engine::ParseOptions(bad).options) << bad.back();
  }
  EXPECT_NE(engine::UsageText().find("--uneven-clock SEED"), std::string::npos);
}

TEST(OptionsTest, UnevenFramesStayBetween8And50MsAndRepeatForASeed) {
  engine::UnevenClock a(7), b(7), c(8);
  float shortest = 1.0f, longest = 0.0f;
  bool differs = false;
  for (int i = 0; i < 5000; ++i) {
    const float t = a.Next();
    EXPECT_EQ(t, b.Next());
    // Once a difference is found, || no longer calls c.Next(), so c may stop early; a and b still
    // run in step through all 5000 frames.
    differs = differs || t != c.Next();
    shortest = std::min(shortest, t);
    longest = std::max(longest, t);
  }
  EXPECT_TRUE(differs);
  EXPECT_GE(shortest, 0.008f);
  // The draws must come within 1 ms of both ends, so a constant clock fails.
  EXPECT_LT(shortest, 0.009f);
  EXPECT_LE(longest, 0.050f);
  EXPECT_GT(longest, 0.049f);
}

}  // namespace
