#include "platform/physics/Physics.h"

#include "platform/core/Runtime.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool ignoreTriggers) {
  return PhysicsWorld::Of(Runtime::Get()).Raycast(ray, maxDistance, layerMask, ignoreTriggers);
}

}  // namespace engine
