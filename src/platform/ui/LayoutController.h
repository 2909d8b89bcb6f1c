#pragma once

namespace engine {

// A component that places the UI rectangles of its node's children (grids). The layout pass
// calls it after the node's own rectangle is known and before the children's are computed.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void LayoutChildren() = 0;
};

}  // namespace engine
