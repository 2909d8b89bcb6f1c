/*
 * Runs nested coroutines from an explicit stack in RoutineState. Each suspension leaves a Wait
 * there: awaiting a child pushes it with an Immediate wait, so the loop in Resume carries on with
 * it, while other waits end the loop until the scheduler calls again.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineState.h"
#include "platform/core/Time.h"

namespace engine {

void Routine::Awaiter::await_suspend(Handle parent) {
  RoutineState* state = parent.promise().state;
  child.promise().state = state;
  state->stack.push_back(child);
  state->wait = Wait{};  // Immediate: the child starts at once
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* state = h.promise().state;
  state->wait = std::move(wait);
  // The starting frame lets the scheduler refuse the wait until a later frame.
  state->wait.sinceFrame = state->time ? state->time->frameCount() : 0;
}

namespace {
WaitAwaiter Make(Wait::Kind kind, double seconds = 0.0, std::function<bool()> until = {}) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  a.wait.until = std::move(until);
  return a;
}
}  // namespace

WaitAwaiter NextFrame() { return Make(Wait::Kind::NextFrame); }
WaitAwaiter Seconds(double seconds) { return Make(Wait::Kind::Seconds, seconds); }
WaitAwaiter SecondsRealtime(double seconds) { return Make(Wait::Kind::SecondsRealtime, seconds); }
WaitAwaiter Until(std::function<bool()> predicate) { return Make(Wait::Kind::Until, 0.0, std::move(predicate)); }
WaitAwaiter EndOfFrame() { return Make(Wait::Kind::EndOfFrame); }

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
  while (!stack.empty()) {
    // Innermost first, since a child may hold references to locals of the routine awaiting it.
    stack.back().destroy();
    stack.pop_back();
  }
}

void RoutineState::Resume() {
  running = true;
  wait = Wait{};
  while (!stack.empty() && !stopped && wait.kind == Wait::Kind::Immediate) {
    Routine::Handle top = stack.back();
    top.resume();
    if (top.done()) {
      // The promise lives inside the coroutine frame, so the error is copied out before destroy.
      std::exception_ptr error = top.promise().error;
      top.destroy();
      stack.pop_back();
      if (error) {
        running = false;
        // A child's exception is not thrown into its parent: the whole stack goes and Resume's
        // caller gets the error.
        DestroyFrames();
        std::rethrow_exception(error);
      }
      wait = Wait{};  // the parent continues right after its co_await
    }
  }
  running = false;
  if (stopped) DestroyFrames();
}

}  // namespace engine
