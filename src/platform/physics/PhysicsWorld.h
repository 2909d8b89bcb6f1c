#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/core/Service.h"
#include "platform/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;

namespace engine {

class Collider;
class Runtime;

// The runtime's collision world: every enabled collider on an active node, placed where its
// node is. Placement is brought up to date lazily, before each query, by comparing each node's
// placement version with the one last seen.
class PhysicsWorld : public Service {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The runtime's world, added to it on first use.
  static PhysicsWorld& Of(Runtime& runtime);

  // The closest collider along the ray within maxDistance whose layer is in layerMask; triggers
  // count unless ignoreTriggers. A collider the ray starts inside is not reported.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                                    bool ignoreTriggers = false);

  // Brings every collider's placement, scale and shape up to date (done before each query).
  void Sync();
  size_t colliderCount() const { return colliders_.size(); }

  void Shutdown() override;

 private:
  friend class Collider;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void SyncOne(Collider& collider);
  void Rebuild(Collider& collider);
  float ReachWithin(const Ray& ray, float maxDistance) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::vector<Collider*> colliders_;
};

}  // namespace engine
