/*
 * Derives view and projection from the camera's node and settings, and uses them to convert
 * between pixels and world space. The matrices are computed anew at each call, so a moved node, a
 * changed lens or a resized target counts from the next call on. Both directions of conversion
 * share the same pixel size and matrices, which keeps them consistent.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

namespace engine {

Camera* Camera::Main() {
  Runtime* rt = Runtime::TryGet();
  if (!rt) return nullptr;
  Camera* tagged = nullptr;
  Camera* lowest = nullptr;
  for (Camera* c : rt->scene().AllOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // A tagged camera may draw to a texture, while the fallback below may not. The strict
    // comparison keeps the first one found when depths are equal.
    if (c->taggedMain && (!tagged || c->depth < tagged->depth)) tagged = c;
    if (!c->targetTexture && (!lowest || c->depth < lowest->depth)) lowest = c;
  }
  return tagged ? tagged : lowest;
}

glm::ivec2 Camera::pixelSize() const {
  if (targetTexture) return targetTexture->size();
  Runtime* rt = Runtime::TryGet();
  if (!rt) return {1, 1};
  // At least one pixel each way, so aspect does not divide by zero while the screen has no height.
  return {std::max(rt->screen().width(), 1), std::max(rt->screen().height(), 1)};
}

float Camera::aspect() const {
  const glm::ivec2 size = pixelSize();
  return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), node().worldPosition()) * glm::mat4_cast(node().worldRotation());
  return glm::inverse(world);  // scale never distorts the view
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (projection == Projection::Orthographic) {
    // Both values are half extents: size 5 at aspect 1.6 gives h = 5 and w = 8, a view 16 units
    // wide and 10 high.
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::forward() const { return glm::normalize(node().worldRotation() * glm::vec3(0.0f, 0.0f, -1.0f)); }

namespace {

// Normalised device x, y of a pixel.
glm::vec2 Ndc(glm::vec2 pixel, glm::ivec2 size) {
  // On a width of 800, pixel 0 maps to -1, 400 to 0 and 800 to 1.
  return {pixel.x / static_cast<float>(size.x) * 2.0f - 1.0f, pixel.y / static_cast<float>(size.y) * 2.0f - 1.0f};
}

}  // namespace

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
  const glm::vec2 ndc = Ndc(pixel, pixelSize());
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Takes the pixel back to the world at both ends of the depth range, -1 (near) and 1 (far).
  // Dividing by w undoes the perspective, and the line between the two points is the ray.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
  Ray ray;
  ray.origin = projection == Projection::Orthographic ? a : node().worldPosition();
  ray.direction = glm::normalize(b - a);
  return ray;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 pixelAndDistance) const {
  const Ray ray = ScreenPointToRay(glm::vec2(pixelAndDistance));
  const glm::vec3 fwd = forward();
  if (projection == Projection::Orthographic) {
    // The ray starts on the near plane, nearClip in front of the camera.
    return ray.origin + fwd * (pixelAndDistance.z - nearClip);
  }
  // The distance is measured along the view direction, so a slanted ray has to go further: at 60
  // degrees the dot product is 0.5, and a distance of 10 takes 20 along the ray.
  return ray.origin + ray.direction * (pixelAndDistance.z / glm::dot(ray.direction, fwd));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  // In perspective, w is the distance in front of the camera and reaches zero level with it, so a
  // tiny divisor stands in. Behind the camera w is negative and the pixel comes out mirrored; the
  // negative z of the result tells such points apart.
  const float w =
      std::abs(clip.w) < std::numeric_limits<float>::epsilon() ? std::numeric_limits<float>::epsilon() : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec2 size = pixelSize();
  const float distance = glm::dot(world - node().worldPosition(), forward());
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, distance};
}

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 from = node().worldPosition();
  // A target at the camera's own position gives no direction, so the node keeps its rotation.
  if (glm::length(target - from) < 1e-6f) return;
  const glm::mat4 view = glm::lookAt(from, target, up);
  // The view matrix turns world into camera space; its inverse is the rotation the node needs.
  node().SetWorldRotation(glm::quat_cast(glm::inverse(glm::mat3(view))));
}

}  // namespace engine
