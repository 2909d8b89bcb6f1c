#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace engine {

// The microphone of the current runtime. An empty device name means the default device.
// Captured samples reach the clip at the start of each frame; GetPosition is the next frame
// of the clip to be written.
class Microphone {
 public:
  static std::vector<std::string> devices();
  // Records into a new mono clip of `seconds` at `frequency` Hz (null when capture fails).
  static std::shared_ptr<SoundClip> Start(const std::string& device, bool loop, int seconds, int frequency);
  static void End(const std::string& device);
  static bool IsRecording(const std::string& device);
  static int GetPosition(const std::string& device);
  // The last capture ended because the player refused the microphone (a browser's question).
  static bool WasRefused(const std::string& device);
};

}  // namespace engine
