#pragma once

#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/Options.h"

namespace engine {

class Runtime;

// Adds the platform's services (drawing, UI events, physics, audio) to the runtime for these
// options, and returns the backend that feeds the frame loop.
std::unique_ptr<Backend> InstallPlatformServices(Runtime& runtime, const Options& options);

}  // namespace engine
