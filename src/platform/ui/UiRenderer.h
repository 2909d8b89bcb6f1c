#pragma once

#include <glm/glm.hpp>
#include <vector>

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
  // Lays the canvases out and adds the screen rectangles that drawing them now covers with
  // opaque pixels: those of images opaque inside (UiImage::opaqueInside) that no canvas group
  // fades, cut by the rect masks above them.
  static void OpaqueRects(std::vector<glm::vec4>& rects);
};

}  // namespace engine
