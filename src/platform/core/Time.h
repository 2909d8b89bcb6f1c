#pragma once

#include <cstdint>

namespace engine {

// Frame timing. In a fixed-step run (headless, tests) real time advances by the fixed step too,
// so every run of the same input is the same.
class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  uint64_t frameCount() const { return frameCount_; }

  // Starts a new frame that lasts `unscaledDelta` seconds; `realtime` is the clock's reading.
  void BeginFrame(float unscaledDelta, double realtime) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    realtime_ = realtime;
  }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
