/*
 * Pins down how values turn into text and back: the exact strings the Format functions write, the
 * strings the Parse functions accept, and case changes limited to ASCII. Most tests are tables of
 * input and expected result, and one round trip feeds formatted values back into the parsers.
 * Parsing takes the whole string or fails, and a failure returns false and leaves the output
 * argument as it was.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "core/Random.h"
#include "core/TextForm.h"

namespace engine {
namespace {

TEST(TextForm, BooleansAreCapitalised) {
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
}

TEST(TextForm, FloatsUseTheShortestFormThatReadsBack) {
  // A third needs eight digits to read back as the same float. The rows also fix where plain
  // digits give way to an exponent: 1e-5 is written out, 1e-6 is not.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2.0f, "2"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f / 3.0f, "0.33333334"},
      {100.0f, "100"},
      {0.02f, "0.02"},
      {16777216.0f, "16777216"},
      {123456.79f, "123456.79"},
      {1e-5f, "0.00001"},
      {1e-6f, "1e-06"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(TextForm, DoublesUseTheShortestFormThatReadsBack) {
  // 0.1f widened to double is no longer the double nearest 0.1, so it takes 17 digits to read
  // back.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.1f, "0.10000000149011612"},
      {123456.789, "123456.789"},
      {-7.0, "-7"},
      {1e100, "1e+100"},
      {1e15, "1e+15"},
      {999999999999999.0, "999999999999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
}

TEST(TextForm, AnyFloatReadsBackBitForBit) {
  Random::Seed(99);
  for (int i = 0; i < 100000; ++i) {
    // Random bits rather than random values, so tiny, huge and negative floats all turn up, and
    // NaNs too.
    float value = std::bit_cast<float>(Random::NextUInt32());
    std::string text = FormatFloat(value);
    float back = 0;
    ASSERT_TRUE(ParseFloat(text, back)) << text;
    // The text NaN carries no payload bits, so only being NaN can survive the trip.
    if (std::isnan(value)) {
      ASSERT_TRUE(std::isnan(back)) << text;
    } else {
      // Comparing bits tells -0 from 0, which == would not.
      ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
    }
  }
  for (double value : {0.1, 1.0 / 3, 6.02214076e23, 5e-324, -1e-300}) {
    double back = 0;
    ASSERT_TRUE(ParseDouble(FormatDouble(value), back));
    EXPECT_EQ(back, value);
  }
}

TEST(TextForm, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(ToLowerInvariant("HomeScreen/btnPlay_2"), "homescreen/btnplay_2");
  EXPECT_EQ(ToUpperInvariant("HomeScreen/btnPlay_2"), "HOMESCREEN/BTNPLAY_2");
  // The dotted/dotless I pair stays plain ASCII whatever the culture.
  EXPECT_EQ(ToLowerInvariant("TITLE"), "title");
  EXPECT_EQ(ToUpperInvariant("title"), "TITLE");
  // The bytes of the accented letters lie outside ASCII and pass through unchanged.
  EXPECT_EQ(ToLowerInvariant("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
  // These characters sit just outside A-Z and a-z, so a range check off by one would alter them.
  EXPECT_EQ(ToUpperInvariant("@[`{"), "@[`{");
}

TEST(TextForm, ParseIntAcceptsOnlyAWholeNumber) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+7", true, 7},
      {"0", true, 0},
      {"-2147483648", true, INT32_MIN},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"12abc", false, 0},
      {" 12", false, 0},
      {"12 ", false, 0},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"++1", false, 0},
      {"1.5", false, 0},
      {"0x10", false, 0},
      {"2147483648", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 12345, so finding it afterwards shows that a failed parse wrote nothing.
    int out = 12345;
    EXPECT_EQ(ParseInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
  }
  // The limit follows the output type: 2147483648 fails above for int but fits here, while 2^63 is
  // one too many for int64_t.
  int64_t wide = 0;
  EXPECT_TRUE(ParseInt("2147483648", wide));
  EXPECT_EQ(wide, 2147483648LL);
  EXPECT_FALSE(ParseInt("9223372036854775808", wide));
}

TEST(TextForm, ParseFloatAcceptsOnlyAWholeNumber) {
  const struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"1.5", true, 1.5f},
      {"-2", true, -2.0f},
      {"1e3", true, 1000.0f},
      {".5", true, 0.5f},
      {"+0.25", true, 0.25f},
      {"-0", true, -0.0f},
      {"Infinity", true, std::numeric_limits<float>::infinity()},
      {"", false, 0},
      {"1.5f", false, 0},
      {"1,5", false, 0},
      {"abc", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"+-1", false, 0},
      {"1e", false, 0},
      {"1e50", false, 0},
  };
  // Infinity is accepted by name, but 1e50, too large for a float, is a failure rather than
  // infinity.
  for (const auto& c : cases) {
    float out = 7.0f;
    EXPECT_EQ(ParseFloat(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 7.0f) << '"' << c.text << '"';
  }
  // Kept out of the table because NaN never compares equal, even to itself.
  float nan = 0;
  EXPECT_TRUE(ParseFloat("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace engine
