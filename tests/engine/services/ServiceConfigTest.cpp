/*
 * Checks how service settings are put together from a services.json in the save folder and the
 * command-line map, and how they are read as text, numbers and bools. The fixture leaves Reload to
 * the tests, since each must first write its inputs. Faults do not stop the program: they are
 * logged as errors, which an observer collects, and the read falls back to the caller's default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "services/ServiceConfig.h"
#include "support/TempDir.h"

using engine::LaunchOptions;
using engine::ServiceConfig;

namespace {

class ServiceConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions::Get().services.clear();
    LaunchOptions::Get().saveDir = dir.path();
    // The observer holds `this`, so TearDown has to remove it before `errors` is destroyed.
    engine::Log::SetObserver([this](engine::LogLevel level, std::string_view msg) {
      if (level == engine::LogLevel::Error) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    engine::Log::SetObserver({});
    LaunchOptions::Get().services.clear();
    LaunchOptions::Get().saveDir.clear();
    ServiceConfig::Get().Reload();
  }
  testsupport::TempDir dir;
  std::vector<std::string> errors;
};

TEST_F(ServiceConfigTest, CommandLineWinsOverTheFile) {
  dir.Write("services.json",
            R"({"remote.fetch": "failure", "remote.fetch_delay": 0.5, "ads.fill": false})");
  LaunchOptions::Get().services["remote.fetch"] = "throttled";
  ServiceConfig::Get().Reload();
  const ServiceConfig& c = ServiceConfig::Get();
  EXPECT_EQ(c.GetString("remote.fetch"), "throttled");
  EXPECT_DOUBLE_EQ(c.GetDouble("remote.fetch_delay"), 0.5);
  EXPECT_FALSE(c.GetBool("ads.fill", true));
  EXPECT_FALSE(c.Has("remote.dependency"));
  // An absent key gives the fallback without an error, unlike a present but unreadable one.
  EXPECT_EQ(c.GetString("remote.dependency", "available"), "available");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServiceConfigTest, BadValuesAreReportedAndFallBack) {
  // The whole text must fit the type: "4x" is not taken as 4, and empty text is no number. "Yes"
  // passes whatever its letter case.
  LaunchOptions::Get().services = {{"n", "4x"}, {"b", "maybe"}, {"d", ""}, {"ok", "Yes"}};
  ServiceConfig::Get().Reload();
  const ServiceConfig& c = ServiceConfig::Get();
  EXPECT_EQ(c.GetInt("n", 7), 7);
  EXPECT_TRUE(c.GetBool("b", true));
  EXPECT_DOUBLE_EQ(c.GetDouble("d", 1.5), 1.5);
  EXPECT_TRUE(c.GetBool("ok"));
  // One error for each bad read, in the order of the reads above, so the first is about "n".
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"n\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("4x"), std::string::npos) << errors[0];
}

TEST_F(ServiceConfigTest, MalformedFileIsReportedAndLeftAlone) {
  const auto file = dir.Write("services.json", R"({"remote.fetch": "failure",)");
  // A file that fails to parse must not cost the command-line settings.
  LaunchOptions::Get().services["x"] = "1";
  ServiceConfig::Get().Reload();
  EXPECT_FALSE(ServiceConfig::Get().Has("remote.fetch"));
  EXPECT_EQ(ServiceConfig::Get().GetInt("x"), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("services.json"), std::string::npos);

  dir.Write("services.json", R"({"list": [1], "fine": 3})");
  // Cleared so that the count below covers the second file alone. That file parses, so just its
  // array entry is dropped and "fine" stays.
  errors.clear();
  ServiceConfig::Get().Reload();
  EXPECT_EQ(ServiceConfig::Get().GetInt("fine"), 3);
  EXPECT_FALSE(ServiceConfig::Get().Has("list"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"list\""), std::string::npos);
}

TEST_F(ServiceConfigTest, SetOverridesUntilReload) {
  LaunchOptions::Get().services["remote.fetch"] = "failure";
  ServiceConfig::Get().Reload();
  ServiceConfig::Get().Set("remote.fetch", "pending");
  EXPECT_EQ(ServiceConfig::Get().GetString("remote.fetch"), "pending");
  // Reload builds the settings anew from their sources, which discards what Set put in.
  ServiceConfig::Get().Reload();
  EXPECT_EQ(ServiceConfig::Get().GetString("remote.fetch"), "failure");
}

}  // namespace
