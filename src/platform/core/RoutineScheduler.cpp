/*
 * Starts routines, resumes them as their waits end and drops the finished ones. Start runs a
 * routine to its first wait; after that Step handles frame, time and predicate waits, and
 * StepEndOfFrame handles EndOfFrame. Stopping sets a flag and destroys the frames at once, unless
 * the routine is executing, in which case Resume destroys them on its way out. List entries stay
 * until Prune runs at the end of a step.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// Sums of float frame times drift below the exact figure (six frames of 1/60 s add up to a
// hair under 0.1 s); a tolerance far below one frame keeps such waits from taking an extra frame.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : routines_) r->stopped = true;
  routines_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid() || !owner.isActiveAndEnabled()) return {};
  auto state = std::make_shared<RoutineState>();
  state->owner.Reset(&owner);
  state->time = &time_;
  Routine::Handle h = routine.Release();
  h.promise().state = state.get();
  state->stack.push_back(h);
  // Listed before its first run, so a StopAll called from inside that run finds it.
  routines_.push_back(state);
  state->Resume();  // runs to its first wait, as a call would
  return state;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto state = handle.lock()) {
    state->stopped = true;
    if (!state->running) state->DestroyFrames();
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& state : routines_) {
    if (state->owner.get() == &owner) {
      state->stopped = true;
      if (!state->running) state->DestroyFrames();
    }
  }
}

bool RoutineScheduler::Ready(RoutineState& s) const {
  // A wait begun in frame 10 is first considered in frame 11, so the delta of frame 10 is not
  // counted towards it.
  if (time_.frameCount() <= s.wait.sinceFrame && s.wait.kind != Wait::Kind::EndOfFrame) return false;
  switch (s.wait.kind) {
    case Wait::Kind::Immediate:
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::Seconds:
      // Asking also advances the wait, so Ready must be called only once per routine and frame.
      // Seconds(0.5) with 0.2 s frames resumes on the third, at 0.6.
      s.wait.elapsed += time_.deltaTime();
      return s.wait.elapsed + kTimeTolerance >= s.wait.seconds;
    case Wait::Kind::SecondsRealtime:
      s.wait.elapsed += time_.unscaledDeltaTime();
      return s.wait.elapsed + kTimeTolerance >= s.wait.seconds;
    case Wait::Kind::Until:
      return s.wait.until();
    case Wait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Prune() {
  std::erase_if(routines_,
                [](const std::shared_ptr<RoutineState>& s) { return s->stopped || s->finished() || !s->owner; });
}

void RoutineScheduler::Step() {
  // Resumed code may start routines and so change routines_. The copy keeps the loop valid, and
  // new routines wait for the next step.
  const auto snapshot = routines_;
  for (const auto& s : snapshot) {
    if (s->stopped || s->finished()) continue;
    Component* owner = s->owner.get();
    // Disabling the owner ends the routine for good; enabling it again does not continue it.
    if (!owner || !owner->isActiveAndEnabled()) {
      s->stopped = true;
      s->DestroyFrames();
      continue;
    }
    if (Ready(*s)) s->Resume();
  }
  Prune();
}

void RoutineScheduler::StepEndOfFrame() {
  const auto snapshot = routines_;
  for (const auto& s : snapshot) {
    if (s->stopped || s->finished() || s->wait.kind != Wait::Kind::EndOfFrame) continue;
    // With an inactive owner the routine is only skipped here; the next Step stops it if the owner
    // is still inactive.
    if (s->owner && s->owner->isActiveAndEnabled()) s->Resume();
  }
  Prune();
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& s) { return !s->stopped && !s->finished() && s->owner; }));
}

}  // namespace engine
