#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// The closest collider a ray met: where, with which surface normal, and how far from the origin.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
