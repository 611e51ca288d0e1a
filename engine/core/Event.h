// A multicast callback list for game events, safe to change from inside its own handlers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Never 0, so 0 can stand for "no handler".
  using Id = uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

  Id Add(Handler fn) { return Add(nullptr, std::move(fn)); }
  // `owner` only tags the handler for RemoveOwner; it is never dereferenced.
  Id Add(const void* owner, Handler fn) {
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_, owner, std::move(fn), true}));
    ++live_;
    return nextId_++;
  }

  // False when no live handler has this id.
  bool Remove(Id id) {
    for (auto& e : entries_) {
      if (e->alive && e->id == id) {
        Kill(*e);
        Compact();
        return true;
      }
    }
    return false;
  }

  // Removes every handler added with `owner`; a null owner removes nothing.
  void RemoveOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : entries_) {
      if (e->alive && e->owner == owner) Kill(*e);
    }
    Compact();
  }

  void Clear() {
    for (auto& e : entries_) {
      if (e->alive) Kill(*e);
    }
    Compact();
  }

  bool Empty() const { return live_ == 0; }
  size_t Count() const { return live_; }

  // Calls the handlers present when the call starts, in the order they were added, skipping any
  // removed meanwhile. Handlers may add, remove and invoke again.
  void Invoke(Args... args) {
    struct Depth {
      Event& event;
      explicit Depth(Event& e) : event(e) { ++event.invoking_; }
      ~Depth() {
        --event.invoking_;
        event.Compact();
      }
    } depth(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Entries live on the heap, so one growing the list does not move the handler running.
      Entry* e = entries_[i].get();
      if (e->alive) e->fn(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    const void* owner;
    Handler fn;
    bool alive;
  };

  void Kill(Entry& e) {
    e.alive = false;
    --live_;
    dirty_ = true;
  }

  // Dead entries are kept while any invoke runs: its loop indexes them and one may be executing.
  void Compact() {
    if (invoking_ > 0 || !dirty_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    dirty_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  Id nextId_ = 1;
  size_t live_ = 0;
  int invoking_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
