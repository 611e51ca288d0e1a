// Wall-clock time: the system clock, or a fixed start moment advanced by a real-time source.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace engine {

class Clock {
 public:
  // Local time now (kind Local).
  static DateTime Now();
  // UTC now (kind Utc).
  static DateTime UtcNow();
  static int64_t NowTicks() { return Now().Ticks(); }
  static int64_t UtcNowTicks() { return UtcNow().Ticks(); }

  // From here on Now() is `local` and UtcNow() is `utc`, each plus the elapsed seconds.
  static void FixStart(DateTime local, DateTime utc);
  // Fixes the start from ISO-8601 text: an offset ("Z", "+02:00") fixes both local and UTC;
  // without one the text is local time and UTC is taken as the same wall time.
  static bool FixStartIso(std::string_view text, std::string& error);
  // Seconds of real time since the start was fixed. Without a source (or with an empty one) the
  // steady clock since FixStart is used.
  static void SetElapsedSource(std::function<double()> source);
  static bool IsFixed();
  // Back to the system clock; drops the elapsed source.
  static void Reset();
};

}  // namespace engine
