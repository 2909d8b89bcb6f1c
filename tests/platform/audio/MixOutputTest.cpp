// The master mix as --audio-out writes it: sample-aligned starts, seamless loops, listener
// volume, the limiter and click-free stops, read back from the WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"

namespace audiotest {
namespace {

using engine::AudioPlayer;

class MixOutputTest : public AudioFixture {};

float Peak(const Wav& w, int from, int to) {
  float p = 0.0f;
  for (int i = from * w.channels; i < to * w.channels; ++i)
    p = std::max(p, std::fabs(w.samples[static_cast<size_t>(i)]));
  return p;
}

// Largest jump between neighbouring samples of one channel.
float LargestStep(const Wav& w, int from, int to, int channel) {
  float step = 0.0f;
  for (int i = from + 1; i < to; ++i) step = std::max(step, std::fabs(w.at(i, channel) - w.at(i - 1, channel)));
  return step;
}

TEST_F(MixOutputTest, OneShotsOfOneFrameStartOnTheSameSampleAndKeepTheFrameSpacing) {
  InstallFileOutput();
  AudioPlayer& a = NewPlayer("a");
  AudioPlayer& b = NewPlayer("b");
  // A mono click and a stereo click that sounds on the right only.
  auto clickA = MonoClip({0.25f, 0.0f, 0.0f, 0.0f});
  auto clickB = std::make_shared<engine::SoundClip>("b", std::vector<float>{0.0f, 0.5f, 0.0f, 0.0f}, 2, kRate);
  Frames(3);
  a.PlayOneShot(clickA);
  b.PlayOneShot(clickB);
  Frames(7);
  a.PlayOneShot(clickA);
  b.PlayOneShot(clickB);
  Frames(5);
  const Wav w = FinishMix();
  ASSERT_EQ(w.frames, 15 * kFrame);
  ASSERT_EQ(w.channels, 2);
  std::vector<int> left, right;
  for (int i = 0; i < w.frames; ++i) {
    if (w.at(i, 0) != 0.0f) left.push_back(i);
    if (w.at(i, 1) != 0.0f) right.push_back(i);
  }
  // Both clicks at the first sample of frame 4 and of frame 11, nowhere else.
  EXPECT_EQ(left, (std::vector<int>{3 * kFrame, 10 * kFrame}));
  EXPECT_EQ(right, (std::vector<int>{3 * kFrame, 10 * kFrame}));
  EXPECT_FLOAT_EQ(w.at(3 * kFrame, 0), 0.25f);
  EXPECT_FLOAT_EQ(w.at(3 * kFrame, 1), 0.75f);
}

TEST_F(MixOutputTest, LoopRepeatsWithoutGapOrClick) {
  InstallFileOutput();
  AudioPlayer& p = NewPlayer("loop");
  // 4400 frames of a 441 Hz sine: exactly 44 periods, so a seamless loop is one long sine.
  // The clip holds the sine to 16 bits; the mix must hold exactly what the clip holds.
  const auto clip = MonoClip(Sine(4400, 441.0, 0.5f));
  p.SetClip(clip);
  p.SetLoop(true);
  Frames(1);
  p.Play();
  Frames(30);  // 22050 frames: five passes of the loop
  const Wav w = FinishMix();
  const int start = kFrame;
  int mismatches = 0;
  for (int i = start; i < w.frames; ++i) {
    const float expected = clip->sample(static_cast<size_t>((i - start) % 4400));
    if (w.at(i, 0) != expected || w.at(i, 1) != expected) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
  // The steepest step of this sine is 2*pi*441/44100*0.5 = 0.0314: no jump at the loop point.
  EXPECT_LT(LargestStep(w, start, w.frames, 0), 0.032f);
}

TEST_F(MixOutputTest, ResampledLoopStaysContinuousAcrossTheLoopPoint) {
  InstallFileOutput();
  AudioPlayer& p = NewPlayer("loop");
  // A 22050 Hz clip of 2205 frames holding 30 periods of 300 Hz: played at 44100 Hz it lasts
  // 4410 frames per pass and must be interpolated across the wrap as well.
  p.SetClip(MonoClip(Sine(2205, 300.0, 0.5f, 22050), 22050));
  p.SetLoop(true);
  p.Play();
  Frames(30);
  const Wav w = FinishMix();
  EXPECT_GT(Peak(w, 0, w.frames), 0.49f);
  // 2*pi*300/44100*0.5 = 0.0214 per output sample at most.
  EXPECT_LT(LargestStep(w, 1, w.frames, 0), 0.022f);
  EXPECT_LT(LargestStep(w, 1, w.frames, 1), 0.022f);
}

TEST_F(MixOutputTest, ListenerVolumeScalesEverything) {
  InstallFileOutput();
  AudioPlayer& p = NewPlayer("tone");
  const auto clip = MonoClip(Sine(4400, 441.0, 0.6f));
  p.SetClip(clip);
  p.SetLoop(true);
  p.Play();
  Frames(10);
  engine::AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  Frames(10);
  const Wav w = FinishMix();
  EXPECT_NEAR(Peak(w, 0, 10 * kFrame), 0.6f, 1e-4f);
  // After the 5 ms ramp every sample is a quarter of the clip's.
  float worst = 0.0f;
  for (int i = 11 * kFrame; i < w.frames; ++i)
    worst = std::max(worst, std::fabs(w.at(i, 0) - 0.25f * clip->sample(static_cast<size_t>(i % 4400))));
  EXPECT_LT(worst, 1e-6f);
  // The change itself is a ramp, not a jump.
  EXPECT_LT(LargestStep(w, 10 * kFrame - 5, 10 * kFrame + 300, 0), 0.04f);
}

TEST_F(MixOutputTest, EightLoudVoicesStayWithinFullScaleAndNormalLevelsPassUntouched) {
  InstallFileOutput();
  std::vector<AudioPlayer*> players;
  for (int v = 0; v < 8; ++v) {
    AudioPlayer& p = NewPlayer("voice" + std::to_string(v));
    p.SetClip(MonoClip(Sine(44100, 110.0 * (v + 1), 1.0f)));
    p.SetLoop(true);
    players.push_back(&p);
  }
  AudioPlayer& quiet = NewPlayer("quiet");
  const auto tone = MonoClip(Sine(4400, 441.0, 0.5f));  // -6 dBFS
  quiet.SetClip(tone);
  quiet.SetLoop(true);
  quiet.Play();
  Frames(60);
  for (auto* p : players) p->Play();
  Frames(60);
  const Wav w = FinishMix();
  // A single voice at -6 dBFS: bit-exact, no gain riding.
  int changed = 0;
  for (int i = 0; i < 60 * kFrame; ++i) changed += w.at(i, 0) != tone->sample(static_cast<size_t>(i % 4400));
  EXPECT_EQ(changed, 0);
  // Nine voices whose sum peaks near 8.5: limited, still loud, never beyond full scale.
  EXPECT_LE(Peak(w, 60 * kFrame, w.frames), 1.0f);
  EXPECT_GT(Peak(w, 60 * kFrame, w.frames), 0.85f);
}

TEST_F(MixOutputTest, StopFadesOutWithoutAClick) {
  InstallFileOutput();
  AudioPlayer& p = NewPlayer("tone");
  p.SetClip(MonoClip(Sine(4400, 441.0, 0.8f)));
  p.SetLoop(true);
  p.Play();
  Frames(10);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  Frames(5);
  const Wav w = FinishMix();
  const int stop = 10 * kFrame;
  EXPECT_GT(Peak(w, stop - 200, stop), 0.7f);
  EXPECT_GT(Peak(w, stop, stop + 100), 0.1f);                             // still fading
  EXPECT_EQ(Peak(w, stop + engine::Mixer::kFadeFrames, w.frames), 0.0f);  // silent after 5 ms
  EXPECT_LT(LargestStep(w, stop - 10, stop + 300, 0), 0.051f);            // no step beyond the sine's own
}

// A hand-over (the stage flipping sides): the old sound plays on, its player destroyed, until
// the sample where the new one starts; then one fades out while the other rises, with no
// silence and no step beyond the tones' own between them.
TEST_F(MixOutputTest, AHandOverFadesOutOnTheSampleWhereTheNextSoundStarts) {
  engine::AudioSystem& audio = InstallFileOutput();
  AudioPlayer& old = NewPlayer("old");
  AudioPlayer& next = NewPlayer("next");
  old.PlayOneShot(MonoClip(Sine(44100, 441.0, 0.5f)));
  Frames(10);
  const int64_t handOver = audio.now();
  old.StopAt(handOver);
  engine::Destroy(&old.node());
  Frames(2);  // the new side starts its bar a little later, on the hand-over's sample
  next.PlayOneShotAt(MonoClip(Sine(44100, 441.0, 0.5f)), handOver, 1.0f, true);
  Frames(20);
  const Wav w = FinishMix();
  const int at = 10 * kFrame + static_cast<int>(audio.scheduleDelay());
  EXPECT_GT(Peak(w, at - 100, at), 0.45f) << "the old tone still sounds up to the hand-over";
  int run = 0, longest = 0;  // zero samples in a row (a 441 Hz tone has at most one)
  for (int i = kFrame; i < at + 2000; ++i) {
    run = w.at(i, 0) == 0.0f ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest, 2) << "no hole between the two";
  EXPECT_LT(LargestStep(w, kFrame, at + 2000, 0), 0.033f) << "no click: the 441 Hz tone's own step is 0.0314";
  EXPECT_GT(Peak(w, at + 2 * engine::Mixer::kFadeFrames, at + 2000), 0.45f) << "the new tone sounds on";
}

TEST_F(MixOutputTest, MutedAndSilencedPlayersAreNotHeard) {
  InstallFileOutput();
  AudioPlayer& muted = NewPlayer("muted");
  AudioPlayer& zero = NewPlayer("zero");
  AudioPlayer& disabled = NewPlayer("disabled");
  for (AudioPlayer* p : {&muted, &zero, &disabled}) {
    p->SetClip(MonoClip(Sine(4400, 441.0, 0.5f)));
    p->SetLoop(true);
    p->Play();
  }
  muted.SetMute(true);
  zero.SetVolume(0.0f);
  disabled.SetEnabled(false);
  Frames(10);
  EXPECT_TRUE(muted.isPlaying());
  EXPECT_FALSE(disabled.isPlaying());
  const Wav w = FinishMix();
  // The volume ramp of 5 ms lets the first samples through; then silence.
  EXPECT_EQ(Peak(w, engine::Mixer::kFadeFrames, w.frames), 0.0f);
}

TEST_F(MixOutputTest, TheFileIsValidAfterEveryFrameEvenIfTheRunIsCutShort) {
  InstallFileOutput();
  AudioPlayer& p = NewPlayer("tone");
  p.SetClip(MonoClip(Sine(4400, 441.0, 0.5f)));
  p.SetLoop(true);
  p.Play();
  for (int n = 1; n <= 3; ++n) {
    Frames(1);
    // Read while the run goes on: the header already counts every frame written.
    auto w = ReadWav(mixPath());
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->frames, n * kFrame);
    EXPECT_EQ(w->rate, kRate);
    EXPECT_EQ(w->format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  }
  EXPECT_EQ(std::filesystem::file_size(mixPath()),
            static_cast<uintmax_t>(engine::WavFileWriter::kHeaderBytes + 3 * kFrame * 2 * 4));
}

// The page's capture (a file heard on the device too): the file is written in step with game
// time as without a device, whatever the device does.
class HeardFileTest : public AudioFixture {
 protected:
  // Two one-shots, at frames 4 and 11, with the mix written to the file and played on SDL's
  // `driver`; returns the file's non-silent left samples.
  std::vector<std::pair<int, float>> PlayHeard() {
    engine::AudioSettings settings;
    settings.output = engine::AudioSettings::Output::File;
    settings.outputFile = mixPath().string();
    settings.fileHeard = true;
    InstallAudio(settings).WaitForOutput();
    AudioPlayer& a = NewPlayer("a");
    Frames(3);
    a.PlayOneShot(MonoClip({0.25f, -0.5f}));
    Frames(7);
    a.PlayOneShot(MonoClip({0.125f}));
    Frames(5);
    // A device plays in real time beside the frames: give it time to play what they made.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Wav w = FinishMix();
    EXPECT_EQ(w.frames, 15 * kFrame);
    std::vector<std::pair<int, float>> written;
    for (int i = 0; i < w.frames; ++i)
      if (w.at(i, 0) != 0.0f) written.emplace_back(i, w.at(i, 0));
    return written;
  }
  const std::vector<std::pair<int, float>> kWanted{{3 * kFrame, 0.25f}, {3 * kFrame + 1, -0.5f}, {10 * kFrame, 0.125f}};
};

// The device (SDL's disk driver) plays the file's samples in the same order and spacing.
TEST_F(HeardFileTest, TheDevicePlaysWhatTheFileHolds) {
  const auto raw = dataDir() / "device.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  EXPECT_EQ(PlayHeard(), kWanted);
  std::ifstream in(raw, std::ios::binary);
  ASSERT_TRUE(in.good());
  std::vector<float> out(std::filesystem::file_size(raw) / sizeof(float));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
  std::vector<std::pair<int, float>> played;
  for (size_t i = 0; i + 1 < out.size(); i += 2)
    if (out[i] != 0.0f) played.emplace_back(static_cast<int>(i / 2), out[i]);
  ASSERT_EQ(played.size(), kWanted.size());
  // Shifted by the silence the device played before the first frame's samples came.
  const int shift = played[0].first - kWanted[0].first;
  EXPECT_GE(shift, 0);
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].first, kWanted[i].first + shift);
    EXPECT_FLOAT_EQ(played[i].second, kWanted[i].second);
  }
}

// A device that cannot open takes nothing from the file: what the frames sent is all there.
TEST_F(HeardFileTest, WithoutAPlaybackDeviceTheFileKeepsEverything) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(PlayHeard(), kWanted);
}

}  // namespace
}  // namespace audiotest
