// 16-bit sample storage: what a float becomes when a clip stores it, and back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/Pcm16.h"
#include "platform/audio/SoundClip.h"

namespace {

using engine::Pcm16;

struct Case {
  float in;
  int16_t stored;
};

TEST(Pcm16Test, FloatsRoundToTheNearestStepAndClampAtTheEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {0.5f, 16384},
      {-0.5f, -16384},
      {1.0f / 32768.0f, 1},
      {0.4f / 32768.0f, 0},  // under half a step: silence
      {0.6f / 32768.0f, 1},  // over half a step: the next one
      {-0.6f / 32768.0f, -1},
      {2.5f / 32768.0f, 3},  // half-way points round away from zero
      {-2.5f / 32768.0f, -3},
      {32766.5f / 32768.0f, 32767},
      {32767.0f / 32768.0f, 32767},
      {1.0f, 32767},  // full scale is the largest positive step
      {1.5f, 32767},
      {-1.0f, -32768},
      {-1.5f, -32768},
      {1e30f, 32767},
      {-1e30f, -32768},
      {inf, 32767},
      {-inf, -32768},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pcm16::FromFloat(c.in), c.stored) << c.in;
  }
  std::vector<float> in;
  for (const Case& c : cases) in.push_back(c.in);
  std::vector<int16_t> out(in.size());
  Pcm16::FromFloat(in.data(), out.data(), in.size());
  for (size_t i = 0; i < in.size(); ++i) EXPECT_EQ(out[i], cases[i].stored) << "bulk conversion of " << in[i];
}

TEST(Pcm16Test, EveryStepComesBackAsItselfThroughFloat) {
  // What a 16-bit file decodes to (s / 32768) is stored as s again: loading a recording and
  // keeping it loses nothing.
  std::vector<int16_t> all;
  for (int s = -32768; s <= 32767; ++s) all.push_back(static_cast<int16_t>(s));
  std::vector<float> asFloat(all.size());
  Pcm16::ToFloat(all.data(), asFloat.data(), all.size());
  int wrong = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    wrong += asFloat[i] != static_cast<float>(all[i]) / 32768.0f;
    wrong += Pcm16::FromFloat(asFloat[i]) != all[i];
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Pcm16Test, ClipKeepsItsSamplesToHalfAStepThroughSetAndGet) {
  engine::SoundClip clip("take", 1000, 2, 44100);
  std::vector<float> in(2000);
  for (size_t i = 0; i < in.size(); ++i) in[i] = 0.9f * std::sin(0.01f * static_cast<float>(i));
  in[7] = 4.0f;  // far too loud: the loudest sample there is
  in[8] = -4.0f;
  ASSERT_TRUE(clip.SetData(in.data(), in.size(), 0));
  const std::vector<float> out = clip.GetData();
  ASSERT_EQ(out.size(), in.size());
  float worst = 0.0f;
  for (size_t i = 0; i < in.size(); ++i) {
    if (i == 7 || i == 8) continue;
    worst = std::max(worst, std::fabs(out[i] - in[i]));
  }
  EXPECT_LE(worst, 0.5f / 32768.0f);
  EXPECT_FLOAT_EQ(out[7], 32767.0f / 32768.0f);
  EXPECT_FLOAT_EQ(out[8], -1.0f);
  EXPECT_EQ(clip.pcm()[7], 32767);
  EXPECT_EQ(clip.pcm()[8], -32768);
  // Reading from an offset wraps at the end, in frames.
  std::vector<float> tail(6);
  ASSERT_TRUE(clip.GetData(tail.data(), tail.size(), 999));
  EXPECT_EQ(tail[0], out[1998]);
  EXPECT_EQ(tail[1], out[1999]);
  EXPECT_EQ(tail[2], out[0]);
  EXPECT_EQ(tail[5], out[3]);
}

TEST(Pcm16Test, WritingIntoAPlayingClipLeavesTheMixersBlockAlone) {
  engine::SoundClip clip("mic", 4, 1, 44100);
  const std::vector<float> first = {0.25f, 0.25f, 0.25f, 0.25f};
  clip.SetData(first.data(), first.size(), 0);
  const auto playing = clip.shared();
  const std::vector<float> second = {-0.5f, -0.5f};
  clip.SetData(second.data(), second.size(), 1);
  EXPECT_EQ(*playing, (std::vector<int16_t>{8192, 8192, 8192, 8192}));
  EXPECT_EQ(*clip.shared(), (std::vector<int16_t>{8192, -16384, -16384, 8192}));
}

}  // namespace
