#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Scroll };

// A handler that takes only some of the events its interfaces allow (for example only those
// that have listeners), so that it does not capture the others from its ancestors.
class ISelectiveHandler {
 public:
  virtual ~ISelectiveHandler() = default;
  virtual bool TakesPointerEvent(PointerEventKind kind) const = 0;
};

// The pointer events of the UI. A component implements the interfaces of the events it takes;
// the event system sends each event to the nearest node, from the hit node up through its
// ancestors, that has an enabled component taking that event, and to every such component there.

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& event) = 0;
};

// The wheel turned while the pointer is over the node (event.scrollDelta, in notches).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
