#pragma once

#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// One interpolation of a property over a duration, advanced by the TweenManager. Configure it
// fluently right after creation: SetDelay, SetLoops, SetEase (default OutQuad), OnComplete.
// A tween tied to a target object stops, without its completion callback, when the target dies.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Apply = std::function<void(float eased)>;
  using Capture = std::function<void()>;

  Tween(const Object* target, float duration, Capture capture, Apply apply);

  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> callback);
  Tween& SetUnscaled(bool unscaled);  // advance with real time, ignoring the time scale

  // Stops the tween; with complete, jumps to its end and runs the completion callback first.
  void Kill(bool complete = false);
  bool active() const { return !killed_; }
  bool TargetAlive() const { return !hasTarget_ || !target_.expired(); }
  bool unscaled() const { return unscaled_; }
  bool TiedTo(const Object& target) const;

  // Advances by dt seconds; returns false when the tween is finished.
  bool Advance(float dt);

 private:
  void ApplyProgress(float loopProgress, int loopIndex);

  std::weak_ptr<const void> target_;
  const void* targetAddress_ = nullptr;
  bool hasTarget_ = false;
  float duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  Capture capture_;
  Apply apply_;
  std::function<void()> onComplete_;
  double elapsed_ = 0.0;
  bool started_ = false;
  bool killed_ = false;
};

using TweenHandle = std::weak_ptr<Tween>;

}  // namespace engine
