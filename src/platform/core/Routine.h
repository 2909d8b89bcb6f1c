#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct RoutineState;

// A frame-stepped routine: a C++20 coroutine started by a component (Component::StartRoutine)
// and resumed by the frame loop. Inside, co_await one of NextFrame(), Seconds(t),
// SecondsRealtime(t), Until(pred), EndOfFrame(), or another Routine (which runs to its end).
// Write routines as member functions of their component, never as capturing lambdas: the
// coroutine frame outlives the lambda object.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Immediate, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };
  Kind kind = Kind::Immediate;
  double seconds = 0.0;
  double elapsed = 0.0;
  std::function<bool()> until;
  uint64_t sinceFrame = 0;
};

// Awaitables. Each suspends the routine and records what it waits for.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const {
    if (wait.kind == Wait::Kind::Until) return wait.until();
    if (wait.kind == Wait::Kind::Seconds || wait.kind == Wait::Kind::SecondsRealtime) return wait.seconds <= 0.0;
    return false;
  }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(double seconds);          // game time (scaled)
WaitAwaiter SecondsRealtime(double seconds);  // real time, unaffected by the time scale
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter EndOfFrame();

// A handle to a started routine, for stopping it.
using RoutineHandle = std::weak_ptr<RoutineState>;

}  // namespace engine
