/*
 * Runs the logging and conversion helpers over small tables of input and expected output. The
 * logging test reads lines back through the global log observer, so it installs one first and
 * takes it off at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "online/CV_Utils.h"

using CorvelSDK::CV_Utils;
using engine::LogLevel;

namespace {

TEST(CV_Utils, LogTypeChoosesTheLevelAndEveryLineIsPrefixed) {
  std::vector<std::pair<LogLevel, std::string>> seen;
  engine::Log::SetObserver(
      [&](LogLevel level, std::string_view msg) { seen.emplace_back(level, msg); });
  for (auto [type, level] : {std::pair{3, LogLevel::Info},
                             {2, LogLevel::Warning},
                             {0, LogLevel::Error},
                             {1, LogLevel::Error},
                             {4, LogLevel::Error},
                             {-7, LogLevel::Error}}) {
    // Each pass starts empty, so the size check proves that one call gives exactly one line.
    seen.clear();
    CV_Utils::Log("ready", type);
    ASSERT_EQ(seen.size(), 1u) << type;
    EXPECT_EQ(seen[0].first, level) << type;
    EXPECT_EQ(seen[0].second, "====> Corvel SDK: ready");
  }
  // The lambda refers to the local `seen`, so it must not stay installed after the test returns.
  engine::Log::SetObserver({});
}

TEST(CV_Utils, ConversionsTreatOnlyOneAndTrueAsTrue) {
  for (auto [in, out] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}})
    EXPECT_EQ(CV_Utils::IntToBool(in), out) << in;
  EXPECT_EQ(CV_Utils::BoolToInt(true), 1);
  EXPECT_EQ(CV_Utils::BoolToInt(false), 0);
  // A leading space or an extra letter already makes the text false.
  for (auto [in, out] : {std::pair{"true", true},
                         {"True", true},
                         {"TRUE", true},
                         {" true", false},
                         {"1", false},
                         {"", false},
                         {"truer", false}})
    EXPECT_EQ(CV_Utils::StringToBool(in), out) << in;
}

}  // namespace
