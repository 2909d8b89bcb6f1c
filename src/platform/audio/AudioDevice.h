#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine {

class Mixer;
class SampleRing;

// SDL's default playback device, 44100 Hz stereo float, whose callback runs the mixer (or plays
// what a ring holds: a mix already rendered in step with game time). Opening
// it can take a while (on a machine without a sound card the failing ALSA open alone costs tens
// of milliseconds), so it can be opened on a thread of its own while the game draws its first
// frames; the mixer places what the game sent meanwhile on the right samples once it plays.
class AudioDevice {
 public:
  enum class State { Closed, Opening, Open, Failed };

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens at once; false (with the reason in error()) when there is no device to play on.
  bool Open(Mixer& mixer, int sampleRate, int bufferFrames);
  // Starts opening on a background thread and returns at once.
  void BeginOpen(Mixer& mixer, int sampleRate, int bufferFrames);
  // Where the opening stands, without waiting; Open or Failed once it has finished.
  State Poll();
  // Waits for an opening in progress to finish.
  State Wait();
  void Close();
  // What the callback plays instead of running the mixer: a mix the game rendered itself (the
  // page's capture, heard too), silence where the ring runs dry; set before opening. Null: the
  // callback runs the mixer.
  void SetSource(SampleRing* source) { source_ = source; }
  State state() const { return state_; }
  bool isOpen() const { return state_ == State::Open; }
  const std::string& error() const { return error_; }
  const std::string& driver() const { return driver_; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes);
  // Runs on the opener thread, or on the caller's for Open.
  bool OpenNow(Mixer& mixer, int sampleRate, int bufferFrames);

  // Written by the opener thread until `opened_` is set, read by the game thread after it has
  // joined that thread.
  SDL_AudioDeviceID id_ = 0;
  Mixer* mixer_ = nullptr;
  SampleRing* source_ = nullptr;
  bool subsystem_ = false;
  std::string error_;
  std::string driver_;
  std::thread opener_;
  std::atomic<bool> opened_{false};
  State state_ = State::Closed;
};

}  // namespace engine
