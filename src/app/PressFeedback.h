#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Code::UI::Utils {

// Presses a control visibly: while the pointer holds it, it squashes a little (about its
// pivot), and it springs back with a small overshoot when let go. A control that is not
// interactable does not move.
class PressFeedback : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float pressedScale = 0.92f;
  float pressSeconds = 0.07f;
  float releaseSeconds = 0.22f;

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnDisable() override;

 private:
  bool Interactable() const;
};

}  // namespace Code::UI::Utils
