#pragma once

#include <memory>
#include <vector>

#include "platform/core/RoutineState.h"

namespace engine {

class Time;

// Keeps every running routine and resumes those whose wait is over, once per frame
// (after the components' updates) and again at the end of the frame for EndOfFrame waits.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  void Step();
  void StepEndOfFrame();
  size_t RunningCount() const;

 private:
  bool Ready(RoutineState& state) const;
  void Prune();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
