/*
 * Enters a collider into its runtime's physics world on enable and takes it out on disable,
 * destroy or destruction; Remove clears world_, so later calls find nothing to do.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

int Collider::layer() const { return node().layer(); }

void Collider::OnEnable() { PhysicsWorld::Of(scene().runtime()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
