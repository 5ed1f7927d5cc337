#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace ml {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, Frame, Until, Child };
  Kind kind = Kind::None;
  double since = 0;  // scaled game time when the wait began
  float seconds = 0;
  uint64_t frame = 0;  // frame number when the wait began
  std::function<bool()> until;
  uint32_t child = 0;
};

// A timed routine: a coroutine owned by a behaviour. Create one by calling a
// function returning Routine, then hand it to Behaviour::StartRoutine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // `co_await Nested()` inside a routine runs Nested on the same host and
  // resumes when it has finished.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.Valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
  uint32_t id = 0;
  bool IsNone() const { return id == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Waits use scaled game time, so a time scale of 0 pauses them.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame after this one in which `done` returns true.
struct WaitUntil {
  std::function<bool()> done;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace ml
