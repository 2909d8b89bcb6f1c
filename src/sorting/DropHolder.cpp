/*
 * Passes a release over this surface on to the event's subscribers, without the pointer's details.
 */
#include "sorting/DropHolder.h"

namespace Scripts::Game::Sorting {

void DropHolder::OnDrop(engine::PointerEventData& /*event*/) { _onDropped.Invoke(); }

}  // namespace Scripts::Game::Sorting
