/*
 * Holds an on/off state, shows it by enabling or disabling a graphic, and reports real changes to
 * subscribers.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  // Refreshed before the event, so listeners already find the state and the checkmark in
  // agreement.
  UpdateGraphic();
  if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
