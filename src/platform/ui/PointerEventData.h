#pragma once

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine {

class Node;

// One UI ray-cast hit: the node of the graphic under the point. Hits come front to back.
struct UiHit {
  Node* node = nullptr;
  int depth = 0;  // drawing order: higher is in front
};

// The primary pointer as the UI event system reports it to handlers.
struct PointerEventData {
  glm::vec2 position{0.0f};       // now, in screen pixels (bottom-left origin, y up)
  glm::vec2 delta{0.0f};          // since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 scrollDelta{0.0f};    // wheel notches of this frame (scroll events only)
  Ref<Node> pointerEnter;         // front-most hit under the pointer now
  Ref<Node> pointerPress;         // the node that took the press
  Ref<Node> pointerDrag;          // the node that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  UiHit pointerCurrentRaycast;  // front-most hit under the pointer now
  UiHit pointerPressRaycast;    // front-most hit at the press
};

}  // namespace engine
