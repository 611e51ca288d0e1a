/*
 * Gives local and UTC time, either from the system clock or as a fixed start plus elapsed seconds.
 * FixStart switches both to the second way until Reset. The elapsed seconds come from the steady
 * clock, or from the function given to SetElapsedSource.
 */
#include "core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// 1970-01-01 00:00:00, the system clock's epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct FixedStart {
  bool active = false;
  DateTime local;
  DateTime utc;
  std::chrono::steady_clock::time_point steadyStart;
};

FixedStart g_fixed;
std::function<double()> g_elapsed;

double ElapsedSeconds() {
  if (g_elapsed) return g_elapsed();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_fixed.steadyStart)
      .count();
}

int64_t SystemTicksSinceEpoch() {
  return std::chrono::floor<TickDuration>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

DateTime SystemLocal(int64_t sinceEpoch) {
  // Division rounds towards zero, so a time before 1970 leaves a negative remainder and borrows a
  // second: -1 tick becomes second -1 plus 9,999,999 ticks.
  int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
  int64_t fraction = sinceEpoch % DateTime::kTicksPerSecond;
  if (fraction < 0) {
    fraction += DateTime::kTicksPerSecond;
    --seconds;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
#ifdef _WIN32
  bool ok = localtime_s(&parts, &t) == 0;
#else
  bool ok = localtime_r(&t, &parts) != nullptr;
#endif
  // When the system cannot convert the time, the UTC reading is returned, marked as local.
  if (!ok) return DateTime(kUnixEpochTicks + sinceEpoch, DateTimeKind::Local);
  // A leap second reads as the last second of its minute.
  int second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  DateTime whole(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                 second, 0, DateTimeKind::Local);
  return whole.AddTicks(fraction);
}

}  // namespace

DateTime Clock::Now() {
  if (g_fixed.active) return g_fixed.local.AddSeconds(ElapsedSeconds());
  return SystemLocal(SystemTicksSinceEpoch());
}

DateTime Clock::UtcNow() {
  if (g_fixed.active) return g_fixed.utc.AddSeconds(ElapsedSeconds());
  return DateTime(kUnixEpochTicks + SystemTicksSinceEpoch(), DateTimeKind::Utc);
}

void Clock::FixStart(DateTime local, DateTime utc) {
  g_fixed.active = true;
  // Rebuilt from the ticks, so the kinds are right whatever kind the caller passed.
  g_fixed.local = DateTime(local.Ticks(), DateTimeKind::Local);
  g_fixed.utc = DateTime(utc.Ticks(), DateTimeKind::Utc);
  g_fixed.steadyStart = std::chrono::steady_clock::now();
}

bool Clock::FixStartIso(std::string_view text, std::string& error) {
  DateTime parsed;
  std::optional<int> offset;
  if (!DateTime::ParseIso8601(text, parsed, offset, error)) return false;
  // Without an offset the same reading serves as both local and UTC time.
  if (!offset) {
    FixStart(parsed, parsed);
    return true;
  }
  // The parsed value is taken as UTC: for 10:00+02:00 it is 08:00, and adding 120 minutes gives
  // 10:00 local.
  int64_t localTicks = parsed.Ticks() + *offset * DateTime::kTicksPerMinute;
  FixStart(DateTime(localTicks, DateTimeKind::Local), parsed);
  return true;
}

// Has an effect only while the time is fixed. An empty function goes back to the steady clock.
void Clock::SetElapsedSource(std::function<double()> source) { g_elapsed = std::move(source); }

bool Clock::IsFixed() { return g_fixed.active; }

void Clock::Reset() {
  g_fixed = FixedStart{};
  g_elapsed = nullptr;
}

}  // namespace engine
