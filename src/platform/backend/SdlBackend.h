#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>

#include "platform/backend/Backend.h"

namespace engine {

class GlWindow;

// The desktop (and phone) backend: the SDL window's events become the runtime's input and
// application events, and each frame is shown with vsync or paced to the target frame rate.
// The mouse's left button and the first finger drive the one primary pointer (never both for
// one press); further fingers are touches. Positions are drawable pixels, y up.
class SdlBackend : public Backend {
 public:
  // `paced`: frames wait for vsync or the target frame rate; otherwise they follow each other at once.
  explicit SdlBackend(std::shared_ptr<GlWindow> window, bool paced = true);

  void PollEvents(Runtime& runtime) override;
  void EndFrame(Runtime& runtime) override;
  double Now() const override;

  // Sets the SDL hints that keep mouse and touch events apart; call before SDL's video starts.
  static void SetInputHints();

 protected:
  void ApplySleepTimeout(Runtime& runtime);
  void SetPaused(bool paused, Runtime& runtime);

 private:
  void Handle(const SDL_Event& event, Runtime& runtime);
  void HandleWindow(const SDL_WindowEvent& event, Runtime& runtime);
  void HandleFinger(const SDL_TouchFingerEvent& event, Runtime& runtime);
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float x, float y) const;
  void UpdateScreenSize(Runtime& runtime);

  std::shared_ptr<GlWindow> window_;
  uint32_t windowId_ = 0;
  bool mouseHeld_ = false;
  bool fingerPrimary_ = false;
  SDL_FingerID primaryFinger_ = 0;
  std::map<SDL_FingerID, int> touchIds_;  // further fingers -> Input touch ids
  int nextTouchId_ = 1;
  bool paused_ = false;
  bool paced_ = true;
  double nextFrame_ = 0.0;
  int appliedSleepTimeout_ = -2;  // the system's own screen-saver setting
};

}  // namespace engine
