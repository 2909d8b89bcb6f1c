#include "platform/backend/VisiblePoint.h"

#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

// Candidate points in the node's local space: the node's own origin (where a target has always
// been aimed), the collider's centre, its face centres a little inside the faces (so the ray does
// not graze an edge), then its corners pulled in the same way.
std::vector<glm::vec3> Candidates(const Collider& collider) {
  glm::vec3 centre(0.0f);
  glm::vec3 half(0.0f);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    centre = box->center();
    half = box->size() * 0.4f;
  }
  std::vector<glm::vec3> points = {glm::vec3(0.0f), centre};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 p = centre;
      p[axis] += sign * half[axis];
      points.push_back(p);
    }
  }
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) points.push_back(centre + half * glm::vec3(x, y, z) * 0.8f);
  return points;
}

}  // namespace

std::optional<glm::vec2> VisiblePoint(const Camera& camera, const Node& node) {
  const Collider* collider = node.GetComponent<Collider>();
  if (!collider) return std::nullopt;
  const glm::vec2 screen = camera.pixelSize();
  for (const glm::vec3& local : Candidates(*collider)) {
    const glm::vec3 p = camera.WorldToScreenPoint(node.TransformPoint(local));
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= screen.x || p.y >= screen.y) continue;
    const auto hit = Physics::ScreenRaycast(camera, {p.x, p.y});
    if (hit && hit->collider == collider) return glm::vec2(p.x, p.y);
  }
  return std::nullopt;
}

}  // namespace engine
