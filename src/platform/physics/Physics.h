#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Ray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Ray casts against the current runtime's physics world.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
  static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                           uint32_t layerMask = kAllLayers, bool ignoreTriggers = false);
};

}  // namespace engine
