/*
 * Translates SDL events into queued input and application calls on the runtime, and ends each
 * frame by swapping and, if paced, sleeping. PollEvents refreshes the screen size first, then
 * drains the queue through Handle, which passes window and finger events to their own handlers.
 * The mouse and finger paths share mouseHeld_ and fingerPrimary_, so whichever presses first keeps
 * the primary pointer until it lets go. EndFrame holds a running deadline in nextFrame_, measured
 * on the same clock as Now.
 */
#include "platform/backend/SdlBackend.h"

#include <algorithm>
#include <thread>

#include "platform/core/Runtime.h"
#include "platform/render/GlWindow.h"

namespace engine {

namespace {
constexpr int kDefaultFrameRate = 60;
}

void SdlBackend::SetInputHints() {
  // Without these two hints SDL also synthesizes mouse events from touches and touches from the
  // mouse, and one press could arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlBackend::SdlBackend(std::shared_ptr<GlWindow> window, bool paced) : window_(std::move(window)), paced_(paced) {
  windowId_ = SDL_GetWindowID(window_->window());
  nextFrame_ = Now();
}

double SdlBackend::Now() const {
  // Seconds from an arbitrary start, so only differences between two readings mean anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

glm::vec2 SdlBackend::FromWindow(int x, int y) const {
  // The floor of 1 avoids a division by zero when the window reports no size. In an 800x600 window
  // with a 1600x1200 drawable the scale is 2, so a click at (100, 50) becomes (200, 1100).
  const glm::vec2 window = glm::max(glm::vec2(window_->WindowSize()), glm::vec2(1.0f));
  const glm::vec2 drawable(window_->DrawableSize());
  const glm::vec2 scale = drawable / window;
  return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlBackend::FromTouch(float x, float y) const {
  const glm::vec2 drawable(window_->DrawableSize());
  // SDL gives finger positions as fractions of the window with y down, so no window size is needed
  // here.
  return {x * drawable.x, (1.0f - y) * drawable.y};
}

void SdlBackend::UpdateScreenSize(Runtime& runtime) {
  const glm::ivec2 size = window_->DrawableSize();
  // A zero size is skipped, and the screen keeps its last usable one.
  if (size.x > 0 && size.y > 0) runtime.screen().SetSize(size.x, size.y);
}

void SdlBackend::PollEvents(Runtime& runtime) {
  UpdateScreenSize(runtime);
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, runtime);
}

void SdlBackend::SetPaused(bool paused, Runtime& runtime) {
  // Hiding and minimizing can both report the same change; the runtime hears of it once.
  if (paused == paused_) return;
  paused_ = paused;
  runtime.Pause(paused);
}

void SdlBackend::Handle(const SDL_Event& event, Runtime& runtime) {
  Input& input = runtime.input();
  switch (event.type) {
    case SDL_QUIT:
      runtime.RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, runtime);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, runtime);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == windowId_) HandleWindow(event.window, runtime);
      break;
    case SDL_MOUSEMOTION:
      // While a finger owns the primary pointer, mouse motion must not drag it away.
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerPrimary_) break;
      input.QueuePointerMove(FromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerPrimary_) break;
      mouseHeld_ = true;
      input.QueuePointerDown(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Checks mouseHeld_ so that a release counts only if its press was accepted; a press ignored
      // during a finger's hold leaves no stray release.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      mouseHeld_ = false;
      input.QueuePointerUp(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.QueueScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger, runtime);
      break;
    case SDL_KEYDOWN:
      // A held key counts as one press, which also keeps F11 from toggling fullscreen repeatedly.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) window_->SetFullscreen(!window_->fullscreen());
      input.QueueKey(SDL_GetKeyName(event.key.keysym.sym));
      break;
    default:
      break;
  }
}

void SdlBackend::HandleWindow(const SDL_WindowEvent& event, Runtime& runtime) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      runtime.Focus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      runtime.Focus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetPaused(true, runtime);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(false, runtime);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreenSize(runtime);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      runtime.RequestQuit();
      break;
    default:
      break;
  }
}

void SdlBackend::HandleFinger(const SDL_TouchFingerEvent& event, Runtime& runtime) {
  Input& input = runtime.input();
  const glm::vec2 position = FromTouch(event.x, event.y);
  // The flag is tested along with the id because primaryFinger_ keeps its old value after the
  // finger lifts.
  const bool primary = fingerPrimary_ && event.fingerId == primaryFinger_;
  // A finger becomes primary only when no other touch is down. If the primary lifts while a second
  // finger stays, a new finger is queued as a touch until the map is empty.
  if (event.type == SDL_FINGERDOWN && !fingerPrimary_ && !mouseHeld_ && touchIds_.empty()) {
    fingerPrimary_ = true;
    primaryFinger_ = event.fingerId;
    input.QueuePointerDown(position);
    return;
  }
  if (primary) {
    if (event.type == SDL_FINGERUP) {
      fingerPrimary_ = false;
      input.QueuePointerUp(position);
    } else {
      input.QueuePointerMove(position);
    }
    return;
  }
  if (event.type == SDL_FINGERDOWN) {
    // Ids count up from 1 and are not reused, so a later touch is not mistaken for an earlier one
    // even if SDL repeats a finger id.
    const int id = nextTouchId_++;
    touchIds_[event.fingerId] = id;
    input.QueueTouch(id, TouchPhase::Began, position);
    return;
  }
  auto it = touchIds_.find(event.fingerId);
  // Motion or release of a finger whose press was not recorded is dropped.
  if (it == touchIds_.end()) return;
  const bool up = event.type == SDL_FINGERUP;
  input.QueueTouch(it->second, up ? TouchPhase::Ended : TouchPhase::Moved, position);
  if (up) touchIds_.erase(it);
}

// SDL offers one screen-saver switch, not a time: "never sleep" (-1) turns the screen saver off,
// any time in seconds (or the system's own setting, -2) leaves sleeping to the system.
void SdlBackend::ApplySleepTimeout(Runtime& runtime) {
  const int timeout = runtime.screen().sleepTimeout();
  // The stored value starts at -2, so a runtime still on that setting causes no SDL call at all.
  if (timeout == appliedSleepTimeout_) return;
  appliedSleepTimeout_ = timeout;
  if (timeout == -1) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlBackend::EndFrame(Runtime& runtime) {
  ApplySleepTimeout(runtime);
  window_->Swap();
  if (!paced_) return;
  // Vsync paces the frames where the driver offers it; otherwise (or when it runs faster than
  // the target) wait out the rest of the frame.
  const int fps = runtime.time().targetFrameRate() > 0 ? runtime.time().targetFrameRate() : kDefaultFrameRate;
  const double period = 1.0 / fps;
  const double now = Now();
  // At 60 fps the period is about 16.7 ms. With a deadline of 10.000 and now 10.010, the next is
  // 10.0167 and the wait 6.7 ms. After a stall until 10.500 the deadline becomes 10.483, so this
  // frame does not wait and the next one aims at 10.500.
  nextFrame_ = std::max(nextFrame_ + period, now - period);  // never bank more than a frame of lag
  const double wait = nextFrame_ - now;
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
