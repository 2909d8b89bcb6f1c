#pragma once

namespace engine {

// SIGINT and SIGTERM ask the game to quit as closing the window does, so the frame loop ends at
// the next frame and every quit handler (the settings' save among them) runs. A second signal
// while the game is still shutting down ends it at once, as the system would.
class QuitSignals {
 public:
  static void Install();
  // The signal received since Install(), or 0.
  static int Received();
};

}  // namespace engine
