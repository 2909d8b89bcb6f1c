#pragma once

namespace engine {

// A subsystem that the runtime drives each frame (UI events, physics, audio, drawing, storage).
// Hooks run in the order in which services were added.
class Service {
 public:
  virtual ~Service() = default;
  virtual void BeforeFrame() {}  // before input is applied: feed input (scripts)
  virtual void EarlyUpdate() {}  // after input, before the components' updates
  virtual void LateUpdate() {}   // after routines and tweens, before destruction
  virtual void EndFrame() {}     // after destruction: drawing, flushing
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}
  virtual void Shutdown() {}  // after the scene is gone
};

}  // namespace engine
