#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace engine {

// An axis-aligned box in the node's local space: centre and full size, both before scaling.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
      : center_(center), size_(size) {}

  const glm::vec3& center() const { return center_; }
  const glm::vec3& size() const { return size_; }
  void SetCenter(const glm::vec3& center);
  void SetSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
  glm::vec3 ShapeOffset() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
