/*
 * Owns the running tweens and advances them once per frame, each by scaled or unscaled time.
 * Callbacks may add or kill tweens during a step, so additions wait in added_ and killed ones stay
 * listed until the step is over.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>

namespace engine {

Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
  Tween& ref = *tween;
  // Tweens made while the manager steps start advancing in the next frame.
  if (stepping_) {
    added_.push_back(std::move(tween));
  } else {
    tweens_.push_back(std::move(tween));
  }
  return ref;
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
  stepping_ = true;
  // The copy keeps each tween alive while its callbacks run.
  const auto snapshot = tweens_;
  for (const auto& t : snapshot) {
    if (t->active()) t->Advance(t->unscaled() ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const auto& t) { return !t->active(); });
  // A tween added and killed within the same step is dropped here without ever advancing.
  for (auto& t : added_) {
    if (t->active()) tweens_.push_back(std::move(t));
  }
  added_.clear();
}

void TweenManager::Kill(const Object& target, bool complete) {
  for (auto* list : {&tweens_, &added_}) {
    // Completion callbacks may add tweens, which would invalidate iterators into the list itself.
    const auto snapshot = *list;
    for (const auto& t : snapshot) {
      if (t->TiedTo(target)) t->Kill(complete);
    }
  }
}

void TweenManager::KillAll() {
  for (auto& t : tweens_) t->Kill();
  for (auto& t : added_) t->Kill();
}

size_t TweenManager::ActiveCount() const {
  auto alive = [](const auto& t) { return t->active() && t->TargetAlive(); };
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                             std::count_if(added_.begin(), added_.end(), alive));
}

}  // namespace engine
