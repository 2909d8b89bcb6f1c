#pragma once

#include <memory>
#include <vector>

#include "platform/core/Tween.h"

namespace engine {

// Advances every tween once per frame and drops finished ones.
class TweenManager {
 public:
  Tween& Add(std::shared_ptr<Tween> tween);
  void Step(float deltaTime, float unscaledDeltaTime);
  // Stops every tween tied to the target (optionally completing them).
  void Kill(const Object& target, bool complete = false);
  void KillAll();
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;
  bool stepping_ = false;
};

}  // namespace engine
