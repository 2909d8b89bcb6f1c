#pragma once

#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// What the puzzle cube floats in: the sky of the character's side far behind it, kept covering
// the camera's view at every window shape.
class CubeScenery : public engine::Component {
 public:
  // --- designer-set ---
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::SpriteRenderer> _sky;

  // Dresses the scene for the side of the character inside the cube.
  void SetSide(GameModeType side);
  void Update() override;

 private:
  void CoverView();
};
