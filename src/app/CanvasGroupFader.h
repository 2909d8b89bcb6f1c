#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class CanvasGroup;
}

// Fades a canvas group in and out over fadeDuration seconds of game time. The group starts
// hidden, and takes the pointer only once a fade has raised it.
class CanvasGroupFader : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float fadeDuration = 1.0f;

  void FadeIn();
  void FadeOut();

  void Start() override;

 private:
  // A new fade runs beside a running one; the later-started one writes last each frame.
  engine::Routine FadeCanvasGroup(float startAlpha, float endAlpha);
};
