#pragma once

#include <memory>

#include "platform/backend/Options.h"

namespace engine {

class Backend;
class Runtime;

// The browser runs the frame loop: the game's frames run one per animation frame, after main
// has returned, so the loop keeps the runtime, the backend and the options alive itself. When
// the run ends (a script's quit), the runtime quits and the page is told the exit status.
class PageLoop {
 public:
  static void Start(std::unique_ptr<Runtime> runtime, std::unique_ptr<Backend> backend, const Options& options);
};

}  // namespace engine
