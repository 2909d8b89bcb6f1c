#pragma once

namespace engine {

class Runtime;

// Where frames come from: the window and its events, or nothing at all (headless).
class Backend {
 public:
  virtual ~Backend() = default;
  // Reads window and input events into the runtime: input queue, pause, focus, quit.
  virtual void PollEvents(Runtime& runtime) = 0;
  // After a frame: present it, and wait as the frame pacing needs.
  virtual void EndFrame(Runtime& /*runtime*/) {}
  // Seconds on a monotonic clock.
  virtual double Now() const = 0;
};

}  // namespace engine
