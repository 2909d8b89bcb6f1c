#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

// A shape on a node that ray casts can hit. Its physics layer is the node's layer (0-31); a
// trigger is still hit unless the cast ignores triggers. While the component is enabled and its
// node active in the hierarchy it sits in the runtime's physics world, which follows the node's
// world placement and lossy scale.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;

  int layer() const;
  // True while the collider is in a physics world (enabled, active in the hierarchy).
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the node's local space with the lossy scale (non-zero) applied. Null when the
  // collider has nothing to collide with (a mesh collider without a mesh).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
  // Offset of the shape from the node's origin, in the node's local (scaled) space.
  virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }
  // Call after changing the shape's parameters; the world rebuilds it at its next sync.
  void ShapeChanged() { ++shapeVersion_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionObject> object_;
  std::unique_ptr<btCollisionShape> shape_;
  bool inBulletWorld_ = false;
  uint64_t syncedPlacement_ = 0;
  uint64_t shapeVersion_ = 1;
  uint64_t syncedShape_ = 0;
  glm::vec3 syncedScale_{0.0f};
};

}  // namespace engine
