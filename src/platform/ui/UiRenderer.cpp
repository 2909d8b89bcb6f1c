/*
 * Walks the node tree of each active canvas, either to draw it or to collect the screen areas that
 * opaque images cover. Both walks skip inactive and dying nodes with their subtrees and narrow the
 * clip at enabled masks. Drawing keeps alpha and clip on the canvas's stacks, while collecting
 * passes the clip down as a value.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <optional>

#include "platform/core/Node.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

// The context is passed by value, so grey set here reaches the subtree but not the siblings.
void DrawNode(Node& node, Canvas2D& canvas, GraphicContext context) {
  if (!node.activeSelf() || node.pendingDestroy()) return;
  float alpha = 1.0f;
  for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
    if (g->enabled()) alpha *= g->alpha;
  }
  // Leaves before anything is pushed, so there is nothing to pop. Two groups of 0.5 on one node
  // multiply to 0.25.
  if (alpha <= 0.0f) return;
  for (ColorFilter* f : node.GetComponents<ColorFilter>()) {
    if (f->enabled()) context.grey = true;
  }
  const bool pushAlpha = alpha < 1.0f;
  if (pushAlpha) canvas.PushAlpha(alpha);
  bool clipped = false;
  if (RectMask* mask = node.GetComponent<RectMask>(); mask && mask->enabled()) {
    if (const UiRect* r = node.GetComponent<UiRect>()) {
      canvas.PushClip(r->WorldRect());
      clipped = true;
    }
  }
  for (Graphic* g : node.GetComponents<Graphic>()) {
    if (g->enabled()) g->Draw(canvas, context);
  }
  // Children come after the node's own graphics and inside its clip and alpha, so they appear in
  // front of it.
  for (size_t i = 0; i < node.childCount(); ++i) DrawNode(*node.child(i), canvas, context);
  if (clipped) canvas.PopClip();
  if (pushAlpha) canvas.PopAlpha();
}

// Intersection of two rectangles (x, y, w, h); empty ones have no width or height.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  // (0, 0, 100, 100) and (60, 80, 100, 100) meet in (60, 80, 40, 20). Disjoint rectangles would
  // give a negative size, hence the clamp to zero.
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// The same walk as DrawNode, collecting the rectangles of opaque images.
void CollectOpaque(Node& node, const std::optional<glm::vec4>& clip, std::vector<glm::vec4>& rects) {
  if (!node.activeSelf() || node.pendingDestroy()) return;
  for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
    if (g->enabled() && g->alpha < 1.0f) return;  // everything below blends
  }
  // No value means no mask above, which differs from an empty clip that hides everything.
  std::optional<glm::vec4> inner = clip;
  if (RectMask* mask = node.GetComponent<RectMask>(); mask && mask->enabled()) {
    if (const UiRect* r = node.GetComponent<UiRect>()) inner = clip ? Intersect(*clip, r->WorldRect()) : r->WorldRect();
  }
  std::vector<glm::vec4> covered;
  for (UiImage* image : node.GetComponents<UiImage>()) {
    if (!image->enabled()) continue;
    // OpaqueRects appends, so the previous image's bands must go first.
    covered.clear();
    image->OpaqueRects(covered);
    for (const glm::vec4& rect : covered) {
      const glm::vec4 shown = inner ? Intersect(*inner, rect) : rect;
      if (shown.z > 0.0f && shown.w > 0.0f) rects.push_back(shown);
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) CollectOpaque(*node.child(i), inner, rects);
}

}  // namespace

void UiRenderer::OpaqueRects(std::vector<glm::vec4>& rects) {
  // Layout precedes the walk because it reads world rectangles. Results are appended to rects,
  // which is not cleared.
  Canvas::LayoutAll();
  for (Canvas* c : Canvas::ActiveCanvases()) CollectOpaque(c->node(), std::nullopt, rects);
}

// Runs no layout pass itself, unlike DrawAll.
void UiRenderer::DrawTree(Node& root, Canvas2D& canvas) { DrawNode(root, canvas, {}); }

void UiRenderer::DrawAll(Canvas2D& canvas) {
  Canvas::LayoutAll();
  for (Canvas* c : Canvas::ActiveCanvases()) DrawTree(c->node(), canvas);
}

}  // namespace engine
