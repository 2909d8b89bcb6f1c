/*
 * Owns the scene and services and fixes the order of work within a frame. Step sets time and input
 * before starts and updates, then runs routines, tweens and late updates, and processes destroyed
 * objects near the end. Runtimes nest: each remembers the one current before it, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/core/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

// The scene is built before g_current changes, so during its construction Get and TryGet still
// give the previous runtime.
Runtime::Runtime() : scene_(std::make_unique<Scene>(*this)), previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  if (!shutDown_) {
    scene_->Clear();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Shutdown();
  }
  // g_current still names this runtime here, so destructors of scene objects and services can
  // reach it.
  scene_.reset();
  services_.clear();
  g_current = previous_;
}

Runtime& Runtime::Get() {
  if (!g_current) {
    std::fprintf(stderr, "engine: no runtime exists\n");
    std::abort();
  }
  return *g_current;
}

Runtime* Runtime::TryGet() { return g_current; }

// Services are walked by index: a hook may add a service (one made on first use), which can
// move the list.
void Runtime::Step(float delta, double realtime) {
  time_.BeginFrame(delta, realtime);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeforeFrame();
  input_.BeginFrame();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->EarlyUpdate();
  scene_->RunStarts();
  scene_->RunUpdates();
  routines_.Step();
  tweens_.Step(time_.deltaTime(), time_.unscaledDeltaTime());
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->LateUpdate();
  // Runs before ProcessDestroyed, so a routine resumed here can still have its destroy requests
  // handled in this frame.
  routines_.StepEndOfFrame();
  scene_->ProcessDestroyed();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndFrame();
}

void Runtime::StepFrames(int frames, int fps) {
  const float dt = 1.0f / static_cast<float>(fps);
  for (int i = 0; i < frames; ++i) Step(dt, time_.realtimeSinceStartup() + 1.0 / fps);
}

// Adding 0.5 rounds to the nearest frame: 0.37 s at 10 fps is 3.7 and gives 4 frames.
void Runtime::StepSeconds(double seconds, int fps) { StepFrames(static_cast<int>(seconds * fps + 0.5), fps); }

void Runtime::Pause(bool paused) {
  scene_->BroadcastPause(paused);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnPause(paused);
}

void Runtime::Focus(bool focused) {
  scene_->BroadcastFocus(focused);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnFocus(focused);
}

void Runtime::Quit() {
  if (shutDown_) return;
  scene_->BroadcastQuit();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnQuit();
  scene_->Clear();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Shutdown();
  // Keeps a second Quit and the destructor from shutting the services down again.
  shutDown_ = true;
}

}  // namespace engine
