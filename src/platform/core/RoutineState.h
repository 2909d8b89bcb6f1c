#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;

// The bookkeeping of one started routine: its stack of nested coroutines (innermost last),
// what it waits for, and its owner.
struct RoutineState {
  std::vector<Routine::Handle> stack;
  Wait wait;
  Ref<Component> owner;
  bool stopped = false;
  bool running = false;
  const class Time* time = nullptr;

  ~RoutineState();
  bool finished() const { return stack.empty(); }
  // Runs the routine until it suspends on something other than Immediate, or ends.
  void Resume();
  void DestroyFrames();
};

}  // namespace engine
