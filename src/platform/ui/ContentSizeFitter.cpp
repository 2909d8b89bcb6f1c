#include "platform/ui/ContentSizeFitter.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiRect.h"

namespace engine {

void ContentSizeFitter::LayoutChildren() {
  UiRect* rect = node().GetComponent<UiRect>();
  const GridLayout* grid = node().GetComponent<GridLayout>();
  if (!rect || !grid) return;
  const glm::vec2 wanted = grid->PreferredSize();
  glm::vec2 sizeDelta = rect->sizeDelta();
  // Along a fitted axis the rectangle's size is its size delta plus the anchors' span.
  const glm::vec2 span = rect->size() - sizeDelta;
  if (horizontalFit) sizeDelta.x = wanted.x - span.x;
  if (verticalFit) sizeDelta.y = wanted.y - span.y;
  if (std::abs(sizeDelta.x - rect->sizeDelta().x) > 0.01f || std::abs(sizeDelta.y - rect->sizeDelta().y) > 0.01f) {
    rect->SetSizeDelta(sizeDelta);  // lays the subtree out again with the new size
  }
}

}  // namespace engine
