/*
 * Forwards a node's press, release and click to optional callbacks.
 */
#include "scene/PointerRelay.h"

// Looks at the callbacks on each query, so setting or clearing one later changes what is taken;
// kinds without a callback here are refused.
bool PointerRelay::TakesPointerEvent(engine::PointerEventKind kind) const {
  switch (kind) {
    case engine::PointerEventKind::Down:
      return static_cast<bool>(onDown);
    case engine::PointerEventKind::Up:
      return static_cast<bool>(onUp);
    case engine::PointerEventKind::Click:
      return static_cast<bool>(onClick);
    default:
      return false;
  }
}

void PointerRelay::OnPointerDown(engine::PointerEventData& /*event*/) {
  if (onDown) onDown();
}

void PointerRelay::OnPointerUp(engine::PointerEventData& /*event*/) {
  if (onUp) onUp();
}

void PointerRelay::OnPointerClick(engine::PointerEventData& /*event*/) {
  if (onClick) onClick();
}
