/*
 * Scales the node by tweens on pointer down and up. Each handler first kills the node's running
 * tweens, so that a press and a release do not pull the scale two ways.
 */
#include "app/PressFeedback.h"

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Selectable.h"

namespace Code::UI::Utils {

bool PressFeedback::Interactable() const {
  const auto* selectable = node().GetComponent<engine::Selectable>();
  // A node without a Selectable counts as interactable.
  return !selectable || selectable->IsInteractable();
}

void PressFeedback::OnPointerDown(engine::PointerEventData& /*event*/) {
  if (!Interactable()) return;
  engine::Runtime::Get().tweens().Kill(node());
  engine::tweens::Scale(node(), pressedScale, pressSeconds);
}

// Unlike the press, the release does not check Interactable(), so a control disabled while held
// still returns to full size.
void PressFeedback::OnPointerUp(engine::PointerEventData& /*event*/) {
  engine::Runtime::Get().tweens().Kill(node());
  engine::tweens::Scale(node(), 1.0f, releaseSeconds).SetEase(engine::Ease::OutBack);
}

void PressFeedback::OnDisable() {
  // A control hidden mid-press (its window closed) comes back at its own size.
  engine::Runtime::Get().tweens().Kill(node());
  node().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Code::UI::Utils
