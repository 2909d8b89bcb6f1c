#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace Scripts::Game::Sorting {

// The surface behind the containers: a release that misses every container lands here and
// sends the carried run home.
class DropHolder : public engine::Component, public engine::IDropHandler {
 public:
  // Raised on every release over the surface, for the level manager.
  engine::Event<>& OnDropped() { return _onDropped; }

  void OnDrop(engine::PointerEventData& event) override;

 private:
  engine::Event<> _onDropped;
};

}  // namespace Scripts::Game::Sorting
