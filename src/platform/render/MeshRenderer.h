#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh at its node's world placement with one material colour, lit by the scene's
// key, fill and rim lights.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  glm::vec4 color{1.0f};
  glm::vec3 emission{0.0f};  // self-lit colour added after lighting (glowing eyes, lamps)
  float glossiness = 0.35f;  // 0 matte .. 1 shiny

  const glm::vec4& materialColor() const { return color; }
  void SetMaterialColor(const glm::vec4& c) { color = c; }
};

}  // namespace engine
