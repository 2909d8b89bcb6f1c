/*
 * Turns the number of usable children into a grid shape, then gives each of them a cell. The shape
 * is worked out afresh on every call, and both the preferred size and the placement start from it,
 * so the two agree. The node's own rectangle must be up to date before the children are placed,
 * because the flexible shape and the alignment depend on its size.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UiRect.h"

namespace engine {

int GridLayout::ActiveChildCount() const {
  int n = 0;
  for (size_t i = 0; i < node().childCount(); ++i) {
    const Node& c = *node().child(i);
    if (c.activeSelf() && c.GetComponent<UiRect>()) ++n;
  }
  return n;
}

glm::ivec2 GridLayout::GridShape() const {
  const int count = ActiveChildCount();
  if (count == 0) return {0, 0};
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns take 3 rows.
    rows = (count + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (count + rows - 1) / rows;
  } else {
    const UiRect* r = node().GetComponent<UiRect>();
    const glm::vec2 size = r ? r->size() : glm::vec2(0.0f);
    const glm::vec2 stride = cellSize + spacing;
    const auto fit = [](float space, float spacingAlong, float strideAlong) {
      // A line of n cells has n - 1 gaps, so one spacing is added before dividing: a space of 320
      // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps such an exact fit
      // from rounding down to 2.
      return strideAlong > 0.0f
                 ? std::max(1, static_cast<int>(std::floor((space + spacingAlong + 0.001f) / strideAlong)))
                 : 1;
    };
    if (startAxis == Axis::Horizontal) {
      columns = std::min(count, fit(size.x - padding.left - padding.right, spacing.x, stride.x));
      rows = (count + columns - 1) / columns;
    } else {
      rows = std::min(count, fit(size.y - padding.top - padding.bottom, spacing.y, stride.y));
      columns = (count + rows - 1) / rows;
    }
  }
  return {columns, rows};
}

glm::vec2 GridLayout::PreferredSize() const {
  const glm::ivec2 shape = GridShape();
  const glm::vec2 cells(shape);
  return {padding.left + padding.right + cells.x * cellSize.x + std::max(0.0f, cells.x - 1.0f) * spacing.x,
          padding.top + padding.bottom + cells.y * cellSize.y + std::max(0.0f, cells.y - 1.0f) * spacing.y};
}

void GridLayout::LayoutChildren() {
  UiRect* own = node().GetComponent<UiRect>();
  if (!own) return;
  const glm::ivec2 shape = GridShape();
  if (shape.x == 0) return;
  const glm::vec2 size = own->size();
  const glm::vec2 used(shape.x * cellSize.x + (shape.x - 1) * spacing.x,
                       shape.y * cellSize.y + (shape.y - 1) * spacing.y);
  const glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  // Top-left of the block of cells, measured from the rectangle's top-left, y down.
  const float startX = padding.left + (inner.x - used.x) * childAlignment.x;
  // childAlignment.y grows upwards but startY grows downwards, hence the flip. A block larger than
  // the inner space makes the difference negative and sticks out according to the alignment.
  const float startY = padding.top + (inner.y - used.y) * (1.0f - childAlignment.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  int index = 0;
  for (size_t i = 0; i < node().childCount(); ++i) {
    Node& child = *node().child(i);
    UiRect* r = child.GetComponent<UiRect>();
    // Must skip the same children as ActiveChildCount, or index would run past the shape. Skipped
    // children leave no empty cell.
    if (!child.activeSelf() || !r) continue;
    int column = startAxis == Axis::Horizontal ? index % shape.x : index / shape.y;
    int row = startAxis == Axis::Horizontal ? index / shape.x : index % shape.y;
    if (fromRight) column = shape.x - 1 - column;
    if (fromBottom) row = shape.y - 1 - row;
    ++index;
    const float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
    const glm::vec2 pivot = r->pivot();
    // Offset of the pivot from the top-left anchor, y up: a centred pivot in a 100-unit cell at
    // left 110, top 0 gives (160, -50).
    const glm::vec2 position(left + pivot.x * cellSize.x, -(top + (1.0f - pivot.y) * cellSize.y));
    if (r->anchorMin() != glm::vec2(0.0f, 1.0f) || r->anchorMax() != glm::vec2(0.0f, 1.0f) ||
        r->sizeDelta() != cellSize || r->anchoredPosition() != position) {
      r->Place({0.0f, 1.0f}, {0.0f, 1.0f}, pivot, cellSize, position);
    }
  }
}

}  // namespace engine
