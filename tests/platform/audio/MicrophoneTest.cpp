// Microphone capture: SDL's disk capture driver (byte-exact input), its dummy driver, the
// headless --mic-in file and a run without any microphone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/Microphone.h"

namespace audiotest {
namespace {

using engine::AudioSettings;
using engine::Microphone;

// Records through the static Microphone calls from several inputs and compares the clip with what
// was fed in. A test picks its input in the settings, installs the audio system and then starts a
// capture, which advances as frames are stepped. SDL's drivers run on their own clock, so those
// tests poll for a position; the file input follows game time, so its positions are exact.
class MicrophoneTest : public AudioFixture {
 protected:
  // Steps frames until the capture position reaches `samples` (the capture thread runs on
  // its own clock), for at most a few seconds.
  void RecordUntil(int samples) {
    // Gives up after 400 rounds, at least 2 s of sleeping, or when the capture ends. It reports
    // nothing then, so callers check the position themselves.
    for (int i = 0; i < 400 && Microphone::GetPosition("") < samples && Microphone::IsRecording(""); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static std::vector<float> Pattern(int n) {
    std::vector<float> p(static_cast<size_t>(n));
    // Values run from -100/128 to 100/128 and repeat after 201 samples. A step of 1/128 is 256
    // steps of a 16-bit sample, so conversion loses nothing; the first value, -0.78125, becomes
    // -25600.
    for (int i = 0; i < n; ++i) p[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 201 - 100) / 128.0f;
    return p;
  }
};

TEST_F(MicrophoneTest, DiskCaptureDriverFillsTheClipWithTheFileBytes) {
  const auto pattern = Pattern(20000);
  const auto raw = dataDir() / "mic.raw";
  {
    std::ofstream out(raw, std::ios::binary);
    // Raw 4-byte floats without a header, since the disk driver passes file bytes on as captured
    // audio.
    out.write(reinterpret_cast<const char*>(pattern.data()), static_cast<std::streamsize>(pattern.size() * 4));
  }
  // The variables must be set before the audio system is installed, because SDL reads them when it
  // opens its driver and device. They are restored when the test ends.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv in("SDL_DISKAUDIOFILEIN", raw.string());
  ScopedEnv outFile("SDL_DISKAUDIOFILE", (dataDir() / "out.raw").string());
  // Removes the driver's pause between buffers, so the capture need not take real time.
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  AudioSettings settings;
  settings.input = AudioSettings::Input::Device;
  InstallAudio(settings);
  ASSERT_FALSE(Microphone::devices().empty());
  auto clip = Microphone::Start("", false, 1, kRate);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), kRate);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_TRUE(Microphone::IsRecording(""));
  RecordUntil(static_cast<int>(pattern.size()));
  EXPECT_GE(Microphone::GetPosition(""), static_cast<int>(pattern.size()));
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  // The pattern's values are exact in 16 bits, so the clip holds them unchanged.
  const auto samples = clip->GetData();
  ASSERT_GE(samples.size(), pattern.size());
  // The capture can run past the pattern before End, so just the first 20000 samples are compared.
  EXPECT_EQ(std::vector<float>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(pattern.size())),
            pattern);
}

TEST_F(MicrophoneTest, DummyDriverHasOneMicrophoneThatRecordsSilence) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSettings settings;
  settings.input = AudioSettings::Input::Device;
  InstallAudio(settings);
  ASSERT_EQ(Microphone::devices().size(), 1u);
  auto clip = Microphone::Start(Microphone::devices()[0], false, 1, 22050);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency(), 22050);
  RecordUntil(2000);
  // The empty name also reaches a recording that was started under a listed device name.
  EXPECT_GE(Microphone::GetPosition(""), 2000);
  const auto samples = clip->GetData();
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(MicrophoneTest, MicInFileIsHeardInLockstepWithGameTime) {
  // A stereo file at 44100 Hz: the microphone hears its mono mix, one frame's worth per frame.
  const auto left = Pattern(30000);
  std::vector<float> stereo;
  for (float s : left) {
    stereo.push_back(s);
    // The right channel is half the left, so the mix is 0.75 of the left and neither channel alone
    // could pass for it.
    stereo.push_back(s * 0.5f);
  }
  const auto path = dataDir() / "voice.wav";
  ASSERT_TRUE(WriteWav(path, stereo, 2, kRate));
  AudioSettings settings;
  settings.input = AudioSettings::Input::File;
  settings.inputFile = path.string();
  InstallAudio(settings);
  ASSERT_EQ(Microphone::devices().size(), 1u);
  auto clip = Microphone::Start("", false, 5, kRate);
  ASSERT_NE(clip, nullptr);
  Frames(30);
  // 30 frames of 735 samples give 22050, still inside the 30000 of the file; 60 give 44100, well
  // past its end.
  EXPECT_EQ(Microphone::GetPosition(""), 30 * kFrame);
  Frames(30);  // past the file's end: silence follows
  EXPECT_EQ(Microphone::GetPosition(""), 60 * kFrame);
  int wrong = 0;
  for (int i = 0; i < 60 * kFrame; ++i) {
    const float expected =
        i < 30000 ? (left[static_cast<size_t>(i)] + left[static_cast<size_t>(i)] * 0.5f) / 2.0f : 0.0f;
    // Exact comparison works because the mix is a multiple of 3/512, which a float holds without
    // rounding. Counting mismatches avoids thousands of failure messages.
    wrong += clip->sample(static_cast<size_t>(i)) != expected;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MicrophoneTest, ClipThatDoesNotLoopEndsTheCaptureWhenFull) {
  const auto path = dataDir() / "voice.wav";
  ASSERT_TRUE(WriteWav(path, Pattern(10000), 1, kRate));
  AudioSettings settings;
  settings.input = AudioSettings::Input::File;
  settings.inputFile = path.string();
  InstallAudio(settings);
  auto clip = Microphone::Start("", false, 1, 8000);  // resampled to 8 kHz, 1 s
  ASSERT_NE(clip, nullptr);
  // 59 frames at 60 fps is just under the clip's one second, about 7867 of 8000 samples; two more
  // pass it. The file lasts about 0.23 s, so silence has to fill the rest.
  Frames(59);
  EXPECT_TRUE(Microphone::IsRecording(""));
  Frames(2);
  EXPECT_FALSE(Microphone::IsRecording(""));
  // The position stays at the clip's length after the capture has ended by itself.
  EXPECT_EQ(Microphone::GetPosition(""), 8000);
}

TEST_F(MicrophoneTest, HeadlessRunWithoutMicInHasNoMicrophone) {
  InstallAudio(AudioSettings{});
  EXPECT_TRUE(Microphone::devices().empty());
  // Having no device is an ordinary result: a null clip and a log line, which callers must check
  // for.
  EXPECT_EQ(Microphone::Start("", false, 5, kRate), nullptr);
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_TRUE(Logged("Microphone: cannot start recording"));
}

}  // namespace
}  // namespace audiotest
