/*
 * Converts between one count of 100-ns ticks and calendar fields, and between ticks and ISO-8601
 * text. Fields become ticks through DaysFromCivil, shared by the field constructor and the parser.
 * ToCivil goes the other way and runs afresh for each date getter, while the time-of-day getters
 * need only remainders of the tick count. Parsing drives an IsoReader, a cursor whose checks write
 * the error text and return false, so they chain with || and stop at the first mismatch.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Assert.h"

namespace engine {

namespace {

// Days before each month of a common year, indexed by month - 1. The 13th entry lets DaysInMonth
// subtract neighbours for December too: 365 - 334 = 31.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;

// Day number counted from 0 at 0001-01-01; the month must already be 1-12 because it indexes the
// table. Finished years give 365 days each plus their leap days, and this year's own leap day
// counts only from March on. For 2024-03-01, y is 2023: 738395 + 505 - 20 + 5 + 59 + 0, plus 1 for
// the leap day, is 738945.
int64_t DaysFromCivil(int year, int month, int day) {
  int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day - 1;
  if (month > 2 && DateTime::IsLeapYear(year)) ++days;
  return days;
}

// Splits whole and fractional units so large values keep tick precision.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
  // Truncation goes toward zero, so both parts carry the sign of `value`: -1.5 seconds becomes
  // -10,000,000 and -5,000,000 ticks.
  double whole = std::trunc(value);
  return static_cast<int64_t>(whole) * ticksPerUnit +
         std::llround((value - whole) * static_cast<double>(ticksPerUnit));
}

// Keeps a view of the text and a reference to the caller's error string, so both must outlive the
// reader. The error is written only on failure.
class IsoReader {
 public:
  IsoReader(std::string_view text, std::string& error) : text_(text), error_(error) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' given at the end equals no digit or separator, so callers can test the next character
  // without checking for the end first.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }

  // Takes exactly `digits` digits: "7" is refused where "07" is wanted. On failure the cursor
  // stays on the offending character, which Fail then quotes.
  bool Number(int digits, const char* what, int& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
      char c = Peek();
      if (c < '0' || c > '9') {
        return Fail(std::string("expected a ") + std::to_string(digits) + "-digit " + what);
      }
      value = value * 10 + (c - '0');
      Skip();
    }
    return true;
  }

  bool Expect(char wanted, const char* after) {
    if (Peek() == wanted) {
      Skip();
      return true;
    }
    return Fail(std::string("expected '") + wanted + "' after the " + after);
  }

  // Runs after Number has moved past the digits, so it reports the value and its limits instead of
  // a cursor position.
  bool InRange(int value, int lo, int hi, const char* what) {
    if (value >= lo && value <= hi) return true;
    error_ = Prefix() + what + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
             "-" + std::to_string(hi);
    return false;
  }

  bool Fail(const std::string& what) {
    std::string found = AtEnd() ? "the end" : std::string("'") + Peek() + "'";
    error_ = Prefix() + what + ", found " + found + " at character " + std::to_string(pos_ + 1);
    return false;
  }

  bool FailPlain(const std::string& what) {
    error_ = Prefix() + what;
    return false;
  }

 private:
  std::string Prefix() const { return "'" + std::string(text_) + "' is not an ISO-8601 date: "; }

  std::string_view text_;
  std::string& error_;
  size_t pos_ = 0;
};

}  // namespace

// AddTicks, and through it AddSeconds and AddDays, build their results here, so this is where a
// sum beyond the calendar is checked.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  VANTOR_ASSERT(IsValidTicks(ticks), "ticks outside the calendar");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  VANTOR_ASSERT(IsValid(year, month, day, hour, minute, second, millisecond),
                "not a calendar date and time");
  ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
           minute * kTicksPerMinute + second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  VANTOR_ASSERT(month >= 1 && month <= 12, "month outside 1-12");
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
  // The order matters: DaysInMonth asserts on the month and indexes a table with it, so the month
  // test has to short-circuit first.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Peels off 400-, 100-, 4- and 1-year blocks, largest first, leaving a zero-based day of the year.
// Day 146096 (0400-12-31) shows why the two caps exist: 4 centuries become 3, leaving 36524; 24
// quads leave 1460; 4 years become 3, leaving 365. The year is 300 + 96 + 3 + 1 = 400 and
// dayOfYear is 366.
DateTime::Civil DateTime::ToCivil() const {
  int64_t n = ticks_ / kTicksPerDay;
  int64_t cycles400 = n / kDaysPer400Years;
  n %= kDaysPer400Years;
  // The last day of a 400-year cycle (and of a 4-year one) would otherwise count as a new one.
  int64_t centuries = std::min<int64_t>(n / kDaysPer100Years, 3);
  n -= centuries * kDaysPer100Years;
  int64_t quads = n / kDaysPer4Years;
  n %= kDaysPer4Years;
  int64_t years = std::min<int64_t>(n / 365, 3);
  n -= years * 365;

  Civil c{};
  c.year = static_cast<int>(cycles400 * 400 + centuries * 100 + quads * 4 + years + 1);
  c.dayOfYear = static_cast<int>(n) + 1;
  int leap = IsLeapYear(c.year) ? 1 : 0;
  int month = 1;
  while (month < 12) {
    // Zero-based day on which the following month starts; the leap day shifts the starts from
    // March on.
    int nextStart = kDaysBeforeMonth[month] + (month >= 2 ? leap : 0);
    if (n < nextStart) break;
    ++month;
  }
  c.month = month;
  c.day = static_cast<int>(n) - kDaysBeforeMonth[month - 1] - (month > 2 ? leap : 0) + 1;
  return c;
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::DayOfYear() const { return ToCivil().dayOfYear; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const {
  return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond);
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(UnitsToTicks(seconds, kTicksPerSecond));
}

DateTime DateTime::AddDays(double days) const { return AddTicks(UnitsToTicks(days, kTicksPerDay)); }

double DateTime::SecondsSince(const DateTime& earlier) const {
  // The difference is negative when `earlier` is in fact later. Quotient and remainder then share
  // the sign: -15,000,000 ticks give -1 + -0.5.
  int64_t d = ticks_ - earlier.ticks_;
  // Whole seconds and the remainder apart, so long spans keep sub-second precision.
  return static_cast<double>(d / kTicksPerSecond) +
         static_cast<double>(d % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::ToIso8601() const {
  Civil c = ToCivil();
  char buf[48];
  int len = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                          Hour(), Minute(), Second());
  std::string out(buf, static_cast<size_t>(len));
  int fraction = static_cast<int>(ticks_ % kTicksPerSecond);
  if (fraction != 0) {
    // Padding to seven digits keeps leading zeros significant; trailing ones are then cut, so
    // 5,000,000 ticks end as ".5". The nonzero fraction guarantees that the trimming stops at a
    // digit.
    std::snprintf(buf, sizeof buf, ".%07d", fraction);
    std::string digits(buf);
    while (digits.back() == '0') digits.pop_back();
    out += digits;
  }
  // Local times get no suffix, and the parser reads such text as local, so the kind survives a
  // round trip.
  if (kind_ == DateTimeKind::Utc) out += 'Z';
  return out;
}

bool DateTime::ParseIso8601(std::string_view text, DateTime& out, std::string& error) {
  std::optional<int> offset;
  return ParseIso8601(text, out, offset, error);
}

// Both outputs are assigned only at the very end, so a failure at any step leaves them as they
// were. Year and month are range-checked before DaysInMonth uses them.
bool DateTime::ParseIso8601(std::string_view text, DateTime& out, std::optional<int>& offsetMinutes,
                            std::string& error) {
  IsoReader r(text, error);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  if (!r.Number(4, "year", year) || !r.InRange(year, 1, 9999, "year")) return false;
  if (!r.Expect('-', "year") || !r.Number(2, "month", month)) return false;
  if (!r.InRange(month, 1, 12, "month")) return false;
  if (!r.Expect('-', "month") || !r.Number(2, "day", day)) return false;
  if (day < 1 || day > DaysInMonth(year, month)) {
    char ym[16];
    std::snprintf(ym, sizeof ym, "%04d-%02d", year, month);
    return r.FailPlain("day " + std::to_string(day) + " does not exist in " + ym + " (1-" +
                       std::to_string(DaysInMonth(year, month)) + ")");
  }

  std::optional<int> offset;
  // A bare date means midnight. Anything after it must begin with 'T', so an offset cannot follow
  // a date without a time.
  if (!r.AtEnd()) {
    if (!r.Expect('T', "date")) return false;
    if (!r.Number(2, "hour", hour) || !r.InRange(hour, 0, 23, "hour")) return false;
    if (!r.Expect(':', "hour") || !r.Number(2, "minute", minute)) return false;
    if (!r.InRange(minute, 0, 59, "minute")) return false;
    if (r.Peek() == ':') {
      r.Skip();
      if (!r.Number(2, "second", second) || !r.InRange(second, 0, 59, "second")) return false;
      if (r.Peek() == '.') {
        r.Skip();
        int digits = 0;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 * 100,000
        // ticks. The seventh digit is worth one tick, and an eighth would be worth nothing.
        int64_t scale = kTicksPerSecond;
        while (r.Peek() >= '0' && r.Peek() <= '9') {
          if (++digits > 7) return r.Fail("more than 7 fraction digits (100 ns)");
          scale /= 10;
          fractionTicks += (r.Peek() - '0') * scale;
          r.Skip();
        }
        if (digits == 0) return r.Fail("expected digits after '.'");
      }
    }
    if (r.Peek() == 'Z') {
      r.Skip();
      offset = 0;
    } else if (r.Peek() == '+' || r.Peek() == '-') {
      int sign = r.Peek() == '-' ? -1 : 1;
      r.Skip();
      int oh = 0, om = 0;
      if (!r.Number(2, "offset hour", oh) || !r.InRange(oh, 0, 23, "offset hour")) return false;
      if (!r.Expect(':', "offset hour") || !r.Number(2, "offset minute", om)) return false;
      if (!r.InRange(om, 0, 59, "offset minute")) return false;
      // The sign covers hours and minutes together: "-05:30" is -330.
      offset = sign * (oh * 60 + om);
    }
    if (!r.AtEnd()) return r.Fail("expected the end of the text");
  }

  int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                  minute * kTicksPerMinute + second * kTicksPerSecond + fractionTicks;
  DateTimeKind kind = DateTimeKind::Local;
  if (offset) {
    // Zones east of UTC are ahead of it, so the offset is subtracted: 12:00+02:00 is 10:00 UTC.
    // This can push a valid date out of range, as 0001-01-01T00:00+01:00 does, so the ticks are
    // tested before the asserting constructor sees them.
    ticks -= *offset * kTicksPerMinute;
    kind = DateTimeKind::Utc;
    if (!IsValidTicks(ticks)) {
      return r.FailPlain("with its offset the moment falls outside years 1-9999");
    }
  }
  out = DateTime(ticks, kind);
  offsetMinutes = offset;
  return true;
}

}  // namespace engine
