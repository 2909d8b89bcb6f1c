#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/LayoutController.h"

namespace engine {

// Places the active child rectangles of its node in a grid of equal cells, row by row (or
// column by column) from a start corner, inside the padding; the block of cells is aligned in
// the rectangle by childAlignment (0..1 per axis; (0, 1) is the top-left).
class GridLayout : public Component, public LayoutController {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  };

  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  Padding padding;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  glm::vec2 childAlignment{0.0f, 1.0f};

  // Columns and rows that the active children take in the current rectangle.
  glm::ivec2 GridShape() const;
  // Width and height that the cells, spacing and padding need.
  glm::vec2 PreferredSize() const;
  void LayoutChildren() override;

 private:
  int ActiveChildCount() const;
};

}  // namespace engine
