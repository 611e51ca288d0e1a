/*
 * Logs events through the analytics and attribution services, then reads them back from a
 * JSON-lines file in a temporary save folder and from the trace, checking that both carry the same
 * records in the same order. The fixture points process-wide launch options at that folder and
 * collects trace calls in a vector. Further cases rename the file, start a second service that
 * needs a key, and fill the file until it rotates. A setting put into the launch options counts
 * only after Reload, so the tests reload before they log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/SecondAnalyticsService.h"
#include "services/ServiceConfig.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder and the emptied settings come before Reload, which reads both the launch options
    // and a services.json in the save folder.
    engine::LaunchOptions::Get().saveDir = dir.path();
    engine::LaunchOptions::Get().services.clear();
    engine::ServiceConfig::Get().Reload();
    // The writer holds `this`, so TearDown has to replace it; a later event would otherwise be
    // pushed into a destroyed vector.
    engine::Trace::SetWriter([this](std::string_view ev, const json& f) {
      trace.push_back({{"ev", ev}, {"f", f}});
    });
  }
  void TearDown() override {
    engine::Trace::SetWriter({});
    engine::LaunchOptions::Get().saveDir.clear();
    engine::LaunchOptions::Get().services.clear();
    engine::ServiceConfig::Get().Reload();
    // These services are used through static calls, so what they remember would outlast the
    // fixture without a reset.
    engine::AttributionService::Reset();
    engine::SecondAnalyticsService::Reset();
  }
  // Parses each line by itself, so a torn line throws and fails the test. A file that does not
  // exist gives an empty vector, which is why callers check the size before indexing.
  std::vector<json> Lines(const std::string& file = "analytics.jsonl") const {
    std::vector<json> out;
    std::ifstream in(dir.path() / file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
  testsupport::TempDir dir;
  std::vector<json> trace;
};

TEST_F(Analytics, EventsGoToTheFileAndTheTraceInOrder) {
  engine::AnalyticsService::LogEvent("start_level_007");
  engine::AnalyticsService::LogEvent("ad_impression",
                                     {{"ad_platform", std::string("mediator")}, {"value", 0.25}});
  engine::AttributionService::SendEvent("af_achieved_level", {{"complete_level", "12"}});

  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "analytics");
  EXPECT_EQ(lines[0]["name"], "start_level_007");
  // An event logged without parameters still carries an empty object.
  EXPECT_EQ(lines[0]["params"], json::object());
  EXPECT_EQ(lines[1]["params"], (json{{"ad_platform", "mediator"}, {"value", 0.25}}));
  EXPECT_EQ(lines[2]["service"], "attribution");
  EXPECT_EQ(lines[2]["params"], (json{{"complete_level", "12"}}));

  // Attribution events are traced under the same "analytics" name and differ by their service
  // field, hence three matches.
  std::vector<json> events;
  for (const json& t : trace)
    if (t["ev"] == "analytics") events.push_back(t["f"]);
  ASSERT_EQ(events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i]["service"], lines[i]["service"]);
    EXPECT_EQ(events[i]["name"], lines[i]["name"]);
    EXPECT_EQ(events[i]["params"], lines[i]["params"]);
  }
}

TEST_F(Analytics, FileNameIsASettingAndRevenueCarriesItsMap) {
  engine::LaunchOptions::Get().services["analytics.file"] = "events.jsonl";
  engine::ServiceConfig::Get().Reload();
  engine::AttributionService::LogAdRevenue("netA", "MAX", 0.5, "USD", {{"ad_unit", "u1"}});
  const std::vector<json> lines = Lines("events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "ad_revenue");
  // The caller's map is nested under "values", while revenue sits beside it in params.
  EXPECT_EQ(lines[0]["params"]["values"], (json{{"ad_unit", "u1"}}));
  EXPECT_DOUBLE_EQ(lines[0]["params"]["revenue"].get<double>(), 0.5);
}

TEST_F(Analytics, SecondServiceNeedsItsKeySaysSoOnceQuietlyAndNeverShowsIt) {
  std::vector<std::pair<engine::LogLevel, std::string>> said;
  engine::Log::SetObserver(
      [&](engine::LogLevel l, std::string_view m) { said.emplace_back(l, std::string(m)); });
  EXPECT_FALSE(engine::SecondAnalyticsService::Initialize());
  EXPECT_FALSE(engine::SecondAnalyticsService::Initialize());
  // The observer writes to a local and TearDown does not remove it, so it goes before the first
  // ASSERT that could return early.
  engine::Log::SetObserver({});
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].first, engine::LogLevel::Info) << "a stand-in without a key is no fault";
  EXPECT_NE(said[0].second.find("analytics2.app_key"), std::string::npos);
  engine::LaunchOptions::Get().services["analytics2.app_key"] = "s3cr3t-key";
  engine::ServiceConfig::Get().Reload();
  EXPECT_TRUE(engine::SecondAnalyticsService::Initialize());
  EXPECT_TRUE(engine::SecondAnalyticsService::initialized());
  for (const json& t : trace) EXPECT_EQ(t.dump().find("s3cr3t"), std::string::npos) << t;
}

}  // namespace

namespace {

TEST_F(Analytics, AFullFileIsRotatedSoTheSaveFolderStaysSmall) {
  engine::LaunchOptions::Get().services["analytics.max_bytes"] = "2000";
  engine::ServiceConfig::Get().Reload();
  // A line holds service, name and params, more than 50 bytes, so 200 events pass the 2000-byte
  // limit several times over.
  for (int i = 0; i < 200; ++i)
    engine::AnalyticsService::LogEvent("start_level_" + std::to_string(i));
  const auto file = dir.path() / "analytics.jsonl";
  std::filesystem::path old = file;
  old += ".1";
  ASSERT_TRUE(std::filesystem::exists(old));
  // The bound leaves 200 bytes above the limit, so the exact byte at which the switch happens is
  // not pinned.
  EXPECT_LT(std::filesystem::file_size(file), 2200u);
  EXPECT_LT(std::filesystem::file_size(old), 2200u);
  // The newest event is the last line of the current file; nothing is torn mid-line.
  const std::vector<json> now = Lines();
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back()["name"], "start_level_199");
  const std::vector<json> before = Lines("analytics.jsonl.1");
  ASSERT_FALSE(before.empty());
  // "start_level_" has 12 characters, so substr(12) leaves the number. The old file's last number
  // plus one must be the current file's first: no event is lost or doubled at the switch.
  EXPECT_EQ(std::stoi(before.back()["name"].get<std::string>().substr(12)) + 1,
            std::stoi(now.front()["name"].get<std::string>().substr(12)));
}

}  // namespace
