/*
 * Walks a node tree and draws its enabled graphics through the canvas. DrawAll lays out the
 * canvases first, so the rectangles are current when DrawNode reads them. Alpha and clipping live
 * on the canvas as stacks, pushed before a node's graphics and children and popped after them,
 * while the grey flag travels down in the context copy.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/core/Node.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

void DrawNode(Node& node, Canvas2D& canvas, GraphicContext context) {
  if (!node.activeSelf() || node.pendingDestroy()) return;
  float alpha = 1.0f;
  // Several groups on one node multiply: 0.5 and 0.5 give 0.25.
  for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
    if (g->enabled()) alpha *= g->alpha;
  }
  // Leaves before anything is pushed, so the stacks stay balanced.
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
  for (size_t i = 0; i < node.childCount(); ++i) DrawNode(*node.child(i), canvas, context);
  if (clipped) canvas.PopClip();
  if (pushAlpha) canvas.PopAlpha();
}

}  // namespace

void UiRenderer::DrawTree(Node& root, Canvas2D& canvas) { DrawNode(root, canvas, {}); }

void UiRenderer::DrawAll(Canvas2D& canvas) {
  Canvas::LayoutAll();
  for (Canvas* c : Canvas::ActiveCanvases()) DrawTree(c->node(), canvas);
}

}  // namespace engine
