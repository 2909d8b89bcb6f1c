/*
 * Divides the node's rectangle into cells and writes their size to the grid layout. Start looks up
 * both components, and SetSize does nothing unless both are there.
 */
#include "app/AdaptiveGrid.h"

#include "platform/core/Node.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiRect.h"

namespace Code::UI::Utils {

void AdaptiveGrid::Start() {
  _gridLayoutGroup = node().GetComponent<engine::GridLayout>();
  _rectTransform = node().GetComponent<engine::UiRect>();
  SetSize();
}

void AdaptiveGrid::Update() { SetSize(); }

void AdaptiveGrid::SetSize() {
  engine::GridLayout* grid = _gridLayoutGroup.get();
  engine::UiRect* rect = _rectTransform.get();
  if (!grid || !rect) return;
  _width = rect->width();
  _heith = rect->height();
  if (considerSpacings) {
    // There is one gap fewer than columns: width 500, 5 columns and spacing 10 leave 460, so cells
    // are 92 wide.
    _width -= grid->spacing.x * (gridSize.x - 1.0f);
    _heith -= grid->spacing.y * (gridSize.y - 1.0f);
  }
  if (squareSize) {
    // Only one axis sets the side, so along the other the cells may overflow or leave space.
    const float side = fetchByX ? _width / gridSize.x : _heith / gridSize.y;
    grid->cellSize = {side, side};
  } else {
    grid->cellSize = {_width / gridSize.x, _heith / gridSize.y};
  }
}

}  // namespace Code::UI::Utils
