#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

// The sound pad "Pad" at the bottom of the game window: one item per kind, named by the kind
// (the twenty characters, then the eight recording slots), on an adaptive grid whose rows and
// height follow the window's shape.
class PadView {
 public:
  static engine::Node* Build(engine::Node& window, engine::Node& dragLayer);
  // Sizes the pad and its grid for a window of `window` canvas units.
  static void Layout(engine::Node& pad, glm::vec2 window);

 private:
  static void BuildItem(engine::Node& grid, int kind, int siblingIndex);
};
