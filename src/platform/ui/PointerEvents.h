#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

// Raises the pointer events on its node as Events, so that a scene description can bind plain
// functions to a control's press, release, click or drag. It takes only the events that have
// listeners: a node that listens to clicks alone still lets its scroll view take the drags.
class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public ISelectiveHandler {
 public:
  Event<PointerEventData&> onPointerDown;
  Event<PointerEventData&> onPointerUp;
  Event<PointerEventData&> onPointerClick;
  Event<PointerEventData&> onBeginDrag;
  Event<PointerEventData&> onDrag;
  Event<PointerEventData&> onEndDrag;
  Event<PointerEventData&> onDrop;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
  void OnDrop(PointerEventData& e) override { onDrop.Invoke(e); }

  bool TakesPointerEvent(PointerEventKind kind) const override;
};

}  // namespace engine
