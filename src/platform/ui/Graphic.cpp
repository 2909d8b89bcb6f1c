/*
 * Looks up the graphic's rectangle on its own node and tests points against it; without one,
 * nothing hits.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/ui/UiRect.h"

namespace engine {

UiRect* Graphic::rectTransform() const { return node().GetComponent<UiRect>(); }

bool Graphic::HitTest(glm::vec2 world) const {
  const UiRect* r = rectTransform();
  return r && r->Contains(world);
}

}  // namespace engine
