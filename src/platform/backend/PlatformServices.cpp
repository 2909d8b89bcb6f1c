#include "platform/backend/PlatformServices.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"

namespace engine {

std::unique_ptr<Backend> InstallPlatformServices(Runtime& /*runtime*/, const Options& /*options*/) {
  return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
