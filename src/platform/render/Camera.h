#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/render/RenderTexture.h"

namespace engine {

// A view of the scene. The camera looks along its node's local -Z with +Y up (OpenGL's
// convention); LookAt turns the node that way. It draws the whole screen (Runtime::screen(), in
// drawable pixels) or, with a target texture, that texture. Cameras draw in order of depth, the
// lowest first; a disabled camera (Component::enabled) draws nothing. Screen points are drawable
// pixels with the origin at the bottom-left and y up, as the input reports them.
class Camera : public Component {
 public:
  enum class Projection { Perspective, Orthographic };
  enum class Clear { Color, DepthOnly, Nothing };

  Projection projection = Projection::Perspective;
  float fieldOfView = 50.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
  float nearClip = 0.1f;
  float farClip = 200.0f;
  Clear clear = Clear::Color;
  glm::vec4 backgroundColor{0.12f, 0.13f, 0.18f, 1.0f};
  float depth = 0.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws nodes of layer n
  bool taggedMain = false;             // preferred by Main()
  std::shared_ptr<RenderTexture> targetTexture;

  // The enabled camera tagged main (lowest depth among them), else the enabled camera with the
  // lowest depth that draws to the screen; null when there is none.
  static Camera* Main();

  // The size in pixels of what the camera draws into.
  glm::ivec2 pixelSize() const;
  float aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::vec3 forward() const;

  // The ray from the camera through the pixel (on the near plane for orthographic cameras).
  Ray ScreenPointToRay(glm::vec2 pixel) const;
  // The world point at distance z (along the view direction) in front of the pixel (x, y).
  glm::vec3 ScreenToWorldPoint(glm::vec3 pixelAndDistance) const;
  // The pixel (x, y) of a world point, with z its distance along the view direction.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // Turns the node so that the camera looks at the world point.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
};

}  // namespace engine
