#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
}

namespace Scripts::Game::Sorting::UI {

// The sorting screen's restart button: a click builds the current level again.
class RestartLevelButton : public Singleton<RestartLevelButton> {
 public:
  engine::Ref<engine::Button> button;  // designer-set

  engine::Button* Button() const { return button.get(); }
  void Awake() override;
};

}  // namespace Scripts::Game::Sorting::UI
