#pragma once

#include "music/StereoBuffer.h"

namespace music {

struct EchoSettings {
  double seconds = 0.3;
  double feedback = 0.35;
  double toneHz = 4000.0;  // each repeat is darker
  bool pingPong = true;
};

// A feedback delay; ping-pong sends the repeats from side to side. Returns the wet signal.
// Like the reverb it treats its input as one period of a repeating signal (see Reverb).
class EchoDelay {
 public:
  explicit EchoDelay(const EchoSettings& settings) : settings_(settings) {}
  StereoBuffer ProcessLoop(const StereoBuffer& in, int passes = 3) const;

 private:
  EchoSettings settings_;
};

}  // namespace music
