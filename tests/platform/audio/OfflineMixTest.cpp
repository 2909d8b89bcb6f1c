/*
 * Mixes one mono ramp clip into a fixed-length stereo buffer at three start frames, renders it in
 * uneven parts and compares both channels with a sum worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/OfflineMix.h"
#include "platform/audio/SoundClip.h"

namespace {

TEST(OfflineMixTest, ClipsSoundOnTheirFramesAtTheirVolumesInAnyRenderSteps) {
  std::vector<float> ramp(1000);
  // Neighbouring values differ by about 3.3 16-bit steps, so they stay distinct once stored and a
  // start one frame off fails.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 1e-4f * static_cast<float>(i + 1);
  auto clip = std::make_shared<engine::SoundClip>("ramp", ramp, 1, 44100);
  engine::OfflineMix mix(5000);
  mix.Add(clip, 0, 1.0f);
  mix.Add(clip, 700, 0.5f);
  mix.Add(clip, 4500, 1.0f);  // its tail falls past the end and is cut
  int steps = 0;
  while (!mix.Render(333)) ++steps;
  // Fifteen calls give 4995 frames and return false; the sixteenth finishes the last 5, returns
  // true and goes uncounted.
  EXPECT_EQ(steps, 15) << "5000 frames in parts of 333";
  const std::vector<float>& out = mix.samples();
  ASSERT_EQ(out.size(), 10000u);
  // The clip holds the ramp to 16 bits.
  auto held = [&](int i) { return clip->sample(static_cast<size_t>(i)); };
  for (int i = 0; i < 5000; ++i) {
    float want = 0.0f;
    if (i < 1000) want += held(i);
    if (i >= 700 && i < 1700) want += 0.5f * held(i - 700);
    if (i >= 4500) want += held(i - 4500);
    ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], want) << i;
    ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], want) << i;
  }
}

}  // namespace
