#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Node.h"
#include "support/HeadlessFixture.h"

namespace audiotest {

constexpr int kRate = 44100;
constexpr int kFrame = 735;  // output frames per game frame at 60 fps
constexpr double kPi = 3.14159265358979323846;

// A decoded WAV file as the tests read it back.
struct Wav {
  int frames = 0;
  int channels = 0;
  int rate = 0;
  int format = 0;
  std::vector<float> samples;
  float at(int frame, int channel) const { return samples[static_cast<size_t>(frame * channels + channel)]; }
};

inline std::optional<Wav> ReadWav(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return std::nullopt;
  Wav w;
  w.frames = static_cast<int>(info.frames);
  w.channels = info.channels;
  w.rate = info.samplerate;
  w.format = info.format;
  w.samples.resize(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(f, w.samples.data(), info.frames);
  sf_close(f);
  return w;
}

inline bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int rate,
                     int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels)));
  sf_close(f);
  return true;
}

inline std::vector<float> Sine(int frames, double hz, float amplitude, int rate = kRate, double phase = 0.0) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * kPi * hz * i / rate + phase));
  return s;
}

inline std::shared_ptr<engine::SoundClip> MonoClip(std::vector<float> samples, int rate = kRate) {
  return std::make_shared<engine::SoundClip>("test", std::move(samples), 1, rate);
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A headless runtime at 60 fps with an audio system of the given settings.
class AudioFixture : public testkit::HeadlessFixture {
 protected:
  engine::AudioSystem& InstallAudio(engine::AudioSettings settings) {
    settings.fixedFps = 60;
    return rt().AddService(std::make_unique<engine::AudioSystem>(settings));
  }
  // Output to a WAV file in the test's folder, as --audio-out does.
  engine::AudioSystem& InstallFileOutput() {
    engine::AudioSettings s;
    s.output = engine::AudioSettings::Output::File;
    s.outputFile = mixPath().string();
    return InstallAudio(s);
  }
  std::filesystem::path mixPath() const { return dataDir() / "mix.wav"; }
  engine::AudioPlayer& NewPlayer(const std::string& name) {
    return scene().CreateNode(name)->AddComponent<engine::AudioPlayer>();
  }
  // Ends the run (closing the output) and reads the mix back.
  Wav FinishMix() {
    rt().Quit();
    auto wav = ReadWav(mixPath());
    EXPECT_TRUE(wav.has_value());
    return wav.value_or(Wav{});
  }
};

}  // namespace audiotest
