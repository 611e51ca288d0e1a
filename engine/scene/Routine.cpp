/*
 * Runs coroutines step by step under a scheduler that owns their frames. Start takes the frame out
 * of the Routine and runs it at once up to its first wait. An awaiter stores the wait in the
 * shared RoutineState, and Resume later runs the innermost frame of a routine whose wait is over.
 * Nested routines share the root's state and give control back through the final awaiter.
 */
#include "scene/Routine.h"

#include <exception>
#include <stdexcept>

#include "core/Log.h"
#include "scene/World.h"

namespace engine {

// A nested routine returns its caller's handle, which resumes the caller directly, after making it
// `current` again so that a later pass resumes the right frame. A root has no caller: it marks the
// state done and stays suspended until the scheduler destroys its frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    p.state->current = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
    return p.continuation;
  }
  p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Content errors must reach the runner; anything else is a bug worth stopping for too.
  throw;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The child never went through Start, so it takes over the caller's state here, before it first
// runs; its waits are written there. Returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
  promise_type& child = handle_.promise();
  child.state = caller.promise().state;
  child.continuation = caller;
  child.state->current = handle_;
  return handle_;
}

void RoutineAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  RoutineState* s = h.promise().state;
  s->wait = std::move(wait);
  s->waitFrame = World::Current().frameCount();
}

// The wait holds an absolute end time: set at 10 s, a wait of 0.5 is over when the scaled clock
// reads 10.5.
RoutineAwaiter WaitSeconds(double seconds) {
  return {{RoutineWait::Kind::ScaledTime, World::Current().timeAsDouble() + seconds, {}}};
}

RoutineAwaiter WaitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealTime, World::Current().unscaledTimeAsDouble() + seconds, {}}};
}

RoutineAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0, {}}}; }

RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{RoutineWait::Kind::Until, 0, std::move(predicate)}};
}

bool RoutineHandle::IsRunning() const {
  return id_ != 0 && World::HasCurrent() && World::Current().routines().IsRunning(id_);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // The list is emptied before a frame is destroyed, so destructors of a frame's locals that call
  // back here find no routines.
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& s : all)
    if (s->root) s->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = &owner;
  state->root = h;
  state->current = h;
  h.promise().state = state.get();
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  Run(s);
  // Taken before Stop, which frees the state behind `s`. A routine that ended without waiting is
  // dropped here, so its handle reads as not running.
  RoutineHandle handle(s.id);
  if (s.done || s.stopped) Stop(s.id);
  return handle;
}

void RoutineScheduler::Run(RoutineState& s) {
  s.running = true;
  s.current.resume();
  s.running = false;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (auto& s : routines_)
    if (s->id == id) return !s->done && !s->stopped;
  return false;
}

void RoutineScheduler::Drop(size_t index) {
  auto s = std::move(routines_[index]);
  routines_.erase(routines_.begin() + static_cast<long>(index));
  if (s->root) s->root.destroy();
}

void RoutineScheduler::Stop(uint64_t id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& s = *routines_[i];
    if (s.id != id) continue;
    // A routine stopping itself keeps running to its next wait; it is dropped then.
    if (s.running) {
      s.stopped = true;
    } else {
      Drop(i);
    }
    return;
  }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (size_t i = routines_.size(); i-- > 0;) {
    // Destroying a frame can run code that drops further routines, so the index is checked again.
    if (i >= routines_.size()) continue;
    RoutineState& s = *routines_[i];
    if (s.owner != &owner) continue;
    if (s.running) {
      s.stopped = true;
    } else {
      Drop(i);
    }
  }
}

void RoutineScheduler::Resume(uint64_t frame, double scaledTime, double realTime) {
  // Walk by id so routines started or stopped during the pass cannot break the walk.
  uint64_t lastId = nextId_;
  for (size_t i = 0; i < routines_.size();) {
    RoutineState& s = *routines_[i];
    uint64_t id = s.id;
    bool ready = false;
    // A routine started during this pass has an id of at least lastId and is left for the next
    // one. A wait set in frame 7 is first tested in frame 8.
    if (id < lastId && !s.done && !s.stopped && s.waitFrame < frame) {
      switch (s.wait.kind) {
        case RoutineWait::Kind::Frame: ready = true; break;
        case RoutineWait::Kind::ScaledTime: ready = scaledTime >= s.wait.until - 1e-9; break;
        case RoutineWait::Kind::RealTime: ready = realTime >= s.wait.until - 1e-9; break;
        case RoutineWait::Kind::Until: ready = !s.wait.predicate || s.wait.predicate(); break;
      }
    }
    if (ready) Run(s);
    // Find our place again: the run may have started or dropped routines.
    size_t at = i;
    if (at >= routines_.size() || routines_[at]->id != id) {
      at = routines_.size();
      for (size_t k = 0; k < routines_.size(); ++k)
        if (routines_[k]->id == id) {
          at = k;
          break;
        }
      if (at == routines_.size()) {
        // Dropped while running; continue from the same index.
        continue;
      }
    }
    if (routines_[at]->done || routines_[at]->stopped) {
      Drop(at);
      // The next routine has moved into this slot, so the index stays.
      i = at;
    } else {
      i = at + 1;
    }
  }
}

}  // namespace engine
