#pragma once

#include <SDL_audio.h>

#include <string>

namespace engine {

class Mixer;

// SDL's default playback device, 44100 Hz stereo float, whose callback runs the mixer.
class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False (with the reason in error()) when there is no device to play on.
  bool Open(Mixer& mixer, int sampleRate, int bufferFrames);
  void Close();
  bool isOpen() const { return id_ != 0; }
  const std::string& error() const { return error_; }
  const std::string& driver() const { return driver_; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes);

  SDL_AudioDeviceID id_ = 0;
  bool subsystem_ = false;
  std::string error_;
  std::string driver_;
};

}  // namespace engine
