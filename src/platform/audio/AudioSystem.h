#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/MixCommand.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SampleClock.h"
#include "platform/audio/SampleRing.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/core/Service.h"

namespace engine {

class AudioLoadQueue;
class MicrophoneInput;
class SoundPreloads;

// The audio service of a runtime. It keeps the game's audio timeline (the audio time of the
// current frame, in output frames), collects the players' commands of a frame and hands them
// to the mixer at the end of the frame, all stamped with the frame's audio time. Output goes
// to the playback device, to a WAV file in lockstep with game time (and maybe played as well),
// or nowhere (silent); the players' state is the same in all of them.
class AudioSystem : public Service {
 public:
  static constexpr int kSampleRate = 44100;

  explicit AudioSystem(AudioSettings settings);
  ~AudioSystem() override;

  // The runtime's audio system; a silent one is added when none was installed.
  static AudioSystem& Get();
  static AudioSystem* TryGet();

  const AudioSettings& settings() const { return settings_; }
  // Audio time of the current frame: output frames since the start of the run.
  int64_t now() const { return now_; }
  // True while the playback device is still opening too: what the game sends meanwhile is
  // heard, in time, once it plays.
  bool hasOutput() const {
    return device_.state() == AudioDevice::State::Opening || device_.isOpen() || file_.isOpen();
  }
  // Waits until the playback device is open or has failed (returns at once when it has).
  void WaitForOutput();
  // Output frames between a scheduled sound's sample on the timeline and when it is heard.
  int64_t scheduleDelay() const { return settings_.scheduleDelayFrames; }

  // --- players ---
  int AcquirePlayer();
  // Frees a player's slot; what it plays fades out `stopDelay` output frames from now.
  void ReleasePlayer(int player, int64_t stopDelay = 0);
  // Queues a command for the end of this frame, stamped with the frame's audio time.
  void Send(MixCommand command);

  void SetListenerVolume(float volume);
  float listenerVolume() const { return listener_; }

  // The microphone shares SDL's audio subsystem with the playback device: it waits for the
  // device's opening to finish.
  MicrophoneInput& microphone() {
    WaitForOutput();
    return *microphone_;
  }
  AudioLoadQueue& loads() { return *loads_; }
  SoundPreloads& preloads() { return *preloads_; }

  void EarlyUpdate() override;
  void EndFrame() override;
  void Shutdown() override;

 private:
  // No live device, or a fixed frame rate: the run must come out the same every time.
  bool lockstep() const { return settings_.output != AudioSettings::Output::Device || settings_.fixedFps > 0; }
  void OpenOutput();
  void DeviceSettled(AudioDevice::State state);
  void Commit();
  void DropReleased();

  AudioSettings settings_;
  Mixer mixer_;
  AudioDevice device_;
  WavFileWriter file_;
  std::unique_ptr<SampleRing> heard_;  // the file's mix on its way to the device (fileHeard)
  SampleClock clock_;
  int64_t now_ = 0;
  float listener_ = 1.0f;
  std::vector<MixCommand> pending_;
  std::vector<float> frameMix_;
  std::vector<int> freePlayers_;
  int nextPlayer_ = 0;
  std::unique_ptr<MicrophoneInput> microphone_;
  std::unique_ptr<AudioLoadQueue> loads_;
  std::unique_ptr<SoundPreloads> preloads_;
  bool shutDown_ = false;
};

}  // namespace engine
