#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
}

namespace Scripts::UI::LevelProgression {

// A button that opens the level map.
class ShowLevelProgressionViewButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // designer-set

  void Awake() override;
};

}  // namespace Scripts::UI::LevelProgression
