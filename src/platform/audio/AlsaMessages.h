#pragma once

#include <string>
#include <vector>

namespace engine {

// On a machine without a sound card ALSA writes a screenful of its own lines to the terminal
// before SDL reports that no device opened; the game says so in one line of its own. Capture()
// routes ALSA's lines here (where libasound is present) and Take() hands them to the debug log.
// Both may be called from any thread.
class AlsaMessages {
 public:
  static void Capture();
  static std::vector<std::string> Take();
};

}  // namespace engine
