#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A control that raises onClick when a press and release land on it without a drag between,
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  // Clicks the button as the player would (ignored while not interactable).
  void Press();
};

}  // namespace engine
