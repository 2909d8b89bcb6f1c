#pragma once

#include <functional>

namespace engine {

// SIGINT and SIGTERM ask the game to quit as closing the window does, so the frame loop ends at
// the next frame and every quit handler (the settings' save among them) runs. A second signal
// while the game is still shutting down ends it at once, as the system would.
//
// A frame that does not end (a load that takes long) must not hold a signal off: a watchdog
// thread wakes with the signal and, when the frame loop has not taken it kGraceSeconds later,
// runs the last words (the settings are written) and ends the process with status 128 + the
// signal. Once the loop has taken it, the game quits as usual.
class QuitSignals {
 public:
  static constexpr double kGraceSeconds = 0.8;

  static void Install();
  // The signal received since Install(), or 0.
  static int Received();
  // What the watchdog runs, on its own thread, before it ends the process; none to clear it.
  static void SetLastWords(std::function<void()> lastWords);
  // The frame loop has seen the signal and is quitting, or the game has quit on its own: the
  // watchdog stands down.
  static void Finished();
};

}  // namespace engine
