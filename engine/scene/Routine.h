// Step routines: C++20 coroutines owned by a component and resumed by the world once per
// frame after the frame entries. A wait set in one frame is never satisfied in that frame.
//
//   Routine Blink() { co_await WaitSeconds(0.2f); Hide(); }
//   RoutineHandle h = StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Frame, ScaledTime, RealTime, Until } kind = Kind::Frame;
  double until = 0;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it nested, and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Suspends until the condition holds; each is used as `co_await WaitSeconds(1)`.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

// Scaled game seconds: slow motion stretches it, a time scale of 0 holds it.
RoutineAwaiter WaitSeconds(double seconds);
// Real seconds, whatever the time scale.
RoutineAwaiter WaitRealSeconds(double seconds);
// Until the next frame's routine pass.
RoutineAwaiter NextFrame();
// Until the predicate is true, checked once per frame from the next frame on. A predicate
// that captures owners (shared pointers, strings) must be a named local moved in: GCC 12
// destroys a lambda written inside the co_await expression a second time with the frame.
RoutineAwaiter WaitUntil(std::function<bool()> predicate);

// Names a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  uint64_t id() const { return id_; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<Routine::promise_type> current;  // innermost running routine
  RoutineWait wait;
  uint64_t waitFrame = 0;  // frame in which the wait was set
  bool done = false;
  bool stopped = false;
  bool running = false;
};

// Owns every running routine of a world.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(uint64_t id);
  void StopAllOf(const Component& owner);
  bool IsRunning(uint64_t id) const;
  // Resumes every routine whose wait is over; scaled and real times are the frame's clocks.
  void Resume(uint64_t frame, double scaledTime, double realTime);
  size_t Count() const { return routines_.size(); }
  void Clear();

 private:
  void Run(RoutineState& s);
  void Drop(size_t index);
  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
