// A calendar moment: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), local or UTC.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Local, Utc };

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  // 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  // 0001-01-01 00:00:00, local.
  constexpr DateTime() = default;
  // `ticks` must satisfy IsValidTicks.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Local);
  // The parts must satisfy IsValid (year 1-9999, day within the month, ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Local);

  static bool IsLeapYear(int year);
  // Days in `month` (1-12) of `year`.
  static int DaysInMonth(int year, int month);
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);
  static constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  // 1 for January 1st, up to 366.
  int DayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  // Fractions are kept to the tick (rounded); the result must stay within the valid range.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
  // Seconds from `earlier` to this moment; ticks are compared as they are, whatever the kinds.
  double SecondsSince(const DateTime& earlier) const;

  // Comparisons look at the ticks only, like the difference.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

  // "YYYY-MM-DDTHH:MM:SS", then ".f" up to 7 digits when there is a fraction, then "Z" when UTC.
  std::string ToIso8601() const;

  // Reads "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS[.f...]]" with an optional "Z" or "+HH:MM" /
  // "-HH:MM" after the time. Without an offset `out` is the local time as written; with one it
  // is the UTC moment. On failure `out` is untouched and `error` says what is wrong.
  static bool ParseIso8601(std::string_view text, DateTime& out, std::string& error);
  // As above, also giving the written offset in minutes east of UTC ("Z" is 0; empty for none).
  static bool ParseIso8601(std::string_view text, DateTime& out, std::optional<int>& offsetMinutes,
                           std::string& error);

 private:
  struct Civil {
    int year, month, day, dayOfYear;
  };
  Civil ToCivil() const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Local;
};

}  // namespace engine
