/*
 * Moves a content rectangle under a viewport by drag, wheel, spring and glide. The pointer
 * handlers set the position during a drag or add to the velocity, and Update then carries the
 * motion on, measures the drag speed and reports changes. The limits come from comparing the
 * content's bounds with the view's in the viewport's space. Velocity is shared by all of these: a
 * press clears it, a drag builds it up, and a wheel notch adds to it.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

// How far content follows a drag past its end: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result keeps the sign and approaches viewSize without reaching it: in a 400-unit view, 100
  // units past the end become about 48.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target; it then lands there with no speed left, so
  // the spring does not swing back.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

UiRect* ScrollView::viewRect() const {
  if (UiRect* v = viewport.get()) return v;
  return node().GetComponent<UiRect>();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
  const UiRect* view = viewRect();
  if (!view) return {};
  const glm::vec4 r = view->rect();
  return {{r.x, r.y}, {r.x + r.z, r.y + r.w}};
}

// The content's rectangle in the viewport's space, grown to the viewport's size around the
// content's pivot when it is smaller (so that small content rests at its pivot side).
ScrollView::Bounds ScrollView::ContentBounds() const {
  const UiRect* c = content.get();
  const UiRect* view = viewRect();
  if (!c || !view) return {};
  const glm::vec4 r = c->rect();
  const glm::mat4 toView = glm::inverse(view->node().WorldMatrix()) * c->node().WorldMatrix();
  Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  for (int i = 0; i < 4; ++i) {
    // The two bits of i pick the corner. All four are transformed, so rotated or scaled content
    // still gets an enclosing box.
    const glm::vec2 corner(r.x + ((i & 1) ? r.z : 0.0f), r.y + ((i & 2) ? r.w : 0.0f));
    const glm::vec2 p(toView * glm::vec4(corner, 0.0f, 1.0f));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // With a view 400 high and content 300 high, a pivot y of 1 lowers min by 100 and leaves max
  // alone, so the content rests at the top.
  const glm::vec2 excess = ViewBounds().size() - b.size();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.0f) {
      b.min[axis] -= excess[axis] * c->pivot()[axis];
      b.max[axis] += excess[axis] * (1.0f - c->pivot()[axis]);
    }
  }
  return b;
}

// Returns the correction that closes any gap between content and view after a move by delta. With
// the view at 0..400 and the content at 0..1000, a delta of 50 gives -50, and a delta of -650
// gives 50. Axes that do not scroll get 0.
glm::vec2 ScrollView::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    const float minOffset = view.min[axis] - (c.min[axis] + delta[axis]);
    const float maxOffset = view.max[axis] - (c.max[axis] + delta[axis]);
    if (minOffset < -0.001f) {
      offset[axis] = minOffset;
    } else if (maxOffset > 0.001f) {
      offset[axis] = maxOffset;
    }
  }
  return offset;
}

void ScrollView::SetContentPosition(glm::vec2 position) {
  UiRect* c = content.get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

glm::vec2 ScrollView::normalizedPosition() const {
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  glm::vec2 result(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = c.size()[axis] - view.size()[axis];
    // Nothing is hidden, so there is nothing to divide by; the result is just one end or the
    // other.
    if (hidden <= 0.001f) {
      result[axis] = view.min[axis] > c.min[axis] ? 1.0f : 0.0f;
    } else {
      result[axis] = (view.min[axis] - c.min[axis]) / hidden;
    }
  }
  return result;
}

void ScrollView::SetAxis(float value, int axis) {
  UiRect* c = content.get();
  if (!c) return;
  const Bounds view = ViewBounds();
  const Bounds b = ContentBounds();
  const float hidden = b.size()[axis] - view.size()[axis];
  // With 600 units hidden, a value of 0.25 puts the content's low edge 150 below the view's. The
  // value is not clamped, and the locked-axis check of SetContentPosition does not apply here.
  const float wantedMin = view.min[axis] - value * hidden;
  glm::vec2 position = c->anchoredPosition();
  // A move in the viewport's space is a move of the content's anchored position (its parent).
  position[axis] += wantedMin - b.min[axis];
  if (std::abs(position[axis] - c->anchoredPosition()[axis]) > 0.01f) {
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0.0f;
  }
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  SetAxis(position.x, 0);
  SetAxis(position.y, 1);
}

// Catches gliding content at once, even if no drag follows.
void ScrollView::OnPointerDown(PointerEventData& /*event*/) { StopMovement(); }

void ScrollView::OnBeginDrag(PointerEventData& event) {
  const UiRect* view = viewRect();
  if (!view || !content) return;
  StopMovement();
  // Start from where the press was, so the content does not jump by the drag threshold.
  pointerStart_ = view->WorldToLocal(event.pressPosition);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
  const UiRect* view = viewRect();
  if (!dragging_ || !view || !content) return;
  // Measured from the start of the drag rather than added up per event, so resistance at the ends
  // does not build up a lasting error.
  glm::vec2 position = contentStart_ + (view->WorldToLocal(event.position) - pointerStart_);
  const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  // The offset has put the content exactly at its end; this gives part of the overshoot back. In a
  // 400-unit view, 100 units too far end up about 48 past the end.
  if (movementType == MovementType::Elastic) {
    const glm::vec2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& /*event*/) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& event) {
  UiRect* c = content.get();
  if (!c || dragging_) return;
  glm::vec2 notches = event.scrollDelta;
  if (horizontal && !vertical && notches.x == 0.0f) notches = glm::vec2(-notches.y, 0.0f);
  // Wheel right or down shows what lies right or below: the content moves the other way.
  const glm::vec2 delta = glm::vec2(-notches.x, -notches.y) * scrollSensitivity;
  // With the defaults, one notch adds about 60 * 2 = 120 units per second, and further notches add
  // up. Outside this range the logarithm gives no usable speed, so the content moves the whole
  // distance at once.
  if (inertia && decelerationRate > 0.0f && decelerationRate < 1.0f) {
    // A glide that slows by decelerationRate per second covers velocity / -ln(rate).
    velocity_ += delta * -std::log(decelerationRate);
    return;
  }
  glm::vec2 position = c->anchoredPosition() + delta;
  if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->anchoredPosition());
  SetContentPosition(position);
}

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::Update() {
  UiRect* c = content.get();
  if (!c) return;
  const float dt = node().scene().runtime().time().unscaledDeltaTime();
  // The drag speed below is divided by dt.
  if (dt <= 0.0f) return;
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // The spring takes over from the glide on an axis that is past its end, and works without
      // inertia too.
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Blends towards the latest speed, by 0.16 for a 16 ms frame and fully from 100 ms. Holding
    // the pointer still therefore wears the speed down before release.
    const glm::vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
  }
  // Kept up to date outside drags too, so a new drag does not measure older movement.
  previousPosition_ = c->anchoredPosition();
  const glm::vec2 now = normalizedPosition();
  if (now != reported_) {
    // Stored before the listeners run, so a move made by a listener is reported in the next
    // Update.
    reported_ = now;
    onValueChanged.Invoke(now);
  }
}

}  // namespace engine
