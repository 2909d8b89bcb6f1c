/*
 * Runs a single interpolation from a clock of its own. Advance adds to the elapsed time, waits out
 * the delay, captures the start value once, and works out progress from the total time, not by
 * summing steps. ApplyProgress then eases that progress and hands it to the apply callback.
 * Reaching the end or calling Kill sets killed_, after which further calls do nothing.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-5;  // see RoutineScheduler: float frame sums run short
}

Tween::Tween(const Object* target, float duration, Capture capture, Apply apply)
    : duration_(duration), capture_(std::move(capture)), apply_(std::move(apply)) {
  if (target) {
    target_ = target->LifeToken();
    targetAddress_ = target;
    // An empty weak_ptr also reads as expired, so this flag tells a tween without a target from
    // one whose target has died.
    hasTarget_ = true;
  }
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds;
  return *this;
}
// Zero is turned into one loop; any negative count runs forever.
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

bool Tween::TiedTo(const Object& target) const { return hasTarget_ && targetAddress_ == &target; }

void Tween::ApplyProgress(float loopProgress, int loopIndex) {
  float t = loopProgress;
  // Odd loops run backwards: progress 0.25 in loop 1 becomes 0.75. Mirroring before easing makes
  // the way back retrace the same curve.
  if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.0f - t;
  apply_(Evaluate(ease_, t));
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && TargetAlive()) {
    // A tween completed before its first step has no start value yet, so it is captured now.
    if (!started_ && capture_) capture_();
    started_ = true;
    // The last loop's index decides where a Yoyo tween lands: with 2 loops it is 1, which ends
    // back at the start. An endless tween counts as being in loop 0.
    const int last = loops_ < 0 ? 0 : loops_ - 1;
    ApplyProgress(1.0f, last);
    killed_ = true;
    if (onComplete_) onComplete_();
    return;
  }
  killed_ = true;
}

bool Tween::Advance(float dt) {
  if (killed_) return false;
  if (!TargetAlive()) {
    killed_ = true;
    return false;
  }
  elapsed_ += dt;
  if (elapsed_ + kTimeTolerance < delay_) return true;
  if (!started_) {
    started_ = true;
    if (capture_) capture_();
  }
  const double run = std::max(0.0, elapsed_ - delay_);
  const double total = loops_ < 0 ? -1.0 : static_cast<double>(duration_) * loops_;
  if (total >= 0.0 && run + kTimeTolerance >= total) {
    ApplyProgress(1.0f, loops_ - 1);
    // Set before the callback, so a Kill from inside it returns at once and completion cannot run
    // twice.
    killed_ = true;
    if (onComplete_) onComplete_();
    return false;
  }
  // An endless tween of zero length gets here; it holds the end value and avoids the division
  // below.
  if (duration_ <= 0.0f) {
    ApplyProgress(1.0f, 0);
    return true;
  }
  // With duration 0.5 and run 1.2, two loops are done and progress is (1.2 - 1.0) / 0.5 = 0.4. The
  // tolerance can round up to a loop not quite reached, hence the clamp to zero on the next line.
  const double loopsDone = std::floor((run + kTimeTolerance) / duration_);
  const double within = std::max(0.0, run - loopsDone * duration_) / duration_;
  ApplyProgress(static_cast<float>(within), static_cast<int>(loopsDone));
  return true;
}

}  // namespace engine
