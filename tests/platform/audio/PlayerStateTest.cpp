// What the game reads from its players (playing flag, position) follows game time exactly,
// whether the mix is heard, written or not produced at all.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "AudioTestSupport.h"

namespace audiotest {
namespace {

using engine::AudioPlayer;
using engine::AudioSettings;

class PlayerStateTest : public AudioFixture {};

TEST_F(PlayerStateTest, LoopPositionAdvancesWithGameTimeAndWraps) {
  AudioPlayer& p = NewPlayer("loop");  // no audio installed: a silent system joins on first use
  p.SetClip(MonoClip(std::vector<float>(static_cast<size_t>(4.8 * kRate), 0.1f)));
  p.SetLoop(true);
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FLOAT_EQ(p.time(), 0.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(p.time(), 1.0f);
  Frames(5 * 60);  // 6 s in: 1.2 s into the second pass
  EXPECT_TRUE(p.isPlaying());
  EXPECT_NEAR(p.time(), 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(p.clipLength(), 4.8f);
}

TEST_F(PlayerStateTest, ClipThatDoesNotLoopEndsAfterItsLength) {
  AudioPlayer& p = NewPlayer("once");
  p.SetClip(MonoClip(std::vector<float>(kRate / 2, 0.1f)));  // 0.5 s
  p.Play();
  Frames(29);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_NEAR(p.time(), 29.0f / 60.0f, 1e-6f);
  Frames(1);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.time(), 0.0f);
}

TEST_F(PlayerStateTest, SettingTheTimeMovesThePositionOrTheNextStart) {
  AudioPlayer& p = NewPlayer("seek");
  p.SetClip(MonoClip(std::vector<float>(2 * kRate, 0.1f)));
  p.SetTime(1.5f);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FLOAT_EQ(p.time(), 1.5f);
  p.Play();
  Frames(15);
  EXPECT_NEAR(p.time(), 1.75f, 1e-6f);
  p.SetTime(0.25f);
  Frames(30);
  EXPECT_NEAR(p.time(), 0.75f, 1e-6f);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.time(), 0.0f);
}

TEST_F(PlayerStateTest, TurningLoopOffLetsTheCurrentPassFinish) {
  AudioPlayer& p = NewPlayer("loop");
  p.SetClip(MonoClip(std::vector<float>(kRate, 0.1f)));  // 1 s
  p.SetLoop(true);
  p.Play();
  Frames(90);  // 0.5 s into the second pass
  p.SetLoop(false);
  Frames(29);
  EXPECT_TRUE(p.isPlaying());
  Frames(1);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(PlayerStateTest, WithoutAPlaybackDeviceTheRunIsSilentAndKeepsPositions) {
  // A driver that cannot start stands for a machine without a sound card.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  AudioSettings settings;
  settings.output = AudioSettings::Output::Device;
  engine::AudioSystem& audio = InstallAudio(settings);
  // The device opens in the background; once that has failed the run has no output.
  audio.WaitForOutput();
  EXPECT_FALSE(audio.hasOutput());
  int lines = 0;
  for (const auto& line : rt().log().lines()) lines += line.find("no playback device") != std::string::npos;
  EXPECT_EQ(lines, 1);
  AudioPlayer& p = NewPlayer("p");
  p.SetClip(MonoClip(std::vector<float>(kRate, 0.1f)));
  p.Play();
  p.PlayOneShot(p.clip());
  Frames(30);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FLOAT_EQ(p.time(), 0.5f);
}

// The live path through SDL's disk driver: the device callback runs the same mixer, and the
// commands of one frame still land on one output sample.
TEST_F(PlayerStateTest, DeviceOutputThroughTheDiskDriverKeepsOneShotsAligned) {
  const auto raw = dataDir() / "device.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  AudioSettings settings;
  settings.output = AudioSettings::Output::Device;
  settings.bufferFrames = 512;
  engine::AudioSystem& audio = InstallAudio(settings);
  ASSERT_TRUE(audio.hasOutput());
  AudioPlayer& a = NewPlayer("a");
  AudioPlayer& b = NewPlayer("b");
  Frames(1);
  a.PlayOneShot(MonoClip({0.25f, 0.0f}));
  b.PlayOneShot(std::make_shared<engine::SoundClip>("b", std::vector<float>{0.0f, 0.5f}, 2, kRate));
  Frames(1);
  // The disk driver runs ahead of the frames; give it time to render the commands.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  rt().Quit();
  std::ifstream in(raw, std::ios::binary);
  std::vector<float> out((std::filesystem::file_size(raw)) / sizeof(float));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
  std::vector<size_t> left, right;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    if (out[i] != 0.0f) left.push_back(i / 2);
    if (out[i + 1] != 0.0f) right.push_back(i / 2);
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left, right);
  EXPECT_FLOAT_EQ(out[2 * left[0]], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * left[0] + 1], 0.75f);
}

}  // namespace
}  // namespace audiotest
