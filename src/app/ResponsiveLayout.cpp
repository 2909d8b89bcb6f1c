/*
 * Compares the node's size with the last one handled on each update, and lays out again when they
 * differ.
 */
#include "app/ResponsiveLayout.h"

#include "platform/core/Node.h"
#include "platform/ui/UiRect.h"

namespace Code::UI::Utils {

glm::vec2 ResponsiveLayout::Measure() const {
  const auto* rect = node().GetComponent<engine::UiRect>();
  return rect ? rect->size() : glm::vec2(0.0f);
}

void ResponsiveLayout::Relayout() {
  // Recorded even when onLayout is not called, so an empty rectangle is not retried until its size
  // changes.
  _laidOutFor = Measure();
  if (onLayout && _laidOutFor.x > 0.0f && _laidOutFor.y > 0.0f) onLayout(_laidOutFor);
}

void ResponsiveLayout::OnEnable() { Relayout(); }

void ResponsiveLayout::Update() {
  if (Measure() != _laidOutFor) Relayout();
}

}  // namespace Code::UI::Utils
