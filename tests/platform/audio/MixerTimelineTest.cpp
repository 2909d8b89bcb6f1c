// The mixer's placement of commands on a live device, where buffer boundaries fall anywhere
// relative to game frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm16.h"

namespace {

using engine::MixCommand;
using engine::Mixer;

MixCommand Click(int player, int64_t at, float value) {
  MixCommand c;
  c.kind = MixCommand::Kind::Play;
  c.player = player;
  c.at = at;
  c.samples = std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>{engine::Pcm16::FromFloat(value), 0});
  c.frames = 1;
  c.channels = 2;
  return c;
}

// A stereo clip whose frame i holds i * num / den (in 16-bit steps) on both channels.
std::shared_ptr<const std::vector<int16_t>> StereoRamp(int frames, int num, int den) {
  auto ramp = std::make_shared<std::vector<int16_t>>(2 * static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    (*ramp)[static_cast<size_t>(2 * i)] = (*ramp)[static_cast<size_t>(2 * i + 1)] = static_cast<int16_t>(i * num / den);
  return ramp;
}

MixCommand PlayRamp(const std::shared_ptr<const std::vector<int16_t>>& ramp, int player, int64_t at) {
  MixCommand c;
  c.kind = MixCommand::Kind::Play;
  c.player = player;
  c.at = at;
  c.samples = ramp;
  c.frames = static_cast<int>(ramp->size() / 2);
  c.channels = 2;
  return c;
}

// Renders `frames` frames in buffers of `buffer` and gives the frames where the left channel sounds.
std::vector<int64_t> Onsets(Mixer& mixer, int frames, int buffer, int64_t& renderedBefore) {
  std::vector<int64_t> onsets;
  std::vector<float> out(static_cast<size_t>(buffer) * 2);
  for (int done = 0; done < frames; done += buffer) {
    mixer.Render(out.data(), buffer);
    for (int i = 0; i < buffer; ++i)
      if (out[static_cast<size_t>(2 * i)] != 0.0f) onsets.push_back(renderedBefore + done + i);
  }
  renderedBefore += frames;
  return onsets;
}

TEST(MixerTimelineTest, CommandsOfOneFrameSplitAcrossCallbacksStillStartTogether) {
  Mixer mixer(44100, 1024);  // a live device: two 512-frame buffers of latency
  int64_t rendered = 0;
  auto first = Click(0, 735, 0.25f);
  mixer.Send(first);
  Onsets(mixer, 512, 512, rendered);  // the callback runs between the two commands of the frame
  auto second = Click(1, 735, 0.5f);
  mixer.Send(second);
  // The next frame, 735 frames later on the game's clock.
  auto third = Click(0, 1470, 0.125f);
  mixer.Send(third);
  const auto onsets = Onsets(mixer, 4096, 512, rendered);
  ASSERT_EQ(onsets.size(), 2u);
  // Both clicks of the first frame on one sample (0.25 + 0.5), the next frame 735 later.
  EXPECT_EQ(onsets[0], 1024);
  EXPECT_EQ(onsets[1] - onsets[0], 735);
}

TEST(MixerTimelineTest, ClockThatFellFarBehindIsPlacedAgainAtTheDeviceLatency) {
  Mixer mixer(44100, 1024);
  int64_t rendered = 0;
  auto a = Click(0, 0, 0.25f);
  mixer.Send(a);
  Onsets(mixer, 8192, 512, rendered);
  // The game stalled: its clock says 2000 while the device is at 8192.
  auto b = Click(0, 2000, 0.25f);
  mixer.Send(b);
  const auto onsets = Onsets(mixer, 4096, 512, rendered);
  ASSERT_EQ(onsets.size(), 1u);
  EXPECT_EQ(onsets[0], 8192 + 1024);
}

TEST(MixerTimelineTest, ScheduledStartsSoundOnTheirSampleOrJoinInPhase) {
  // Lockstep output (a file): the game's audio time is the output position.
  Mixer mixer(44100, 0);
  // A ramp of 3/32768 per frame: ramped(i) is the clip's frame i.
  const auto ramp = StereoRamp(4000, 3, 1);
  auto ramped = [](int i) { return engine::Pcm16::ToFloat(static_cast<int16_t>(3 * i)); };
  auto play = [&](int player, int64_t at, int64_t delay) {
    MixCommand c = PlayRamp(ramp, player, at);
    c.delay = delay;
    mixer.Send(c);
  };
  std::vector<float> out(2 * 8192);
  play(0, 0, 1500);  // 1500 frames after its frame: in the future
  play(1, 0, -300);  // 300 frames ago: joins at the clip's frame 300
  MixCommand stop;   // a voice scheduled after a stop never sounds
  play(2, 0, 6000);
  stop.kind = MixCommand::Kind::StopAll;
  stop.player = 2;
  stop.at = 0;
  mixer.Send(stop);
  mixer.Render(out.data(), 8192);
  auto left = [&](int i) { return out[static_cast<size_t>(2 * i)]; };
  // Player 1 alone up to 1500, following the clip from frame 300 on (after a 5-ms fade-in).
  EXPECT_EQ(left(0), 0.0f);
  for (int i = Mixer::kFadeFrames; i < 1500; ++i) ASSERT_FLOAT_EQ(left(i), ramped(i + 300)) << i;
  // From 1500 both, the scheduled one from its first sample at full gain.
  for (int i = 1500; i < 3700; ++i) ASSERT_FLOAT_EQ(left(i), ramped(i + 300) + ramped(i - 1500)) << i;
  // Player 1 ends at 3700, player 0 at 5500; nothing after (player 2 was stopped in time).
  for (int i = 3700; i < 5500; ++i) ASSERT_FLOAT_EQ(left(i), ramped(i - 1500)) << i;
  for (int i = 5500; i < 8192; ++i) ASSERT_EQ(left(i), 0.0f) << i;
}

TEST(MixerTimelineTest, AVoiceMutedWhileItsStartWaitsStaysSilent) {
  Mixer mixer(44100, 0);
  MixCommand play = Click(3, 0, 0.5f);
  play.delay = 1000;
  mixer.Send(play);
  MixCommand mute;
  mute.kind = MixCommand::Kind::PlayerVolume;
  mute.player = 3;
  mute.volume = 0.0f;
  mixer.Send(mute);
  int64_t rendered = 0;
  EXPECT_TRUE(Onsets(mixer, 4096, 512, rendered).empty());
}

TEST(MixerTimelineTest, ADeviceThatStartsLateHearsEveryFrameOnItsSampleAsIfItHadBeenPlaying) {
  // The game ran ten frames (735 output frames each) while the device was opening: a loop
  // started in frame 0 and a long tone in frame 6. The device then starts; the latest frame
  // sent (frame 9) is placed one latency (1024) ahead of its first buffer.
  constexpr int64_t kLatency = 1024;
  Mixer mixer(44100, static_cast<int>(kLatency));
  const auto ramp = StereoRamp(20000, 1, 4);  // under the limiter's ceiling, with the click
  auto send = [&](int player, int64_t at, bool loop) {
    MixCommand c = PlayRamp(ramp, player, at);
    c.main = true;
    c.loop = loop;
    mixer.Send(c);
  };
  for (int frame = 0; frame < 10; ++frame) {
    if (frame == 0) send(0, 0, true);
    if (frame == 6) send(1, 6 * 735, false);
    mixer.SetAudioTime(frame * 735);
  }
  const int64_t audioTimeAtOutputZero = 9 * 735 - kLatency;
  std::vector<float> out(2 * 8192);
  mixer.Render(out.data(), 512);
  int64_t rendered = 512;
  // The next frame's click, sent while the device plays its first buffer.
  auto click = Click(2, 10 * 735, 0.5f);
  mixer.Send(click);
  mixer.SetAudioTime(10 * 735);
  for (; rendered < 8192; rendered += 512) mixer.Render(out.data() + 2 * rendered, 512);
  // After the 5-ms fade-in of voices that join in the middle, output frame o is game time
  // o + audioTimeAtOutputZero: the loop at that point of the clip, the tone since frame 6.
  const int64_t clickAt = 10 * 735 - audioTimeAtOutputZero;
  int wrong = 0;
  for (int64_t o = Mixer::kFadeFrames; o < 8192; ++o) {
    const int64_t t = o + audioTimeAtOutputZero;
    float want = engine::Pcm16::ToFloat(static_cast<int16_t>(t % 20000 / 4)) +
                 engine::Pcm16::ToFloat(static_cast<int16_t>((t - 6 * 735) / 4));
    if (o == clickAt) want += 0.5f;
    wrong += std::fabs(out[static_cast<size_t>(2 * o)] - want) > 1e-6f;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(clickAt, 1024 + 735) << "a frame after the device started is heard one latency later";
}

}  // namespace
