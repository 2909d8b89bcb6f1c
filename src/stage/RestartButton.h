#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class UiImage;
}

// The stage's restart button: its image fills with the progress of the bar; a press clears
// the stage.
class RestartButton : public engine::Component {
 public:
  engine::Ref<engine::UiImage> _playingProgress;  // designer-set

  void UpdatePlayingProgress();
  void Restart();

  void Update() override { UpdatePlayingProgress(); }
};
