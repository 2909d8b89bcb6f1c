#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class UiRect;

// A content rectangle moved by dragging inside a viewport (its parent rectangle; give the
// viewport a RectMask to clip). After a drag the content glides on with its speed, slowing by
// decelerationRate per second, and ends that overshoot spring back (Elastic) or are never
// passed (Clamped). A wheel notch glides the content by scrollSensitivity units (a view that
// scrolls only sideways takes the wheel's up and down as left and right). normalizedPosition
// is 0..1 per axis: 0 shows the content's left or bottom end, 1 its right or top end.
class ScrollView : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<UiRect> content;
  Ref<UiRect> viewport;  // null: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity factor per second
  float scrollSensitivity = 60.0f;  // content units per wheel notch
  Event<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetAxis(x, 0); }
  void SetVerticalNormalizedPosition(float y) { SetAxis(y, 1); }
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }
  UiRect* viewRect() const;

  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  void SetAxis(float value, int axis);
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  glm::vec2 reported_{-1.0f};
};

}  // namespace engine
