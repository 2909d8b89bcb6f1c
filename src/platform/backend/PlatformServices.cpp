#include "platform/backend/PlatformServices.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::unique_ptr<Backend> InstallPlatformServices(Runtime& runtime, const Options& /*options*/) {
  PhysicsWorld::Of(runtime);
  return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
