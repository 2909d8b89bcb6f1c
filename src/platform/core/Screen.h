#pragma once

namespace engine {

// The drawable surface and the device's display settings.
class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Seconds of idle time before the screen may sleep; negative: never.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

 private:
  int width_ = 1280;
  int height_ = 720;
  int sleepTimeout_ = -2;  // the system's own setting until someone sets it
};

}  // namespace engine
