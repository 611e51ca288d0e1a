/*
 * Gives each Object a slot in a process-wide table when it is constructed and frees the slot when
 * it is destroyed, which is how Object::Find tells live ids from stale ones.
 */
#include "scene/Object.h"

#include <vector>

#include "core/Assert.h"

namespace engine {

namespace {
using objecttable::Slot;

// One table for the process: statics outlive scenes, and handles must stay comparable.
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

void Publish(const Table& t) {
  objecttable::slots = t.slots.data();
  objecttable::count = static_cast<uint32_t>(t.slots.size());
}
}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    // push_back may move the array, so the pointer Find reads must be refreshed.
    Publish(t);
  }
  Slot& s = t.slots[index];
  // Generations run 1, 2, 3 as a slot is reused; a wrap skips 0, which marks a null id.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = this;
  id_ = {index, s.generation};
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[id_.index];
  VANTOR_ASSERT(s.object == this, "an object freed a slot it does not own");
  s.object = nullptr;
  t.free.push_back(id_.index);
  --t.live;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace engine
