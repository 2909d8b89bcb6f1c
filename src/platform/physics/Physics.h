#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "platform/core/Ray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Camera;

// Ray casts against the current runtime's physics world.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
  static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                           uint32_t layerMask = kAllLayers, bool ignoreTriggers = false);
  // The same along the camera's ray through a screen point (drawable pixels, origin bottom-left);
  // the distance counts from where the camera's ray starts.
  static std::optional<RaycastHit> ScreenRaycast(const Camera& camera, glm::vec2 pixel, float maxDistance = kUnlimited,
                                                 uint32_t layerMask = kAllLayers, bool ignoreTriggers = false);
};

}  // namespace engine
