#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {

// Closest-hit ray callback that skips colliders outside the layer mask and, when asked, triggers.
// Bullet's own collision-response flag does not hide objects from ray tests, so the filter runs
// here, on the collider behind each broadphase proxy.
class ColliderRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ColliderRayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool ignoreTriggers);

  bool needsCollision(btBroadphaseProxy* proxy) const override;

 private:
  uint32_t layerMask_;
  bool ignoreTriggers_;
};

}  // namespace engine
