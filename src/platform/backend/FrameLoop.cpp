/*
 * Turns each call to Step into one frame: stop checks, window events, a quit signal if one came,
 * the choice of time step, the runtime's step, then the backend's end of frame. Time comes from a
 * constant step, from the uneven clock's next value, or from the backend's clock, and only the
 * last feeds the frame watch that Finish reports.
 */
#include "platform/backend/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/QuitSignals.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// "INT", "TERM": the signal's short name where the C library knows it.
std::string SignalName(int signal) {
#if defined(__GLIBC__)
  // Null for a number the library doesn't know, which then falls through to digits: 15 is logged
  // as SIGTERM here, as SIG15 otherwise.
  if (const char* name = sigabbrev_np(signal)) return name;
#endif
  return std::to_string(signal);
}
}  // namespace

FrameLoop::FrameLoop(Runtime& rt, Backend& backend, const Options& options)
    : rt_(rt),
      backend_(backend),
      options_(options),
      fixed_(options.fixedFps > 0),
      step_(fixed_ ? 1.0f / static_cast<float>(options.fixedFps) : 0.0f) {
  if (options.unevenClock) uneven_.emplace(*options.unevenClock);
  last_ = backend.Now();
  start_ = last_;
}

bool FrameLoop::Step() {
  // Tested before polling, so a limit of 0 runs no frame; a negative limit means none.
  if (options_.frames >= 0 && frame_ >= options_.frames) return false;
  backend_.PollEvents(rt_);
  if (const int signal = QuitSignals::Received(); signal != 0) {
    QuitSignals::Finished();
    rt_.log().Write("Quitting on SIG" + SignalName(signal));
    rt_.RequestQuit();
  }
  if (rt_.quitRequested()) return false;
  float dt = step_;
  double realtime = 0.0;
  if (fixed_ || uneven_) {
    if (uneven_) dt = uneven_->Next();
    fixedClock_ += dt;
    realtime = fixedClock_;
  } else {
    const double now = backend_.Now();
    // At frame_ 2 the time since last_ is the length of frame 1, so frame 0, with its start-up
    // work, is never judged.
    if (frame_ > 1) {
      const Renderer* renderer = Renderer::Get();
      watch_.Frame(rt_.log(), frame_ - 1, now - last_, renderer ? renderer->stats().lastFrameSeconds : -1.0);
    }
    // Only dt is capped: after a 3 s stall the game advances 0.1 s while realtime advances the
    // full 3 s.
    dt = std::min(static_cast<float>(now - last_), kMaxFrameDelta);
    last_ = now;
    realtime = now - start_;
  }
  const auto frameStart = std::chrono::steady_clock::now();
  rt_.Step(dt, realtime);
  backend_.EndFrame(rt_);
  if (frame_ == 0) {
    const auto took = std::chrono::round<std::chrono::milliseconds>(std::chrono::steady_clock::now() - frameStart);
    rt_.log().Write("Start-up: the first frame took " + std::to_string(took.count()) + " ms");
  }
  ++frame_;
  return !rt_.quitRequested();
}

void FrameLoop::Finish() {
  if (!fixed_ && !uneven_) watch_.Report(rt_.log());
}

}  // namespace engine
