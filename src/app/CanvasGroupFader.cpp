/*
 * Runs each fade as a routine that moves the group's alpha a step per frame, then writes the exact
 * end value and sets input to match.
 */
#include "app/CanvasGroupFader.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

void CanvasGroupFader::Start() {
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void CanvasGroupFader::FadeIn() { StartRoutine(FadeCanvasGroup(0.0f, 1.0f)); }

void CanvasGroupFader::FadeOut() { StartRoutine(FadeCanvasGroup(1.0f, 0.0f)); }

engine::Routine CanvasGroupFader::FadeCanvasGroup(float startAlpha, float endAlpha) {
  float elapsed = 0.0f;
  // With fadeDuration 2 and 0.5 seconds elapsed, a fade in has t = 0.25 and alpha 0.25. A duration
  // of 0 skips the loop, and so the division, leaving just the end state.
  while (elapsed < fadeDuration) {
    elapsed += engine::Runtime::Get().time().deltaTime();
    const float t = std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
    if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = startAlpha + (endAlpha - startAlpha) * t;
    co_await engine::NextFrame();
  }
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = endAlpha;
    group->interactable = endAlpha > 0.9f;
    group->blocksRaycasts = endAlpha > 0.9f;
  }
}
