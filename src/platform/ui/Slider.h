#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace engine {

class UiRect;

// A value between minValue and maxValue picked by pressing or dragging along a track. The
// fill rectangle stretches from the track's start to the value and the handle sits at it; the
// track is the handle's parent rectangle (else the fill's parent, else the slider's own).
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void Start() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  UiRect* Track() const;
  void FollowPointer(glm::vec2 pixel);
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0.0f;
  glm::vec2 grabOffset_{0.0f};  // pointer minus handle centre when the press hit the handle
};

}  // namespace engine
