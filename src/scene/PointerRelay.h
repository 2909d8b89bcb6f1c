#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

// Binds a UI node's pointer-down, pointer-up and click to actions set by the scene (a pad
// item's press and release, a locked overlay's click). It takes only the events it has an
// action for, so the others still reach the node's ancestors.
class PointerRelay : public engine::Component,
                     public engine::ISelectiveHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
 public:
  std::function<void()> onDown;
  std::function<void()> onUp;
  std::function<void()> onClick;

  bool TakesPointerEvent(engine::PointerEventKind kind) const override;
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnPointerClick(engine::PointerEventData& event) override;
};
