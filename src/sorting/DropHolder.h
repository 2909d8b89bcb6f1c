#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Scripts::Game::Sorting {

// The surface behind the containers: a release that misses every container lands here and
// sends the carried run home.
class DropHolder : public engine::Component, public engine::IDropHandler {
 public:
  void OnDrop(engine::PointerEventData& event) override;
};

}  // namespace Scripts::Game::Sorting
