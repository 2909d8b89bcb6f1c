/*
 * Fits each root canvas to the screen and starts the layout of its tree. Refresh computes the
 * scale, gives the rectangle the screen size divided by it, puts the scale on the node and then
 * applies the tree, which needs those values in place. LayoutAll does this for the canvases that
 * ActiveCanvases returns.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRect.h"

namespace engine {

void Canvas::Awake() { Refresh(); }

UiRect& Canvas::EnsureRect() {
  if (!rect_) {
    rect_ = node().GetComponent<UiRect>();
    if (!rect_) rect_ = &node().AddComponent<UiRect>();
    rect_->driven_ = true;
  }
  return *rect_;
}

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const Screen& screen = node().scene().runtime().screen();
  // With a 1000x500 reference on a 2000x800 screen the ratios are 2 and 1.6, so the scale is 1.6
  // and the canvas measures 1250x500 units.
  if (scaleMode == ScaleMode::Shrink)
    return std::min(static_cast<float>(screen.width()) / referenceResolution.x,
                    static_cast<float>(screen.height()) / referenceResolution.y);
  // Blend in log space, so halfway between width and height matching is a geometric mean.
  const float w = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With ratios of 2 for width and 1 for height, w is 1 and h is 0; t = 0.5 gives exp2(0.5), about
  // 1.41.
  return std::exp2(w + (h - w) * t);
}

void Canvas::Refresh() {
  EnsureRect();
  const Screen& screen = node().scene().runtime().screen();
  const float scale = scaleFactor();
  const glm::vec2 pixels(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  rect_->anchorMin_ = rect_->anchorMax_ = rect_->pivot_ = glm::vec2(0.0f);
  rect_->anchoredPosition_ = glm::vec2(0.0f);
  rect_->size_ = rect_->sizeDelta_ = pixels / scale;
  // The setters are called only on a real change, since Refresh runs repeatedly with mostly equal
  // values.
  if (node().localScale() != glm::vec3(scale, scale, 1.0f)) node().SetLocalScale({scale, scale, 1.0f});
  // Under a parent, a local zero would still carry the parent's offset, so the world position is
  // set instead.
  if (node().parent()) {
    if (node().worldPosition() != glm::vec3(0.0f)) node().SetWorldPosition(glm::vec3(0.0f));
  } else if (node().localPosition() != glm::vec3(0.0f)) {
    node().SetLocalPosition(glm::vec3(0.0f));
  }
  rect_->ApplyTree();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  Runtime* rt = Runtime::TryGet();
  if (!rt) return {};
  // The scene's list of canvases, not a search: its 3D figures hold far more nodes than the UI.
  std::vector<Canvas*> canvases;
  for (Canvas* c : rt->scene().AllOfType<Canvas>()) {
    // A canvas nested in another canvas belongs to the outer one's tree.
    Node* parent = c->node().parent();
    if (c->isActiveAndEnabled() && !(parent && parent->GetComponentInParent<Canvas>())) canvases.push_back(c);
  }
  // The stable sort keeps canvases with equal sortOrder in the scene's list order, so drawing and
  // hit order do not flicker between frames.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void Canvas::LayoutAll() {
  for (Canvas* c : ActiveCanvases()) c->Refresh();
}

}  // namespace engine
