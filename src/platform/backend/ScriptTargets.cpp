/*
 * Turns a script target into a press point and an on-screen size. Point answers a pixel target at
 * once; for a node it tries the UI rectangle, then a collider point that a ray reaches, then the
 * projected node position. Placement takes a point the caller already has and adds the size from
 * ScreenBounds. Nothing is kept between calls.
 */
#include "platform/backend/ScriptTargets.h"

#include <cmath>

#include "platform/backend/VisiblePoint.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {
// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where a bare cast would cut
// toward zero.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

std::optional<glm::vec2> ScriptTargets::Point(Runtime& runtime, const ScriptTarget& target, std::string& why) {
  if (target.pixel) {
    // Script pixels count from the top-left corner, as in a screenshot; input counts y up.
    return glm::vec2(target.pixel->x, static_cast<float>(runtime.screen().height()) - target.pixel->y);
  }
  Node* node = runtime.scene().FindNode(target.node);
  if (!node) {
    why = "no active node named '" + target.node + "'";
    return std::nullopt;
  }
  if (auto* rect = node->GetComponent<UiRect>()) {
    const glm::vec4 r = rect->WorldRect();
    // The rectangle is x, y, width, height, so (100, 40, 60, 20) gives its centre (130, 50).
    return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  }
  Camera* camera = Camera::Main();
  if (!camera) {
    why = "node '" + target.node + "' is not on the UI and no camera draws it";
    return std::nullopt;
  }
  // A node with a collider is touched where a finger would reach it, not behind what hides it.
  if (const auto visible = VisiblePoint(*camera, *node)) return *visible;
  const glm::vec3 p = camera->WorldToScreenPoint(node->worldPosition());
  if (p.z <= 0.0f) {
    why = "node '" + target.node + "' is behind the camera";
    return std::nullopt;
  }
  return glm::vec2(p.x, p.y);
}

glm::vec4 ScriptTargets::ScreenBounds(Runtime& runtime, const ScriptTarget& target) {
  if (target.pixel) return glm::vec4(0.0f);
  Node* node = runtime.scene().FindNode(target.node);
  if (!node) return glm::vec4(0.0f);
  if (auto* rect = node->GetComponent<UiRect>()) return rect->WorldRect();
  auto* box = node->GetComponent<BoxCollider>();
  Camera* camera = Camera::Main();
  if (!box || !camera) return glm::vec4(0.0f);
  const glm::mat4 world = node->WorldMatrix();
  // Starts inside out, so the first projected corner replaces both limits.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i pick the side on x, y and z: i = 5 is +x, -y, +z.
    const glm::vec3 corner =
        box->center() + box->size() * glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(corner, 1.0f)));
    // One corner behind the camera empties the whole result, since its projection would distort
    // the rectangle.
    if (p.z <= 0.0f) return glm::vec4(0.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo, hi - lo};
}

std::string ScriptTargets::Placement(Runtime& runtime, const ScriptTarget& target, glm::vec2 point) {
  const float height = static_cast<float>(runtime.screen().height());
  const glm::vec4 bounds = ScreenBounds(runtime, target);
  // Only y needs the flip back to a top-left origin: at height 720, y 700 is logged as 20.
  return std::to_string(Round(point.x)) + " " + std::to_string(Round(height - point.y)) + " " +
         std::to_string(Round(bounds.z)) + " " + std::to_string(Round(bounds.w));
}

}  // namespace engine
