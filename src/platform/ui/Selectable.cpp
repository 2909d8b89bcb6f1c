/*
 * Tints a control's target graphic to match its state. Pointer events set or clear the pressed
 * flag, and CurrentTint turns that flag and interactability into a colour, with disabled winning
 * over pressed. ApplyTint then writes the colour to the graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(node()); }

glm::vec4 Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::ApplyTint() {
  if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.get()) g->tint = CurrentTint();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
  pressed_ = false;
  ApplyTint();
}

// Polled because a canvas group higher up can change interactability without any call reaching
// this control.
void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = normalColor;
}

}  // namespace engine
