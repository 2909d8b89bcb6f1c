/*
 * Turns the primary pointer's state into events on UI nodes. EarlyUpdate lays out the canvases,
 * then calls Press, Move, Release or Scroll. Each casts a ray for the front hit, climbs from it to
 * the nearest ancestor that takes the event, and sends it to that node's components. Press fixes
 * the targets for up, click and drag, and these stay in force until Release, wherever the pointer
 * goes meanwhile. Nodes kept between events are held as Refs, because a handler may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"

namespace engine {

namespace {

// Drop is the fallback, so a handler interface added without a line here would be announced to
// selective handlers as a drop.
template <class H>
constexpr PointerEventKind KindOf() {
  if constexpr (std::is_same_v<H, IPointerDownHandler>) return PointerEventKind::Down;
  if constexpr (std::is_same_v<H, IPointerUpHandler>) return PointerEventKind::Up;
  if constexpr (std::is_same_v<H, IPointerClickHandler>) return PointerEventKind::Click;
  if constexpr (std::is_same_v<H, IBeginDragHandler>) return PointerEventKind::BeginDrag;
  if constexpr (std::is_same_v<H, IDragHandler>) return PointerEventKind::Drag;
  if constexpr (std::is_same_v<H, IEndDragHandler>) return PointerEventKind::EndDrag;
  if constexpr (std::is_same_v<H, IScrollHandler>) return PointerEventKind::Scroll;
  return PointerEventKind::Drop;
}

// A component that implements ISelectiveHandler can refuse single kinds of event. FindHandler then
// goes on to the other components and the ancestors, as if the interface were not there.
template <class H>
bool Takes(Component& c) {
  if (!c.isActiveAndEnabled() || !ComponentCast<H>(&c)) return false;
  auto* selective = ComponentCast<ISelectiveHandler>(&c);
  return !selective || selective->TakesPointerEvent(KindOf<H>());
}

// The node, from start up through its ancestors, that has a component taking the event.
template <class H>
Node* FindHandler(Node* start) {
  for (Node* n = start; n; n = n->parent()) {
    for (const auto& c : n->components()) {
      if (Takes<H>(*c)) return n;
    }
  }
  return nullptr;
}

// Sends the event to every component of the node that takes it; handlers may destroy nodes.
template <class H, class F>
void Execute(Node* node, F&& send) {
  if (!node) return;
  // The targets are gathered before the first send, since a handler may change the node's
  // component list. Each is looked up again through its Ref, and one that was destroyed or
  // disabled by an earlier handler is skipped.
  std::vector<Ref<Component>> targets;
  for (const auto& c : node->components()) {
    if (Takes<H>(*c)) targets.emplace_back(c.get());
  }
  for (auto& ref : targets) {
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) send(*dynamic_cast<H*>(c));
  }
}

// Walks a subtree in the order parent, then children, so a larger depth lies further in front. The
// counter is shared by all canvases of one ray cast and also grows for graphics that are not hit.
void Collect(Node& node, glm::vec2 point, int& depth, std::vector<UiHit>& hits) {
  if (!node.activeSelf() || node.pendingDestroy()) return;
  // One pass over the node's components: groups that let rays through, masks that clip, graphics.
  const UiRect* rect = nullptr;
  bool masked = false;
  bool graphics = false;
  for (const auto& component : node.components()) {
    Component* c = component.get();
    if (auto* r = ComponentCast<UiRect>(c)) {
      rect = r;
    } else if (auto* g = ComponentCast<CanvasGroup>(c)) {
      // The return drops the whole subtree, not just this node, so a group further down cannot
      // turn blocking on again.
      if (g->enabled() && !g->blocksRaycasts) return;
    } else if (auto* m = ComponentCast<RectMask>(c)) {
      masked = masked || m->enabled();
    } else {
      graphics = graphics || ComponentCast<Graphic>(c);
    }
  }
  // Tested after the loop because the rectangle may come later in the component list than the
  // mask. A point outside the mask rules out the children too.
  if (masked && rect && !rect->Contains(point)) return;
  for (const auto& component : node.components()) {
    if (!graphics) break;
    if (auto* g = ComponentCast<Graphic>(component.get())) {
      ++depth;
      if (g->enabled() && g->raycastTarget && g->HitTest(point)) hits.push_back({&node, depth});
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) Collect(*node.child(i), point, depth, hits);
}

}  // namespace

EventSystem* EventSystem::current() {
  Runtime* rt = Runtime::TryGet();
  return rt ? rt->GetService<EventSystem>() : nullptr;
}

// Collect gives hits back to front, so they are reversed. Hits from the raycasters follow with
// depths of zero or less: after two UI hits the first one gets -2 and the next -3, which keeps the
// depths falling through the list.
std::vector<UiHit> EventSystem::RaycastAll(glm::vec2 pixel) const {
  std::vector<UiHit> hits;
  int depth = 0;
  for (Canvas* canvas : Canvas::ActiveCanvases()) Collect(canvas->node(), pixel, depth, hits);
  std::reverse(hits.begin(), hits.end());
  for (const Raycaster& raycaster : raycasters_) {
    std::vector<UiHit> more;
    raycaster(pixel, more);
    for (UiHit& hit : more) {
      if (hit.node && hit.node->activeInHierarchy()) hits.push_back({hit.node, -static_cast<int>(hits.size())});
    }
  }
  return hits;
}

float EventSystem::DragThreshold() const {
  const Screen& s = runtime_.screen();
  // The shorter side sets the scale: with the default of 10, a 1080 by 1920 screen gives 1.5 and a
  // threshold of 15 pixels, while a 480 pixel side still gives 10.
  const float density = static_cast<float>(std::min(s.width(), s.height())) / 720.0f;
  return pixelDragThreshold * std::max(1.0f, density);
}

void EventSystem::BeforeFrame() {
  // The renderer may be installed after this service; join its overlay once it is there.
  if (drawing_) return;
  // Tried again each frame until a renderer exists; drawing_ then keeps the passes from being
  // added twice.
  if (Renderer* renderer = runtime_.GetService<Renderer>()) {
    renderer->AddOverlayPass([](Canvas2D& canvas) { UiRenderer::DrawAll(canvas); });
    renderer->SetOpaqueOverlay([](std::vector<glm::vec4>& rects) { UiRenderer::OpaqueRects(rects); });
    drawing_ = true;
  }
}

void EventSystem::EarlyUpdate() {
  // Hit tests use the rectangles, so the layout has to be current before any ray is cast.
  Canvas::LayoutAll();
  const Input& input = runtime_.input();
  const glm::vec2 position = input.pointerPosition();
  if (input.pointerDown()) {
    Press(position);
  } else if (pressed_) {
    Move(position);
  }
  // Not an else branch: when down and up are both reported in one frame, Press has just set
  // pressed_ and the tap is still completed here.
  if (input.pointerUp() && pressed_) Release(position);
  if (input.scrollDelta() != glm::vec2(0.0f)) Scroll(position, input.scrollDelta());
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 notches) {
  const std::vector<UiHit> hits = RaycastAll(position);
  // A separate event object, so that turning the wheel during a press leaves the state in data_
  // alone.
  PointerEventData event;
  event.position = position;
  event.scrollDelta = notches;
  event.pointerCurrentRaycast = hits.empty() ? UiHit{} : hits.front();
  event.pointerEnter = event.pointerCurrentRaycast.node;
  Node* target = FindHandler<IScrollHandler>(event.pointerCurrentRaycast.node);
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(event); });
}

void EventSystem::LateUpdate() { Canvas::LayoutAll(); }

void EventSystem::Track(glm::vec2 position) {
  const std::vector<UiHit> hits = RaycastAll(position);
  data_.pointerCurrentRaycast = hits.empty() ? UiHit{} : hits.front();
  data_.pointerEnter = data_.pointerCurrentRaycast.node;
  // The delta needs the old position, so it is taken before that is overwritten.
  data_.delta = position - data_.position;
  data_.position = position;
}

void EventSystem::Press(glm::vec2 position) {
  data_ = PointerEventData{};
  // Set before Track so that the delta of a new press is zero.
  data_.position = position;
  Track(position);
  data_.pressPosition = position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  data_.eligibleForClick = true;
  pressed_ = true;

  Node* top = data_.pointerCurrentRaycast.node;
  Node* down = FindHandler<IPointerDownHandler>(top);
  // The click and up targets are looked up before OnPointerDown is sent, so they reflect the tree
  // as it was when the press landed.
  clickTarget_ = FindHandler<IPointerClickHandler>(top);
  upTarget_ = FindHandler<IPointerUpHandler>(top);
  data_.pointerPress = down ? down : clickTarget_.get();
  data_.pointerDrag = FindHandler<IDragHandler>(top);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(glm::vec2 position) {
  // Compared before Track, which stores the new position.
  const bool moved = position != data_.position;
  Track(position);
  // The distance is measured from the press point, not from the last frame, so slow movement adds
  // up to a drag too.
  if (!data_.dragging && data_.pointerDrag && glm::length(position - data_.pressPosition) >= DragThreshold()) {
    data_.dragging = true;
    // Once a drag has begun the press can no longer click, even if the pointer returns to where it
    // started.
    data_.eligibleForClick = false;
    Node* drag = data_.pointerDrag.get();
    // The press loses the pointer to the drag: release it now (a button stops looking pressed).
    if (Node* up = upTarget_.get(); up && up != drag) {
      Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      upTarget_.Reset();
    }
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // The first drag event follows in the same frame. The target is read again from its Ref
    // because OnBeginDrag may have destroyed it.
    Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    return;
  }
  if (data_.dragging && moved) {
    Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
  }
}

void EventSystem::Release(glm::vec2 position) {
  Track(position);
  // Handlers may destroy nodes, the one under the pointer too.
  const Ref<Node> over(data_.pointerCurrentRaycast.node);
  Execute<IPointerUpHandler>(upTarget_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  Node* click = FindHandler<IPointerClickHandler>(over.get());
  // A click needs the node found now to be the one found at the press. Pressing a button's label
  // and releasing on its icon counts, as both lead up to the same button.
  if (data_.eligibleForClick && click && click == clickTarget_.get()) {
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  if (data_.dragging) {
    // The drop is sent before the end of the drag, so the drop target acts while the dragged node
    // has not yet been told to finish.
    Execute<IDropHandler>(FindHandler<IDropHandler>(over.get()), [&](IDropHandler& h) { h.OnDrop(data_); });
    Execute<IEndDragHandler>(data_.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  // With pressed_ cleared, Move and Release stay idle until the next Press.
  pressed_ = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  upTarget_.Reset();
  clickTarget_.Reset();
  data_.pointerPress.Reset();
  data_.pointerDrag.Reset();
}

}  // namespace engine
