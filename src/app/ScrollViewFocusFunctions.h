#pragma once

#include <glm/glm.hpp>

#include "platform/core/Routine.h"

namespace engine {
class ScrollView;
class UiRect;
}  // namespace engine

// Scroll positions that centre a point or an item of a scroll view's content, applied at once
// or with an eased move. A focus point is in the content's own units from its bottom-left
// corner. An axis that does not scroll, or whose content fits the viewport, keeps its value.
class ScrollViewFocusFunctions {
 public:
  static glm::vec2 CalculateFocusedScrollPosition(engine::ScrollView& scrollView, glm::vec2 focusPoint);
  static glm::vec2 CalculateFocusedScrollPosition(engine::ScrollView& scrollView, engine::UiRect& item);
  static void FocusOnItem(engine::ScrollView& scrollView, engine::UiRect& item);
  // Routines for a component to start; they end early if the scroll view or item is destroyed.
  static engine::Routine FocusOnItemRoutine(engine::ScrollView& scrollView, engine::UiRect& item, float speed);
  // Eases out to the target: speed is the inverse of the move's length in real-time seconds.
  static engine::Routine LerpToScrollPositionRoutine(engine::ScrollView& scrollView, glm::vec2 target, float speed);
};
