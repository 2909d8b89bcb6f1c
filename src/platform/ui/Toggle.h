#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace engine {

// An on/off control: a click flips isOn; the checkmark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the checkmark
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& event) override;
  void Start() override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool isOn_ = false;
};

}  // namespace engine
