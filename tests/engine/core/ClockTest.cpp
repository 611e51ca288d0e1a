/*
 * Checks the engine clock in its two modes: fixed to a given start that then advances with elapsed
 * time, and following the system. The clock is static state shared between tests, so the fixture
 * resets it before and after each one. SystemZone also saves and restores the TZ variable around
 * tests that change the zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/Clock.h"

namespace engine {
namespace {

class ClockTest : public testing::Test {
 protected:
  void SetUp() override { Clock::Reset(); }
  void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, OffsetFixesLocalAndUtcAndBothAdvanceWithTheSource) {
  double elapsed = 0;
  // The lambda holds elapsed by reference, so assigning to it moves the clock.
  Clock::SetElapsedSource([&] { return elapsed; });
  std::string error;
  ASSERT_TRUE(Clock::FixStartIso("2024-03-05T10:00:00+02:00", error)) << error;
  EXPECT_TRUE(Clock::IsFixed());

  EXPECT_EQ(Clock::Now().ToIso8601(), "2024-03-05T10:00:00");
  EXPECT_EQ(Clock::UtcNow().ToIso8601(), "2024-03-05T08:00:00Z");
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);

  elapsed = 90.5;
  EXPECT_EQ(Clock::Now().ToIso8601(), "2024-03-05T10:01:30.5");
  EXPECT_EQ(Clock::UtcNow().ToIso8601(), "2024-03-05T08:01:30.5Z");
  EXPECT_EQ(Clock::NowTicks(), DateTime(2024, 3, 5, 10, 1, 30, 500).Ticks());

  // Across midnight the local date moves on before the UTC one.
  elapsed = 14 * 3600.0;
  // 10:00 plus 14 hours is 00:00 on the 6th locally, but 22:00 on the 5th in UTC.
  EXPECT_EQ(Clock::Now().Day(), 6);
  EXPECT_EQ(Clock::UtcNow().Day(), 5);
  EXPECT_DOUBLE_EQ(Clock::Now().SecondsSince(Clock::UtcNow()), 2 * 3600.0);
}

TEST_F(ClockTest, WithoutOffsetTheTextIsLocalAndUtcMatchesIt) {
  std::string error;
  Clock::SetElapsedSource([] { return 0.0; });
  ASSERT_TRUE(Clock::FixStartIso("2023-12-31T23:59:59", error)) << error;
  EXPECT_EQ(Clock::Now().Ticks(), DateTime(2023, 12, 31, 23, 59, 59).Ticks());
  EXPECT_EQ(Clock::UtcNow().Ticks(), Clock::Now().Ticks());

  // A second fix replaces the first without a reset. Z means a zero offset, so both clocks read
  // 22:00.
  ASSERT_TRUE(Clock::FixStartIso("2023-12-31T22:00Z", error)) << error;
  EXPECT_EQ(Clock::Now().Ticks(), DateTime(2023, 12, 31, 22).Ticks());
  EXPECT_EQ(Clock::UtcNow().Ticks(), Clock::Now().Ticks());
}

TEST_F(ClockTest, BadStartTextLeavesTheSystemClock) {
  std::string error;
  EXPECT_FALSE(Clock::FixStartIso("2024-02-30", error));
  EXPECT_NE(error.find("day 30"), std::string::npos) << error;
  EXPECT_FALSE(Clock::IsFixed());
}

TEST_F(ClockTest, FixedClockWithoutSourceRunsOnSteadyTime) {
  DateTime local(2024, 6, 1, 12);
  Clock::FixStart(local, DateTime(2024, 6, 1, 10, 0, 0, 0, DateTimeKind::Utc));
  Clock::SetElapsedSource(nullptr);
  double since = Clock::Now().SecondsSince(local);
  EXPECT_GE(since, 0.0);
  EXPECT_LT(since, 5.0);
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
  std::string error;
  ASSERT_TRUE(Clock::FixStartIso("2001-01-01", error));
  Clock::Reset();
  EXPECT_FALSE(Clock::IsFixed());
  // Ticks at 1970-01-01 plus Unix seconds; std::time drops the fraction of a second, hence the
  // two-second tolerance.
  int64_t systemUtc = 621'355'968'000'000'000 +
                      static_cast<int64_t>(std::time(nullptr)) * DateTime::kTicksPerSecond;
  EXPECT_NEAR(static_cast<double>(Clock::UtcNowTicks() - systemUtc), 0.0,
              2.0 * DateTime::kTicksPerSecond);
}

#ifndef _WIN32
// POSIX zone strings need no zone database, so the offsets are known exactly.
class SystemZone : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    // The value is copied because a later setenv may invalidate the pointer; an empty optional
    // records that TZ was unset.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    ClockTest::TearDown();
  }
  static double LocalMinusUtc(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library rereads TZ here, before the clock asks for local time.
    tzset();
    return Clock::Now().SecondsSince(Clock::UtcNow());
  }
  std::optional<std::string> saved_;
};

TEST_F(SystemZone, LocalTimeFollowsTheZone) {
  EXPECT_NEAR(LocalMinusUtc("UTC0"), 0.0, 1.0);
  // POSIX zone strings count hours west of UTC, so EST5 is five hours behind and IST-5:30 is
  // ahead.
  EXPECT_NEAR(LocalMinusUtc("EST5"), -5 * 3600.0, 1.0);
  EXPECT_NEAR(LocalMinusUtc("IST-5:30"), 5.5 * 3600.0, 1.0);
}
#endif

}  // namespace
}  // namespace engine
