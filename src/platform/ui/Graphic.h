#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Canvas2D;
class UiRect;

// What the UI renderer passes down the tree while it draws.
struct GraphicContext {
  bool grey = false;  // a colour filter above is enabled
};

// Something drawn in a UI rectangle (image, label, raw image). It is a pointer target while
// raycastTarget is set and the pointer is inside its rectangle.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // A multiplier that controls (buttons, toggles) set for their look; the game sets color.
  glm::vec4 tint{1.0f};

  UiRect* rectTransform() const;
  glm::vec4 DrawColor() const { return color * tint; }
  // True when the world point hits this graphic (inside its rectangle).
  virtual bool HitTest(glm::vec2 world) const;
  virtual void Draw(Canvas2D& canvas, const GraphicContext& context) const = 0;
};

}  // namespace engine
