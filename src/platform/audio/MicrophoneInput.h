#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/CaptureSource.h"
#include "platform/audio/SoundClip.h"

namespace engine {

// The microphone as the game thread sees it: one capture at a time into a clip of a fixed
// length, filled at the start of every frame with what was captured since the last one.
class MicrophoneInput {
 public:
  explicit MicrophoneInput(const AudioSettings& settings);
  ~MicrophoneInput();

  std::vector<std::string> devices() const;
  std::shared_ptr<SoundClip> Start(const std::string& device, bool loop, int seconds, int frequency);
  void End(const std::string& device);
  bool IsRecording(const std::string& device) const;
  int GetPosition(const std::string& device) const;
  // The capture ended because the player refused the microphone (see CaptureSource::refused).
  bool WasRefused(const std::string& device) const;

  void Update(double seconds);
  void Close();

 private:
  std::unique_ptr<CaptureSource> MakeSource() const;

  AudioSettings::Input input_;
  std::string file_;
  int fixedFps_;
  std::unique_ptr<CaptureSource> source_;
  std::shared_ptr<SoundClip> clip_;
  std::string device_;
  bool recording_ = false;
  bool refused_ = false;
  bool loop_ = false;
  int position_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
