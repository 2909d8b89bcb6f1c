#pragma once

namespace engine {

class Canvas2D;
class Node;

// Draws the UI: every active canvas in sortOrder, each tree depth first in sibling order, so
// later siblings and later canvases lie on top. Canvas groups multiply the alpha, enabled
// colour filters turn their subtree grey, and rect masks clip their subtree.
class UiRenderer {
 public:
  static void DrawAll(Canvas2D& canvas);
  static void DrawTree(Node& root, Canvas2D& canvas);
};

}  // namespace engine
