/*
 * Collects call counts and times in one slot per key and entry pair, and formats them as a table.
 * Add goes through Find and falls back to New on a pair's first call; Rows copies and sorts,
 * leaving the slots in first-seen order.
 */
#include "scene/FrameProfile.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameProfile::Row* FrameProfile::Find(const void* key, const char* entry) {
  // Entries are compared by address, not by text, so callers must pass the same pointer each time
  // to land in the same row. The size test covers the empty list.
  if (last_ < slots_.size() && slots_[last_].key == key && slots_[last_].entry == entry)
    return &slots_[last_].row;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].key == key && slots_[i].entry == entry) {
      last_ = i;
      return &slots_[i].row;
    }
  return nullptr;
}

FrameProfile::Row& FrameProfile::New(const void* key, const char* entry, std::string name) {
  last_ = slots_.size();
  slots_.push_back({key, entry, {std::move(name), entry, 0, 0}});
  // The reference holds only until the next New, since growing the vector can move the slots.
  return slots_.back().row;
}

std::vector<FrameProfile::Row> FrameProfile::Rows() const {
  std::vector<Row> rows;
  for (const Slot& s : slots_) rows.push_back(s.row);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.seconds > b.seconds; });
  return rows;
}

std::string FrameProfile::Table() const {
  const std::vector<Row> rows = Rows();
  double total = 0;
  size_t width = 4;
  for (const Row& r : rows) {
    total += r.seconds;
    width = std::max(width, r.what.size() + r.entry.size() + 1);
  }
  // At least 1, so a table made before any EndFrame does not divide by zero. For example, 0.002 s
  // over 4 frames prints as 500.00 us/frame.
  const double frames = static_cast<double>(std::max<int64_t>(frames_, 1));
  char line[512];
  std::snprintf(line, sizeof line, "%-*s %10s %12s %7s\n", static_cast<int>(width), "what", "calls",
                "us/frame", "share");
  std::string out = line;
  for (const Row& r : rows) {
    const std::string what = r.what + "." + r.entry;
    std::snprintf(line, sizeof line, "%-*s %10lld %12.2f %6.1f%%\n", static_cast<int>(width),
                  what.c_str(), static_cast<long long>(r.calls), r.seconds * 1e6 / frames,
                  total > 0 ? 100.0 * r.seconds / total : 0.0);
    out += line;
  }
  std::snprintf(line, sizeof line, "%-*s %10lld %12.2f\n", static_cast<int>(width), "frames",
                static_cast<long long>(frames_), total * 1e6 / frames);
  out += line;
  return out;
}

}  // namespace engine
