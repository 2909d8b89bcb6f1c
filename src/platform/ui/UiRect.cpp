/*
 * Turns anchors, pivot, size delta and anchored position into a size and a node position, and
 * reads the position back when other code has moved the node. The setters for anchors, pivot and
 * size delta first take in such a move, then change their field and lay out the subtree. Layout
 * runs from parent to child, because a rectangle is measured in its parent's current one. While
 * placed_ is false, the node's position is not read back.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutController.h"

namespace engine {

void UiRect::Awake() { ApplySelf(); }

UiRect* UiRect::ParentRect() const {
  Node* parent = node().parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

// Without a rectangle on the direct parent the anchor box is empty, so the size is just
// sizeDelta_, never below zero. In a centred 200 x 100 parent, anchors 0 to 1 with sizeDelta_
// (-20, -10) give size (180, 90) and, at pivot 0.5, reference (0, 0).
void UiRect::Measure(glm::vec2& reference, glm::vec2& size) const {
  const UiRect* parent = ParentRect();
  const glm::vec4 p = parent ? parent->rect() : glm::vec4(0.0f);
  const glm::vec2 origin(p.x, p.y), extent(p.z, p.w);
  const glm::vec2 lo = origin + anchorMin_ * extent;
  const glm::vec2 hi = origin + anchorMax_ * extent;
  size = glm::max(hi - lo + sizeDelta_, glm::vec2(0.0f));
  reference = lo + (hi - lo) * pivot_;
}

void UiRect::SyncFromNode() const {
  if (!placed_ || driven_) return;
  const glm::vec2 local(node().localPosition());
  if (appliedParent_.get() != node().parent()) {
    // Re-parented (keeping the world placement): measure from the new parent's anchors and keep
    // the own size, so a rectangle stretched over its old parent does not grow to fill the new one.
    glm::vec2 box;
    // With a zero delta Measure returns the bare anchor box. A 100 wide rectangle stretched in a
    // new 300 wide parent then gets delta -200, which measures as 100 again.
    sizeDelta_ = glm::vec2(0.0f);
    Measure(reference_, box);
    sizeDelta_ = size_ - box;
    appliedParent_ = node().parent();
    applied_ = local;
    anchoredPosition_ = local - reference_;
  } else if (local != applied_) {
    anchoredPosition_ = local - reference_;
  }
}

glm::vec2 UiRect::anchoredPosition() const {
  SyncFromNode();
  return anchoredPosition_;
}

void UiRect::SetAnchorMin(glm::vec2 a) {
  // Must precede the change: a pending re-parent measured with the new anchors would adjust
  // sizeDelta_ to cancel their effect on the size.
  SyncFromNode();
  anchorMin_ = a;
  ApplyTree();
}

void UiRect::SetAnchorMax(glm::vec2 a) {
  SyncFromNode();
  anchorMax_ = a;
  ApplyTree();
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  SyncFromNode();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyTree();
}

void UiRect::SetPivot(glm::vec2 p) {
  SyncFromNode();
  pivot_ = p;
  ApplyTree();
}

void UiRect::SetSizeDelta(glm::vec2 s) {
  // Synced later, a pending re-parent would overwrite the new sizeDelta_.
  SyncFromNode();
  sizeDelta_ = s;
  ApplyTree();
}

void UiRect::SetAnchoredPosition(glm::vec2 p) {
  anchoredPosition_ = p;
  placed_ = false;  // the node's current position no longer counts as a move
  ApplySelf();
}

void UiRect::Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                   glm::vec2 anchoredPosition) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  placed_ = false;
  ApplyTree();
}

void UiRect::Stretch(const glm::vec4& insets) {
  // Offsets (left, bottom) and (-right, -top) from the parent's corners, pivot kept.
  const glm::vec2 offsetMin(insets.x, insets.y);
  const glm::vec2 offsetMax(-insets.z, -insets.w);
  // Insets (10, 20, 30, 40) at pivot 0.5 give sizeDelta (-40, -60) and anchoredPosition (-10,
  // -10).
  Place({0.0f, 0.0f}, {1.0f, 1.0f}, pivot_, offsetMax - offsetMin, offsetMin + (offsetMax - offsetMin) * pivot_);
}

glm::vec4 UiRect::rect() const { return {-pivot_ * size_, size_}; }

glm::vec2 UiRect::LocalToWorld(glm::vec2 local) const {
  return glm::vec2(node().TransformPoint(glm::vec3(local, 0.0f)));
}

glm::vec2 UiRect::WorldToLocal(glm::vec2 world) const {
  return glm::vec2(node().InverseTransformPoint(glm::vec3(world, node().worldPosition().z)));
}

glm::vec4 UiRect::WorldRect() const {
  const glm::vec4 r = rect();
  const glm::mat4 m = node().WorldMatrix();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the right side, bit 1 the top. All four corners are needed because the node
    // may be rotated.
    const glm::vec2 corner(r.x + ((i & 1) ? r.z : 0.0f), r.y + ((i & 2) ? r.w : 0.0f));
    const glm::vec2 w(m * glm::vec4(corner, 0.0f, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {lo, hi - lo};
}

bool UiRect::Contains(glm::vec2 world) const {
  // Testing in local space keeps a rotated rectangle exact, where WorldRect would give its larger
  // bounding box.
  const glm::vec2 p = WorldToLocal(world);
  const glm::vec4 r = rect();
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

void UiRect::ApplySelf() {
  if (driven_) return;
  // Has to run before Measure replaces reference_, the point from which a direct move of the node
  // is measured.
  SyncFromNode();
  Measure(reference_, size_);
  appliedParent_ = node().parent();
  const glm::vec2 local = reference_ + anchoredPosition_;
  const glm::vec3& current = node().localPosition();
  if (glm::vec2(current) != local) node().SetLocalPosition({local, current.z});
  applied_ = local;
  placed_ = true;
}

void UiRect::Apply() { ApplySelf(); }

namespace {

void ApplyChildren(Node& node) {
  for (const auto& component : node.components()) {
    // Controllers go first, so the children are computed from what they set.
    auto* controller = ComponentCast<LayoutController>(component.get());
    if (controller && component->enabled()) controller->LayoutChildren();
  }
  for (size_t i = 0; i < node.childCount(); ++i) {
    Node& child = *node.child(i);
    // A rect is the first component of a UI node; look there before searching the rest.
    const auto& components = child.components();
    UiRect* r = components.empty() ? nullptr : ComponentCast<UiRect>(components.front().get());
    if (!r) r = child.GetComponent<UiRect>();
    if (r) {
      r->ApplyTree();
    } else {
      ApplyChildren(child);
    }
  }
}

}  // namespace

void UiRect::ApplyTree() {
  ApplySelf();
  ApplyChildren(node());
}

}  // namespace engine
