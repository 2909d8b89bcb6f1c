/*
 * Keeps a Bullet collision world in step with the colliders and answers ray casts from it. Add
 * gives a collider its Bullet object, and Remove takes the object and its shape away again.
 * Raycast starts with Sync, which compares version counters and moves or rebuilds just the
 * colliders that changed. Each Bullet object points back to its Collider, which is how the ray
 * filter and the reported hit find it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRayCallback.h"

namespace engine {

namespace {

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// A scale this small leaves nothing to hit (and Bullet would divide by it).
bool Degenerate(const glm::vec3& scale) {
  constexpr float kTiny = 1e-6f;
  return std::abs(scale.x) < kTiny || std::abs(scale.y) < kTiny || std::abs(scale.z) < kTiny;
}

// Bullet reports a scaled mesh's normal as it is on the unscaled mesh, turned into the world.
// The stretched surface's normal is the unscaled one divided by the scale (the inverse transpose
// of a diagonal scale); it is then made to face the ray, as the front face hit does.
glm::vec3 SurfaceNormal(const btCollisionObject& object, const btVector3& reported, const glm::vec3& rayDirection) {
  btVector3 normal = reported;
  if (object.getCollisionShape()->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    const auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(object.getCollisionShape());
    const btMatrix3x3& basis = object.getWorldTransform().getBasis();
    // The transposed rotation takes the normal into the object's axes, and the basis turns the
    // result back. With scale (2, 1, 1) a local normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0),
    // leaning towards y as the stretched slope does; its length is restored below.
    normal = basis * ((basis.transpose() * normal) / scaled->getLocalScaling());
  }
  glm::vec3 result = glm::normalize(ToGlm(normal));
  return glm::dot(result, rayDirection) > 0.0f ? -result : result;
}

}  // namespace

// Bullet's world keeps raw pointers to the other three objects. The header declares world_ after
// them, so it is built last and destroyed first.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())) {}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (auto* world = runtime.GetService<PhysicsWorld>()) return *world;
  return runtime.AddService(std::make_unique<PhysicsWorld>());
}

// Clears world_ in each collider, so one that outlives this world does not call back into it. A
// second call finds the list empty.
void PhysicsWorld::Shutdown() {
  while (!colliders_.empty()) Remove(*colliders_.back());
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  if (collider.world_) collider.world_->Remove(collider);
  collider.world_ = this;
  collider.object_ = std::make_unique<btCollisionObject>();
  collider.object_->setUserPointer(&collider);
  collider.object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Shape versions start at 1 and count up, so 0 cannot match and the SyncOne below builds the
  // first shape.
  collider.syncedPlacement_ = 0;
  collider.syncedShape_ = 0;
  colliders_.push_back(&collider);
  SyncOne(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  // Bullet holds a raw pointer to the object, so it is unregistered before it is freed.
  if (collider.inBulletWorld_) world_->removeCollisionObject(collider.object_.get());
  collider.inBulletWorld_ = false;
  collider.object_.reset();
  collider.shape_.reset();
  collider.world_ = nullptr;
  std::erase(colliders_, &collider);
}

void PhysicsWorld::Sync() {
  for (Collider* collider : colliders_) SyncOne(*collider);
}

void PhysicsWorld::SyncOne(Collider& collider) {
  const Node& node = collider.node();
  const uint64_t placement = node.PlacementVersion();
  if (placement == collider.syncedPlacement_ && collider.shapeVersion_ == collider.syncedShape_) return;
  collider.syncedPlacement_ = placement;
  const glm::vec3 scale = node.lossyScale();
  // The scale is built into the shape, so a new scale needs a new shape, while a node that just
  // moves or turns keeps the old one.
  if (scale != collider.syncedScale_ || collider.shapeVersion_ != collider.syncedShape_) {
    collider.syncedScale_ = scale;
    collider.syncedShape_ = collider.shapeVersion_;
    Rebuild(collider);
  }
  if (!collider.inBulletWorld_) return;
  const glm::quat rotation = node.worldRotation();
  // The offset is scaled, then turned: offset (1, 0, 0) at scale 2 under a quarter turn about z
  // lands at (0, 2, 0) from the node.
  const glm::vec3 origin = node.worldPosition() + rotation * (collider.ShapeOffset() * scale);
  btTransform transform;
  transform.setOrigin(ToBullet(origin));
  transform.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
  collider.object_->setWorldTransform(transform);
  // Refreshes the bounds the broadphase tests rays against; without this they would still be those
  // of the previous placement.
  world_->updateSingleAabb(collider.object_.get());
}

void PhysicsWorld::Rebuild(Collider& collider) {
  // Leaves Bullet before the assignment to shape_ frees the shape the object still points to.
  if (collider.inBulletWorld_) world_->removeCollisionObject(collider.object_.get());
  collider.inBulletWorld_ = false;
  collider.shape_ = Degenerate(collider.syncedScale_) ? nullptr : collider.CreateShape(collider.syncedScale_);
  collider.object_->setCollisionShape(collider.shape_.get());
  // Without a shape the collider stays listed but rays cannot meet it; a later change of scale or
  // shape tries again.
  if (!collider.shape_) return;
  world_->addCollisionObject(collider.object_.get());
  collider.inBulletWorld_ = true;
}

float PhysicsWorld::ReachWithin(const Ray& ray, float maxDistance) const {
  // Bullet needs finite end points: an unlimited ray ends just past the farthest corner of
  // everything in the world, which keeps the single-precision ray no longer than it must be.
  btVector3 low, high;
  broadphase_->getBroadphaseAabb(low, high);
  float farthest = 0.0f;
  // Each bit picks low or high on one axis: corner 5 is high x, low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                          (corner & 4) ? high.z() : low.z());
    farthest = std::max(farthest, glm::distance(point, ray.origin));
  }
  // With the farthest corner 20 away, an unlimited ray reaches 21 and a limit of 5 stays 5.
  return std::min(maxDistance, farthest + 1.0f);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool ignoreTriggers) {
  Sync();
  const float length = glm::length(ray.direction);
  // The negated comparisons also turn away NaN, and an empty world has no bounds for ReachWithin
  // to measure.
  if (!(maxDistance > 0.0f) || !(length > 0.0f) || world_->getNumCollisionObjects() == 0) return std::nullopt;
  const Ray unit{ray.origin, ray.direction / length};
  const float reach = ReachWithin(unit, maxDistance);
  const btVector3 from = ToBullet(unit.origin);
  const btVector3 to = ToBullet(unit.At(reach));
  ColliderRayCallback callback(from, to, layerMask, ignoreTriggers);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = SurfaceNormal(*callback.m_collisionObject, callback.m_hitNormalWorld, unit.direction);
  // The fraction runs along from-to, whose length is reach: 0.25 of 20 is 5 world units.
  hit.distance = callback.m_closestHitFraction * reach;
  return hit;
}

}  // namespace engine
