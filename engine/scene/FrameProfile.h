// Where a frame's time goes: every component entry timed by component type, every system by
// phase. Off unless a world is given one (`vantor sim --profile`); the frame loop then pays a
// clock read around each call, so its own figures run a little high.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;

  struct Row {
    std::string what;   // component type or system
    std::string entry;  // "tick", "physics", "late"; a system's phase
    int64_t calls = 0;
    double seconds = 0;
  };

  // `key` tells rows apart cheaply (a type record's address); `nameOf()` gives the row's name
  // and is called only the first time a key and entry are seen.
  template <class NameOf>
  void Add(const void* key, const char* entry, NameOf&& nameOf, Clock::duration spent) {
    Row* r = Find(key, entry);
    if (!r) r = &New(key, entry, nameOf());
    ++r->calls;
    r->seconds += std::chrono::duration<double>(spent).count();
  }
  void EndFrame() { ++frames_; }

  int64_t frames() const { return frames_; }
  // Heaviest first.
  std::vector<Row> Rows() const;
  // The rows as an aligned text table with the time per frame and the share of the total.
  std::string Table() const;

 private:
  Row* Find(const void* key, const char* entry);
  Row& New(const void* key, const char* entry, std::string name);

  struct Slot {
    const void* key;
    const char* entry;
    Row row;
  };
  std::vector<Slot> slots_;
  size_t last_ = 0;  // consecutive calls usually hit the same row
  int64_t frames_ = 0;
};

}  // namespace engine
