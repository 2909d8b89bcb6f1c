#include "platform/ui/PointerEvents.h"

namespace engine {

bool PointerEvents::TakesPointerEvent(PointerEventKind kind) const {
  switch (kind) {
    case PointerEventKind::Down:
      return onPointerDown.ListenerCount() > 0;
    case PointerEventKind::Up:
      return onPointerUp.ListenerCount() > 0;
    case PointerEventKind::Click:
      return onPointerClick.ListenerCount() > 0;
    case PointerEventKind::BeginDrag:
    case PointerEventKind::Drag:
    case PointerEventKind::EndDrag:
      // A drag belongs to one node from its start to its end.
      return onBeginDrag.ListenerCount() + onDrag.ListenerCount() + onEndDrag.ListenerCount() > 0;
    case PointerEventKind::Drop:
      return onDrop.ListenerCount() > 0;
    case PointerEventKind::Scroll:
      return false;  // not one of its events: the wheel goes on to a scroll view above
  }
  return false;
}

}  // namespace engine
