/*
 * Checks what a failed engine assertion reports and what happens next. The fixture installs a
 * handler that records the failure and throws, so tests can trigger date checks and inspect the
 * recorded text. The default handler is tested without the fixture, in a death test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Assert.h"
#include "core/DateTime.h"

namespace engine {
namespace {

struct Caught : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Replaces the handler for one test and puts the previous one back.
class AssertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Assert::SetHandler([this](const Assert::Failure& f) {
      last = f;
      condition = std::string(f.condition);
      message = std::string(f.message);
      // Throwing leaves the failed check by unwinding, so the code after it never runs with the
      // bad value.
      throw Caught(message);
    });
  }
  void TearDown() override { Assert::SetHandler(std::move(previous_)); }

  Assert::Failure last;
  std::string condition, message;

 private:
  Assert::Handler previous_;
};

TEST_F(AssertTest, AFailedCheckReachesTheHandlerWithWhatFailedAndWhere) {
  EXPECT_THROW(DateTime::DaysInMonth(2026, 13), Caught);
  EXPECT_EQ(condition, "month >= 1 && month <= 12");
  EXPECT_EQ(message, "month outside 1-12");
  EXPECT_GT(last.line, 0);
  EXPECT_NE(std::string(last.file).find("DateTime.cpp"), std::string::npos);

  EXPECT_THROW(DateTime(2026, 2, 30), Caught);
  EXPECT_EQ(message, "not a calendar date and time");
  EXPECT_THROW(DateTime(-1), Caught);
}

TEST_F(AssertTest, ChecksThatHoldNeverCallTheHandler) {
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_NO_THROW(DateTime(2026, 12, 26));
  EXPECT_TRUE(message.empty());
}

// EXPECT_DEATH runs the statement in a child process and matches its stderr.
TEST(AssertDefault, TheDefaultHandlerNamesTheCheckAndStops) {
  EXPECT_DEATH(DateTime::DaysInMonth(2026, 0), "check failed: month >= 1 && month <= 12");
}

}  // namespace
}  // namespace engine
