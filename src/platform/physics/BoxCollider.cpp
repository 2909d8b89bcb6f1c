/*
 * Builds a Bullet box from a size; setting size or centre marks the shape for rebuilding.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) {
  // Bullet takes half extents, and abs undoes a mirroring scale: size 2 at scale -3 gives 3.
  const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
