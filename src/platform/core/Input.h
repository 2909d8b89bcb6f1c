#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A touch other than the primary pointer.
struct Touch {
  int id = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// The pointer model the game reads: one primary pointer (mouse button 0 or the first touch)
// in drawable pixels with the origin at the bottom-left corner and y up, plus further touches.
// Backends and scripts queue raw events; each frame applies them, at most one press or release
// of the primary pointer per frame, so a press and release that arrive together still show as
// a press in one frame and a release in the next.
class Input {
 public:
  glm::vec2 pointerPosition() const { return position_; }
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  const std::vector<Touch>& touches() const { return touches_; }
  // Wheel (or two-finger trackpad) scrolling in this frame, in notches: y up is away from the
  // player, x right.
  glm::vec2 scrollDelta() const { return scroll_; }
  // Keys (by SDL key name) pressed in this frame.
  bool KeyPressed(const std::string& key) const;

  // --- feeding ---
  void QueuePointerMove(glm::vec2 position);
  void QueuePointerDown(glm::vec2 position);
  void QueuePointerUp(glm::vec2 position);
  void QueueTouch(int id, TouchPhase phase, glm::vec2 position);
  void QueueKey(std::string key);
  void QueueScroll(glm::vec2 notches);
  bool HasQueuedEvents() const { return !queue_.empty(); }

  // Applies the queued events of this frame.
  void BeginFrame();

 private:
  struct Raw {
    enum class Kind { Move, Down, Up, Touch, Key, Scroll } kind = Kind::Move;
    glm::vec2 position{0.0f};
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    std::string key;
  };
  static Raw MakeRaw(Raw::Kind kind, glm::vec2 position);
  void ApplyTouch(const Raw& raw);

  std::deque<Raw> queue_;
  glm::vec2 position_{0.0f};
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  glm::vec2 scroll_{0.0f};
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
};

}  // namespace engine
