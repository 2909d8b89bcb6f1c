#include "platform/physics/ColliderRayCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Collider.h"

namespace engine {

ColliderRayCallback::ColliderRayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask,
                                         bool ignoreTriggers)
    : ClosestRayResultCallback(from, to), layerMask_(layerMask), ignoreTriggers_(ignoreTriggers) {
  // Rays hit the outward faces of triangle meshes only: a ray from inside a closed mesh passes
  // through its far wall, as it passes out of a box.
  m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool ColliderRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* collider = static_cast<const Collider*>(object->getUserPointer());
  if (!collider) return false;
  const int layer = collider->layer();
  if (layer < 0 || layer > 31 || (layerMask_ & (1u << layer)) == 0) return false;
  if (ignoreTriggers_ && collider->isTrigger) return false;
  return true;
}

}  // namespace engine
