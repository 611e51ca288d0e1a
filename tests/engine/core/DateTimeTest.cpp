/*
 * Checks DateTime, a moment held as a count of 100-nanosecond ticks from 0001-01-01 plus a Local
 * or Utc kind. Known values and a walk over the whole calendar pin down the conversion between
 * ticks and date fields. Later tests cover validity, arithmetic, comparison, and ISO 8601 text in
 * both directions, with tables that pair each text with its expected result or error.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"

namespace engine {
namespace {

// dayOfWeek counts from Sunday as 0, so 0001-01-01, a Monday, is 1; dayOfYear starts at 1 and
// reaches 366 in a leap year.
struct KnownMoment {
  int year, month, day, hour, minute, second, ms;
  int64_t ticks;
  int dayOfWeek, dayOfYear;
};

// Ticks worked out as days since 0001-01-01 (365 a year plus the leap days) times 864e9.
TEST(DateTime, KnownMomentsHaveKnownTicks) {
  // For 1970-01-01 that is 719,162 days times 864e9. The last row sits 9,999 ticks below the
  // maximum because a millisecond is 10,000 ticks and the row stops at the start of the final one.
  const KnownMoment cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 6, 1},
      {2000, 2, 29, 12, 34, 56, 789, 630'874'244'967'890'000, 2, 60},
      {2024, 12, 31, 0, 0, 0, 0, 638'712'000'000'000'000, 2, 366},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999, 5, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms);
    EXPECT_EQ(d.Ticks(), c.ticks);
    // Built from the table's ticks rather than from d, so a mistake shared by both directions
    // cannot cancel out.
    DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), c.hour);
    EXPECT_EQ(back.Minute(), c.minute);
    EXPECT_EQ(back.Second(), c.second);
    EXPECT_EQ(back.Millisecond(), c.ms);
    EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
  }
}

bool TestLeap(int y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

// Walks every day of the calendar, checking each against a successor rule kept apart from the
// engine's own arithmetic.
TEST(DateTime, EveryDayRoundTrips) {
  const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = 1, m = 1, d = 1, dow = 1, doy = 1;
  // kMaxTicks is the last tick of 9999-12-31, so the final pass starts at that day's midnight and
  // the walk covers all 3,652,059 days.
  for (int64_t ticks = 0; ticks <= DateTime::kMaxTicks; ticks += DateTime::kTicksPerDay) {
    DateTime t(ticks);
    // An ASSERT ends the test at the first wrong day instead of reporting up to millions of them.
    ASSERT_EQ(t.Year(), y) << ticks;
    ASSERT_EQ(t.Month(), m) << y;
    ASSERT_EQ(t.Day(), d) << y << "-" << m;
    ASSERT_EQ(t.DayOfWeek(), dow) << y << "-" << m << "-" << d;
    ASSERT_EQ(t.DayOfYear(), doy) << y << "-" << m << "-" << d;
    ASSERT_EQ(DateTime(y, m, d).Ticks(), ticks) << y << "-" << m << "-" << d;
    // Taken before d moves on, since the rollover below compares the new day with the length of
    // the current month.
    int length = monthLength[m - 1] + (m == 2 && TestLeap(y) ? 1 : 0);
    ASSERT_EQ(DateTime::DaysInMonth(y, m), length);
    dow = (dow + 1) % 7;
    ++doy;
    if (++d > length) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
        doy = 1;
      }
    }
  }
  // Stepping past 9999-12-31 rolls the counters to 1 January 10000, which shows that the walk
  // reached the end.
  EXPECT_EQ(y, 10000);
}

TEST(DateTime, LeapYearsFollowTheGregorianRule) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2100));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(1900, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(2024, 4, 31));
  // Hours run from 0 to 23, so 24:00 is not accepted as the end of a day.
  EXPECT_FALSE(DateTime::IsValid(2024, 1, 1, 24));
  EXPECT_FALSE(DateTime::IsValid(0, 1, 1));
}

TEST(DateTime, DateKeepsDayAndKind) {
  DateTime t(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc);
  DateTime day = t.Date();
  EXPECT_EQ(day.Ticks(), DateTime(2024, 3, 5).Ticks());
  EXPECT_EQ(day.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2024, 3, 5).Date().Ticks(), DateTime(2024, 3, 5).Ticks());
}

TEST(DateTime, ArithmeticCrossesLeapDaysAndKeepsTicks) {
  DateTime noon(2000, 2, 28, 12, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(noon.AddDays(1), DateTime(2000, 2, 29, 12));
  // Noon on the 28th plus 36 hours is midnight on 1 March, passing through the 29th.
  EXPECT_EQ(noon.AddDays(1.5), DateTime(2000, 3, 1));
  // Equality looks only at ticks, so the kind needs its own check.
  EXPECT_EQ(noon.AddDays(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1));
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1), DateTime(2023, 12, 31, 23, 59, 59));
  // 1e-7 s is exactly one tick, the smallest step.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e-7).Ticks(), DateTime(2024, 1, 1).Ticks() + 1);

  // A century in seconds plus a quarter second: the fraction survives the large whole part.
  DateTime base(2000, 1, 1);
  DateTime later = base.AddSeconds(3'155'760'000.25);
  EXPECT_EQ(later.Ticks() - base.Ticks(), 31'557'600'002'500'000);
  EXPECT_DOUBLE_EQ(later.SecondsSince(base), 3'155'760'000.25);
  EXPECT_DOUBLE_EQ(base.SecondsSince(later), -3'155'760'000.25);
}

TEST(DateTime, ComparesByTicks) {
  DateTime a(2024, 3, 5, 10);
  DateTime b(2024, 3, 5, 10, 0, 0, 1);
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, DateTime(a.Ticks(), DateTimeKind::Utc));
}

TEST(DateTime, Iso8601TextRoundTrips) {
  // Fractions are written without trailing zeros and left out when zero: 500 ms gives .5, and
  // 1,234,567 ticks give .1234567.
  const struct {
    DateTime moment;
    const char* text;
  } cases[] = {
      {DateTime(0), "0001-01-01T00:00:00"},
      {DateTime(2024, 3, 5, 14, 7, 9), "2024-03-05T14:07:09"},
      {DateTime(2000, 2, 29, 0, 0, 0, 500, DateTimeKind::Utc), "2000-02-29T00:00:00.5Z"},
      {DateTime(DateTime(2024, 3, 5, 14, 7, 9).Ticks() + 1'234'567), "2024-03-05T14:07:09.1234567"},
      {DateTime(DateTime::kMaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.moment.ToIso8601(), c.text);
    DateTime parsed;
    std::string error;
    ASSERT_TRUE(DateTime::ParseIso8601(c.text, parsed, error)) << error;
    EXPECT_EQ(parsed.Ticks(), c.moment.Ticks()) << c.text;
    EXPECT_EQ(parsed.Kind(), c.moment.Kind()) << c.text;
  }
}

TEST(DateTime, ParsesEveryAcceptedForm) {
  const struct {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
    // Minutes east of UTC; empty when the text has no offset, 0 for Z.
    std::optional<int> offset;
  } cases[] = {
      {"2024-03-05", DateTime(2024, 3, 5), DateTimeKind::Local, std::nullopt},
      {"2024-03-05T10:30", DateTime(2024, 3, 5, 10, 30), DateTimeKind::Local, std::nullopt},
      {"2024-03-05T10:30:15", DateTime(2024, 3, 5, 10, 30, 15), DateTimeKind::Local, {}},
      {"2024-03-05T10:30:15.25", DateTime(2024, 3, 5, 10, 30, 15, 250), DateTimeKind::Local, {}},
      {"2024-03-05T10:30Z", DateTime(2024, 3, 5, 10, 30), DateTimeKind::Utc, 0},
      {"2024-03-05T01:30+02:00", DateTime(2024, 3, 4, 23, 30), DateTimeKind::Utc, 120},
      {"2024-03-04T23:30:00-05:30", DateTime(2024, 3, 5, 5, 0), DateTimeKind::Utc, -330},
      {"2000-02-29T23:59+00:00", DateTime(2000, 2, 29, 23, 59), DateTimeKind::Utc, 0},
  };
  // The offset is subtracted to reach UTC: 01:30+02:00 becomes 23:30 the day before, and
  // 23:30-05:30 becomes 05:00 the day after.
  for (const auto& c : cases) {
    DateTime parsed;
    // Starts at a value no row expects, so a parse that does not write the offset, even to clear
    // it, shows up.
    std::optional<int> offset = 999;
    std::string error;
    ASSERT_TRUE(DateTime::ParseIso8601(c.text, parsed, offset, error)) << c.text << ": " << error;
    EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text << " read as " << parsed.ToIso8601();
    EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    EXPECT_EQ(offset, c.offset) << c.text;
  }
}

TEST(DateTime, ParseErrorsSayWhatIsWrong) {
  // Character positions in messages count from 1: the slash in 2024/03/05 is at 5. The last row
  // has valid fields but fails on conversion, since 00:30 minus one hour falls before year 1.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "expected a 4-digit year, found the end"},
      {"24-03-05", "expected a 4-digit year"},
      {"0000-01-01", "year 0 is outside 1-9999"},
      {"2024/03/05", "expected '-' after the year, found '/' at character 5"},
      {"2024-13-01", "month 13 is outside 1-12"},
      {"2023-02-29", "day 29 does not exist in 2023-02 (1-28)"},
      {"1900-02-29", "day 29 does not exist in 1900-02"},
      {"2024-04-31", "day 31 does not exist in 2024-04 (1-30)"},
      {"2024-03-05 10:00", "expected 'T' after the date, found ' '"},
      {"2024-03-05T", "expected a 2-digit hour, found the end"},
      {"2024-03-05T24:00", "hour 24 is outside 0-23"},
      {"2024-03-05T10:60", "minute 60 is outside 0-59"},
      {"2024-03-05T10", "expected ':' after the hour"},
      {"2024-03-05T10:00:61", "second 61 is outside 0-59"},
      {"2024-03-05T10:00:00.", "expected digits after '.'"},
      {"2024-03-05T10:00:00.12345678", "more than 7 fraction digits"},
      {"2024-03-05T10:00+2:00", "expected a 2-digit offset hour"},
      {"2024-03-05T10:00+02:75", "offset minute 75 is outside 0-59"},
      {"2024-03-05T10:00Zjunk", "expected the end of the text, found 'j'"},
      {"2024-03-05T10:00:00 ", "expected the end of the text, found ' '"},
      {"0001-01-01T00:30+01:00", "outside years 1-9999"},
  };
  for (const auto& c : cases) {
    DateTime untouched(2024, 1, 1);
    // A failed parse must leave the caller's value as it was, so out starts from a known date.
    DateTime out = untouched;
    std::string error;
    EXPECT_FALSE(DateTime::ParseIso8601(c.text, out, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
    EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    EXPECT_EQ(out.Ticks(), untouched.Ticks()) << c.text;
  }
}

}  // namespace
}  // namespace engine
