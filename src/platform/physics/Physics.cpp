/*
 * Forwards ray casts to the physics world of the current runtime; a screen cast first has the
 * camera turn its pixel into a ray and then takes the same path.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool ignoreTriggers) {
  return PhysicsWorld::Of(Runtime::Get()).Raycast(ray, maxDistance, layerMask, ignoreTriggers);
}

std::optional<RaycastHit> Physics::ScreenRaycast(const Camera& camera, glm::vec2 pixel, float maxDistance,
                                                 uint32_t layerMask, bool ignoreTriggers) {
  return Raycast(camera.ScreenPointToRay(pixel), maxDistance, layerMask, ignoreTriggers);
}

}  // namespace engine
