/*
 * Keeps a clamped number and mirrors it into the anchors of the fill and handle rectangles. Value
 * changes from code or the pointer go through Set, which stores, redraws and then notifies.
 * Pointer input travels the other way: FollowPointer turns a pixel into a fraction of the track,
 * then into a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UiRect.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds are sorted first because std::clamp requires lo <= hi, and minValue may be set
  // above maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  // Compared after clamping, so dragging on past the end of the track raises no further events.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = vertical() ? 1 : 0;
  if (UiRect* fill = fillRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    if (reversed()) {
      // Reversed fills grow from the far end: t = 0.3 spans 0.7 to 1.0 along the axis.
      lo[axis] = 1.0f - t;
    } else {
      hi[axis] = t;
    }
    fill->SetAnchors(lo, hi);
  }
  if (UiRect* handle = handleRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
    handle->SetAnchors(lo, hi);
  }
}

UiRect* Slider::Track() const {
  if (UiRect* h = handleRect.get()) {
    if (UiRect* p = h->ParentRect()) return p;
  }
  if (UiRect* f = fillRect.get()) {
    if (UiRect* p = f->ParentRect()) return p;
  }
  return node().GetComponent<UiRect>();
}

void Slider::FollowPointer(glm::vec2 pixel) {
  UiRect* track = Track();
  if (!track) return;
  const int axis = vertical() ? 1 : 0;
  const glm::vec4 r = track->rect();
  const float extent = axis ? r.w : r.z;
  if (extent <= 0.0f) return;
  const glm::vec2 local = track->WorldToLocal(pixel - grabOffset_);
  // With a track starting at x = -100 and 200 wide, local x = 50 gives t = 0.75, or 0.25 once
  // reversed.
  float t = (local[axis] - (axis ? r.y : r.x)) / extent;
  t = std::clamp(t, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  // Cleared on each accepted press, so an offset from an earlier handle grab cannot shift this
  // one.
  grabOffset_ = glm::vec2(0.0f);
  // Pressing the handle itself keeps it under the finger instead of jumping to its centre.
  if (UiRect* handle = handleRect.get(); handle && handle->Contains(event.position)) {
    const glm::vec4 w = handle->WorldRect();
    grabOffset_ = event.position - (glm::vec2(w.x, w.y) + 0.5f * glm::vec2(w.z, w.w));
  } else {
    FollowPointer(event.position);
  }
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace engine
