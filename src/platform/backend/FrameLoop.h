#pragma once

#include <optional>

#include "platform/backend/FrameWatch.h"
#include "platform/backend/Options.h"
#include "platform/backend/UnevenClock.h"

namespace engine {

class Backend;
class Runtime;

// Runs the game's frames one at a time, in real time or at the fixed step of the options: the
// desktop calls Step in a loop, the page once per browser animation frame.
class FrameLoop {
 public:
  // The longest step of game time a real-time frame makes: a stall never turns into one giant step.
  static constexpr float kMaxFrameDelta = 0.1f;

  FrameLoop(Runtime& rt, Backend& backend, const Options& options);

  // One frame; false once the run is over (quit, or the asked number of frames).
  bool Step();
  // Logs the frame-time summary of a real-time run.
  void Finish();

 private:
  Runtime& rt_;
  Backend& backend_;
  const Options& options_;
  const bool fixed_;
  const float step_;
  std::optional<UnevenClock> uneven_;
  double fixedClock_ = 0.0;
  double last_ = 0.0;
  double start_ = 0.0;
  int frame_ = 0;
  FrameWatch watch_;
};

}  // namespace engine
