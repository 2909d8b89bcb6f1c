#pragma once

#include <memory>

#include "platform/backend/SdlBackend.h"

namespace engine {

// The browser page's backend: SDL's emscripten driver turns the canvas's mouse, touch and size
// events into the same events as on the desktop (the first finger is the primary pointer, a
// second one a touch), so the event handling is the desktop's. The browser paces the frames
// (one per animation frame) and shows each one when the frame's callback returns, so the end of
// a frame only writes the storage through when a save changed it. After the first frame the
// page is told that the game is on screen.
class PageBackend : public SdlBackend {
 public:
  // `paced` is the desktop's; the browser paces the page's frames either way.
  PageBackend(std::shared_ptr<GlWindow> window, bool paced) : SdlBackend(std::move(window), paced) {}

  ~PageBackend() override;

  void EndFrame(Runtime& runtime) override;
  // The page is being hidden or left (another tab, the home screen, a reload): the game pauses
  // now, as a phone app does when it goes to the background, and what that saves is written
  // through at once. The browser runs no frame after this (SDL's own event for it would wait
  // for one), so this is the last chance to keep the player's settings.
  static void PageHidden();

 private:
  bool shown_ = false;          // the first frame has been drawn and the page told
  Runtime* runtime_ = nullptr;  // known from the first frame on
};

}  // namespace engine
