/*
 * Turns raw input events into the state the game reads for one frame. The Queue methods only
 * append, in arrival order; BeginFrame resets the per-frame flags, keys and scroll, then applies
 * events from the front of the queue. Pointer position, held state and live touches carry over
 * between frames, as do events still queued when BeginFrame stops early.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace engine {

bool Input::KeyPressed(const std::string& key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

Input::Raw Input::MakeRaw(Raw::Kind kind, glm::vec2 position) {
  Raw raw;
  raw.kind = kind;
  raw.position = position;
  return raw;
}

void Input::QueuePointerMove(glm::vec2 position) { queue_.push_back(MakeRaw(Raw::Kind::Move, position)); }
void Input::QueuePointerDown(glm::vec2 position) { queue_.push_back(MakeRaw(Raw::Kind::Down, position)); }
void Input::QueuePointerUp(glm::vec2 position) { queue_.push_back(MakeRaw(Raw::Kind::Up, position)); }
void Input::QueueTouch(int id, TouchPhase phase, glm::vec2 position) {
  Raw raw = MakeRaw(Raw::Kind::Touch, position);
  raw.id = id;
  raw.phase = phase;
  queue_.push_back(std::move(raw));
}
void Input::QueueKey(std::string key) {
  Raw raw = MakeRaw(Raw::Kind::Key, {});
  raw.key = std::move(key);
  queue_.push_back(std::move(raw));
}

void Input::QueueScroll(glm::vec2 notches) { queue_.push_back(MakeRaw(Raw::Kind::Scroll, notches)); }

// A Began for an unknown id adds a touch, and an event for a known id updates it, a repeated Began
// included. Other phases for an unknown id are dropped.
void Input::ApplyTouch(const Raw& raw) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == raw.id; });
  if (raw.phase == TouchPhase::Began && it == touches_.end()) {
    touches_.push_back({raw.id, raw.position, TouchPhase::Began});
  } else if (it != touches_.end()) {
    it->position = raw.position;
    it->phase = raw.phase;
  }
}

void Input::BeginFrame() {
  down_ = false;
  up_ = false;
  keys_.clear();
  scroll_ = glm::vec2(0.0f);
  // An ended touch stays readable for one frame and leaves here at the start of the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;

  bool transitioned = false;
  while (!queue_.empty()) {
    const Raw& raw = queue_.front();
    // Stopping holds back everything behind the pointer event too, which keeps the order: with
    // Down, Up, Key queued, one frame applies Down and the next applies Up and Key.
    const bool isPointer = raw.kind == Raw::Kind::Down || raw.kind == Raw::Kind::Up || raw.kind == Raw::Kind::Move;
    // After a press or release, further pointer events wait for the next frame, so the frame
    // reports the press where it happened.
    if (isPointer && transitioned) break;
    switch (raw.kind) {
      case Raw::Kind::Move:
        position_ = raw.position;
        break;
      case Raw::Kind::Down:
        position_ = raw.position;
        // A second Down while held only moves the pointer, so it neither reports a press nor holds
        // back later events.
        if (!held_) {
          down_ = true;
          held_ = true;
          transitioned = true;
        }
        break;
      case Raw::Kind::Up:
        position_ = raw.position;
        if (held_) {
          up_ = true;
          held_ = false;
          transitioned = true;
        }
        break;
      case Raw::Kind::Touch:
        ApplyTouch(raw);
        break;
      case Raw::Kind::Key:
        keys_.push_back(raw.key);
        break;
      case Raw::Kind::Scroll:
        scroll_ += raw.position;
        break;
    }
    // raw refers to the front element, so it is removed only after its last use.
    queue_.pop_front();
  }
}

}  // namespace engine
