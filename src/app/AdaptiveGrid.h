#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GridLayout;
class UiRect;
}  // namespace engine

namespace Code::UI::Utils {

// Sizes the cells of the grid layout on its node so that gridSize columns and rows fill the
// node's rectangle; it re-measures every frame, so it follows size changes.
class AdaptiveGrid : public engine::Component {
 public:
  glm::vec2 gridSize{5.0f, 3.0f};
  bool squareSize = true;
  bool fetchByX = true;
  bool considerSpacings = true;

  void SetSize();

  void Start() override;
  void Update() override;

  engine::Ref<engine::GridLayout> _gridLayoutGroup;
  engine::Ref<engine::UiRect> _rectTransform;
  float _width = 0.0f;
  float _heith = 0.0f;
};

}  // namespace Code::UI::Utils
