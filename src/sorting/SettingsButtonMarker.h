#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
}

namespace Scripts::Game::Sorting::UI {

// Marks the sorting screen's settings button, so that the level manager can lock it during the
// level end. Its click belongs to the settings window.
class SettingsButtonMarker : public Singleton<SettingsButtonMarker> {
 public:
  engine::Ref<engine::Button> button;  // designer-set

  engine::Button* Button() const { return button.get(); }
};

}  // namespace Scripts::Game::Sorting::UI
