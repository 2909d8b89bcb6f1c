#pragma once

namespace engine {

// The listener's volume: scales everything the game plays (0 to 1).
class AudioListener {
 public:
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace engine
