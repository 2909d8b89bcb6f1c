// The mixer's output against a plain reference mix: every voice's 16-bit samples times its
// gain, summed frame by frame from its start, for a table of voice counts, gains, start offsets,
// channel counts and render sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm16.h"

namespace {

using engine::MixCommand;
using engine::Mixer;

struct VoiceSpec {
  int channels;
  int frames;
  bool loop;
  int64_t delay;   // output frame of its first sample
  int64_t offset;  // frames into the clip it starts from
  float gain;
};

struct MixCase {
  std::string name;
  std::vector<VoiceSpec> voices;
  int renderFrames;  // frames per Render call, as a device or a game frame asks
};

// A clip of pseudo-random 16-bit samples at a level that keeps the sum under the limiter's
// ceiling, different for every voice.
std::vector<int16_t> Noise(int samples, int seed, int amplitude) {
  std::vector<int16_t> out(static_cast<size_t>(samples));
  uint32_t x = 2654435761u * static_cast<uint32_t>(seed + 1);
  for (auto& s : out) {
    x = x * 1664525u + 1013904223u;
    s = static_cast<int16_t>(static_cast<int>(x >> 16) % (2 * amplitude + 1) - amplitude);
  }
  return out;
}

// Many voices of every kind at once, for the larger cases.
std::vector<VoiceSpec> Crowd(int count, float gain) {
  std::vector<VoiceSpec> out;
  for (int v = 0; v < count; ++v) {
    out.push_back(
        {v % 3 == 0 ? 1 : 2, 700 + 97 * v, v % 2 == 0, 13 * v, v % 4 == 1 ? 37 * v : 0, gain * (1.0f - 0.01f * v)});
  }
  return out;
}

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class MixerReference : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixerReference, RendersWhatThePlainSumOfTheVoicesIs) {
  const MixCase& c = GetParam();
  constexpr int kTotal = 6000;
  Mixer mixer(44100, 0);
  std::vector<std::vector<int16_t>> clips;
  for (size_t v = 0; v < c.voices.size(); ++v) {
    const VoiceSpec& spec = c.voices[v];
    clips.push_back(Noise(spec.frames * spec.channels, static_cast<int>(v), 600));
    MixCommand volume;
    volume.kind = MixCommand::Kind::PlayerVolume;
    volume.player = static_cast<int>(v);
    volume.volume = spec.gain;
    ASSERT_TRUE(mixer.Send(volume));
    MixCommand play;
    play.kind = MixCommand::Kind::Play;
    play.player = static_cast<int>(v);
    play.main = true;
    play.loop = spec.loop;
    play.delay = spec.delay;
    play.offset = spec.offset;
    play.samples = std::make_shared<const std::vector<int16_t>>(clips.back());
    play.frames = spec.frames;
    play.channels = spec.channels;
    ASSERT_TRUE(mixer.Send(play));
  }
  std::vector<float> out(2 * kTotal);
  for (int done = 0; done < kTotal; done += c.renderFrames)
    mixer.Render(out.data() + 2 * done, std::min(c.renderFrames, kTotal - done));

  std::vector<double> want(2 * kTotal, 0.0);
  for (size_t v = 0; v < c.voices.size(); ++v) {
    const VoiceSpec& spec = c.voices[v];
    for (int64_t f = spec.delay; f < kTotal; ++f) {
      int64_t at = f - spec.delay + spec.offset;
      if (spec.loop) at %= spec.frames;
      if (at >= spec.frames) break;
      // Joining a clip in the middle fades in over the fade time, as a jump into it would click.
      const int64_t since = f - spec.delay;
      const double fade =
          spec.offset > 0 && since < Mixer::kFadeFrames ? static_cast<double>(since) / Mixer::kFadeFrames : 1.0;
      for (int ch = 0; ch < 2; ++ch) {
        const int16_t s = clips[v][static_cast<size_t>(at * spec.channels + (spec.channels == 2 ? ch : 0))];
        want[static_cast<size_t>(2 * f + ch)] += fade * static_cast<double>(spec.gain) * s / 32768.0;
      }
    }
  }
  int wrong = 0;
  int first = -1;
  for (size_t i = 0; i < want.size(); ++i) {
    // Float sums of up to a hundred voices: far below one 16-bit step.
    if (std::fabs(out[i] - want[i]) > 1e-6 * (1.0 + static_cast<double>(c.voices.size()))) {
      ++wrong;
      if (first < 0) first = static_cast<int>(i);
    }
  }
  EXPECT_EQ(wrong, 0) << "first wrong sample " << first << " (frame " << first / 2 << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixerReference,
    ::testing::Values(
        MixCase{"OneStereoLoop", {{2, 1500, true, 0, 0, 1.0f}}, 1024},
        MixCase{"OneMonoOneShotLate", {{1, 2000, false, 1111, 0, 0.5f}}, 735},
        MixCase{"LoopStartingLateAcrossBlocks", {{2, 999, true, 5, 0, 0.75f}}, 4096},
        MixCase{"LoopJoinedInTheMiddle", {{2, 999, true, 0, 400, 0.75f}, {1, 1200, true, 2000, 1100, 1.0f}}, 1024},
        MixCase{"OneShotsEndingInsideABlock",
                {{2, 100, false, 1020, 0, 1.0f}, {1, 3, false, 1023, 0, 0.25f}, {2, 1025, false, 0, 0, 0.3f}},
                512},
        MixCase{"EightVoices", Crowd(8, 0.9f), 735}, MixCase{"ThirtyTwoVoices", Crowd(32, 0.3f), 1024},
        MixCase{"HundredVoicesInOddBuffers", Crowd(100, 0.1f), 333}),
    [](const ::testing::TestParamInfo<MixCase>& param) { return param.param.name; });

}  // namespace
