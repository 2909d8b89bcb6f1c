/*
 * Sends pointer clicks and direct calls alike through Press, which checks the state before raising
 * onClick.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*event*/) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
