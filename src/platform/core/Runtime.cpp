#include "platform/core/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : scene_(std::make_unique<Scene>(*this)), previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  if (!shutDown_) {
    scene_->Clear();
    for (auto& s : services_) s->Shutdown();
  }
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

void Runtime::Step(float delta, double realtime) {
  time_.BeginFrame(delta, realtime);
  for (auto& s : services_) s->BeforeFrame();
  input_.BeginFrame();
  for (auto& s : services_) s->EarlyUpdate();
  scene_->RunStarts();
  scene_->RunUpdates();
  routines_.Step();
  tweens_.Step(time_.deltaTime(), time_.unscaledDeltaTime());
  for (auto& s : services_) s->LateUpdate();
  routines_.StepEndOfFrame();
  scene_->ProcessDestroyed();
  for (auto& s : services_) s->EndFrame();
}

void Runtime::StepFrames(int frames, int fps) {
  const float dt = 1.0f / static_cast<float>(fps);
  for (int i = 0; i < frames; ++i) Step(dt, time_.realtimeSinceStartup() + 1.0 / fps);
}

void Runtime::StepSeconds(double seconds, int fps) {
  StepFrames(static_cast<int>(seconds * fps + 0.5), fps);
}

void Runtime::Pause(bool paused) {
  scene_->BroadcastPause(paused);
  for (auto& s : services_) s->OnPause(paused);
}

void Runtime::Focus(bool focused) {
  scene_->BroadcastFocus(focused);
  for (auto& s : services_) s->OnFocus(focused);
}

void Runtime::Quit() {
  if (shutDown_) return;
  scene_->BroadcastQuit();
  for (auto& s : services_) s->OnQuit();
  scene_->Clear();
  for (auto& s : services_) s->Shutdown();
  shutDown_ = true;
}

}  // namespace engine
