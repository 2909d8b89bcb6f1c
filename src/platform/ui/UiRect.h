#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Node;

// A rectangle of the screen-space UI, placed in its parent's rectangle like a rect transform:
// the anchors pick a box in the parent (fractions of its size), sizeDelta grows that box, the
// pivot is the point of the own rectangle that sits at anchoredPosition from the anchor box's
// pivot point. The node's local position is kept at the pivot point in the parent's space, so
// the node's world position is in screen pixels; when code moves the node directly (tweens,
// SetWorldPosition), anchoredPosition follows the move. Re-parenting keeping the world placement
// keeps the rectangle's size as well (sizeDelta absorbs the new parent's anchor box).
class UiRect : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 a);
  void SetAnchorMax(glm::vec2 a);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 p);
  void SetSizeDelta(glm::vec2 s);
  void SetAnchoredPosition(glm::vec2 p);
  // Anchors, pivot, size and position in one go (builders).
  void Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
             glm::vec2 anchoredPosition);
  // Stretches over the whole parent with the given insets (left, bottom, right, top).
  void Stretch(const glm::vec4& insets = glm::vec4(0.0f));

  // The rectangle in the node's own space: (x, y, width, height), x and y the bottom-left corner.
  glm::vec4 rect() const;
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  glm::vec2 size() const { return size_; }
  // The bounding rectangle in world space (screen pixels for an overlay canvas).
  glm::vec4 WorldRect() const;
  glm::vec2 LocalToWorld(glm::vec2 local) const;
  glm::vec2 WorldToLocal(glm::vec2 world) const;
  // True when the world point lies inside the rectangle.
  bool Contains(glm::vec2 world) const;

  // Recomputes this rectangle from its parent's, then the subtree's (a layout pass).
  void Apply();
  void ApplyTree();

  // The rectangle of the node's nearest UiRect ancestor, or null.
  UiRect* ParentRect() const;

  void Awake() override;

 private:
  friend class Canvas;
  void SyncFromNode() const;
  void ApplySelf();
  // The anchor reference point and the size of this rectangle in the current parent.
  void Measure(glm::vec2& reference, glm::vec2& size) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 sizeDelta_{100.0f};  // re-parenting keeps the own size through it
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 size_{100.0f};
  // What the last layout wrote: the anchor reference point and the local position (x, y), in
  // the parent it was computed for.
  mutable glm::vec2 reference_{0.0f};
  mutable glm::vec2 applied_{0.0f};
  mutable Ref<Node> appliedParent_;
  bool placed_ = false;
  bool driven_ = false;  // the canvas sets this rectangle to the screen
};

}  // namespace engine
