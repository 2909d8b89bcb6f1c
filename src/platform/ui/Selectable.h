#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// The shared part of controls (buttons, sliders, toggles): the interactable flag and the tint
// of the target graphic for the normal, pressed and disabled looks. A control is disabled
// while it is not interactable or a canvas group above it is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on the own node
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.68f, 0.68f, 0.72f, 1.0f};
  glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.5f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint the target graphic shows now.
  glm::vec4 CurrentTint() const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace engine
