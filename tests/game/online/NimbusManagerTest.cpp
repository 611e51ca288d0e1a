/*
 * Drives the remote configuration start-up through simulated app runs and checks what ends up in
 * the stored preferences, the log and the analytics trace. The fixture serves a small asset from a
 * temporary folder and sets the remote values in the launch options; Launch then builds a new
 * world, and Frames steps it through the dependency check, the two fetches and the writes.
 * Preferences outlive a Launch, which lets a test play a second run against values left by the
 * first. Options, observers and event lists are process-wide, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "online/CV_Data.h"
#include "online/CheckQC.h"
#include "online/NimbusManager.h"
#include "online/SDKManager.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceConfig.h"
#include "support/TempDir.h"

using CorvelSDK::CV_Data;
using CorvelSDK::NimbusManager;
using CorvelSDK::SDKManager;
using engine::LaunchOptions;
using engine::LogLevel;
using engine::Resources;
using nlohmann::json;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// `unserved` and `hien_qc` have defaults here but no value in the options SetUp fills, so they
// show what happens to a variable the service has no value for. `up` and `down` share the default
// 5, far from the remote 2.9 and -2.9, so a default can't pass for a fetched value.
const char* kAsset = R"({"data": [
  {"VariableName": "show_boss", "Type": "BOOLEAN", "DefaultValue": "True"},
  {"VariableName": "up", "Type": "NUMBER", "DefaultValue": "5"},
  {"VariableName": "down", "Type": "NUMBER", "DefaultValue": "5"},
  {"VariableName": "motto", "Type": "STRING", "DefaultValue": "web up"},
  {"VariableName": "unserved", "Type": "BOOLEAN", "DefaultValue": "True"},
  {"VariableName": "hien_qc", "Type": "BOOLEAN", "DefaultValue": "True"}
]})";

// One app run per Launch: a fresh world with the persistent services objects.
class Nimbus : public ::testing::Test {
 protected:
  // The roots change and the cache is cleared before a world exists, so the first load finds the
  // test asset and not a cached one. The static events are emptied before the fixture adds its own
  // handlers, so that handlers left from elsewhere don't run here.
  void SetUp() override {
    engine::Prefs::DeleteAll();
    content.Write("RemoteConfig/RemoteConfigData.json", kAsset);
    Resources::SetRoots({content.path()});
    Resources::ClearCache();
    LaunchOptions::Get().saveDir = save.path();
    LaunchOptions::Get().services.clear();
    LaunchOptions::Get().remote = {
        {"show_boss", "false"}, {"up", "2.9"}, {"down", "-2.9"}, {"motto", "hi there"}};
    engine::ServiceConfig::Get().Reload();
    engine::Network::SetReachable(true);
    NimbusManager::onNimbusInitSuccess.Clear();
    NimbusManager::OnRemoteConfigFetched.Clear();
    NimbusManager::OnRemoteConfigFetched.Add([this](int code) { fetched.push_back(code); });
    NimbusManager::onNimbusInitSuccess.Add([this] { ++inits; });
    engine::Log::SetObserver(
        [this](LogLevel level, std::string_view msg) { logs.emplace_back(level, msg); });
    // Keeps just the analytics records, among them those for attribution, which Names tells apart
    // by their `service` field.
    engine::Trace::SetWriter([this](std::string_view ev, const json& f) {
      if (ev == "analytics") analytics.push_back(f);
    });
  }
  // The writer, the observer and the event handlers capture `this`, so they have to go before the
  // fixture is destroyed. The first two are removed ahead of the world, so nothing logged or
  // traced while it is torn down is recorded.
  void TearDown() override {
    engine::Trace::SetWriter({});
    engine::Log::SetObserver({});
    world.reset();
    NimbusManager::onNimbusInitSuccess.Clear();
    NimbusManager::OnRemoteConfigFetched.Clear();
    engine::Prefs::DeleteAll();
    LaunchOptions::Get().saveDir.clear();
    LaunchOptions::Get().services.clear();
    LaunchOptions::Get().remote.clear();
    engine::ServiceConfig::Get().Reload();
    engine::AttributionService::Reset();
    engine::Network::SetReachable(true);
    Resources::SetRoots({kShippedContent});
    Resources::ClearCache();
  }
  // The old world goes first, so its components are gone before the quit flags and static state of
  // both managers are cleared for the new one. `fetched` starts empty for each run, while `inits`,
  // `logs` and `analytics` keep growing until a test clears them.
  void Launch() {
    world.reset();
    NimbusManager::ClearQuitFlag();
    NimbusManager::Reset();
    SDKManager::ClearQuitFlag();
    SDKManager::Reset();
    fetched.clear();
    world = std::make_unique<engine::World>();
    engine::GameObject& services = world->CreateObject("services");
    services.AddComponent<NimbusManager>();
    services.AddComponent<SDKManager>();
  }
  // With the default step, 10 frames are a sixth of a second; the milestone test passes 0.1 s to
  // cover long sessions in fewer frames.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
  }
  engine::RemoteConfigService& Service() { return engine::RemoteConfigService::Of(*world); }
  bool Logged(LogLevel level, const std::string& msg) const {
    for (auto& [l, m] : logs)
      if (l == level && m == msg) return true;
    return false;
  }
  // Ignores the level and compares the beginning only, for lines whose end varies, such as a time.
  // Searching backwards from position 0 can match only at the start of the message.
  bool LoggedStart(const std::string& prefix) const {
    for (auto& [l, m] : logs)
      if (m.rfind(prefix, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> Names(const std::string& service) const {
    std::vector<std::string> out;
    for (const json& e : analytics)
      if (e["service"] == service) out.push_back(e["name"]);
    return out;
  }

  // Declared ahead of `world`, so these folders are destroyed after it.
  testsupport::TempDir content, save;
  std::unique_ptr<engine::World> world;
  std::vector<int> fetched;
  int inits = 0;
  std::vector<std::pair<LogLevel, std::string>> logs;
  std::vector<json> analytics;
};

constexpr const char* kPrefix = "====> Corvel SDK: ";

TEST_F(Nimbus, FetchWritesEveryVariableByTypeAndLaterRunsReadItOffline) {
  Launch();
  Frames(10);
  EXPECT_TRUE(NimbusManager::IsReady());
  EXPECT_EQ(inits, 1);
  // A first fetch that succeeds raises no event of its own; the single 2 belongs to the second
  // fetch.
  EXPECT_EQ(fetched, std::vector<int>{2});
  EXPECT_EQ(Service().fetchCount(), 2) << "the first fetch and the one that writes";
  // The fallback -1 is not a value written here, so a missing key can't look like a stored 0.
  EXPECT_EQ(engine::Prefs::GetInt("show_boss", -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("up", -1), 2);
  // The fraction is cut off toward zero: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_EQ(engine::Prefs::GetInt("down", -1), -2);
  EXPECT_EQ(engine::Prefs::GetString("motto"), "hi there");
  EXPECT_EQ(engine::Prefs::GetInt("unserved", -1), 0)
      << "what the service reports, not the default";
  const std::string p = kPrefix;
  EXPECT_TRUE(Logged(LogLevel::Info, p + "Fetching data..."));
  EXPECT_TRUE(Logged(LogLevel::Info, p + "==========> Get Remote Config"));
  EXPECT_TRUE(LoggedStart(p + "Remote data loaded and ready (last fetch time "));
  EXPECT_TRUE(Logged(LogLevel::Info,
                     p + "Remote Config fetch success! variable: up, value: 2, type Number"));
  EXPECT_TRUE(Logged(LogLevel::Info,
                     p + "Remote Config fetch success! variable: down, value: -2, type Number"));
  EXPECT_TRUE(
      Logged(LogLevel::Info,
             p + "Remote Config fetch success! variable: show_boss, value: False, type Boolean"));
  EXPECT_TRUE(
      Logged(LogLevel::Info,
             p + "Remote Config fetch success! variable: motto, value: hi there, type String"));
  EXPECT_TRUE(Logged(LogLevel::Info, p + "get remote config done"));
  EXPECT_DOUBLE_EQ(engine::AnalyticsService::sessionTimeout(), 30 * 60);

  // The remote value changes while the network is down, so the second run can't learn of it and
  // still reads the 0 stored by the first.
  LaunchOptions::Get().remote["show_boss"] = "true";
  engine::Network::SetReachable(false);
  Launch();
  Frames(30);
  EXPECT_FALSE(NimbusManager::IsReady());
  EXPECT_TRUE(fetched.empty());
  EXPECT_FALSE(CV_Data::GetBoolData("show_boss")) << "the stored 0 beats the default True";
  EXPECT_EQ(CV_Data::GetIntData("up"), 2);

  // Once the connection is back the same run fetches by itself, and the stored 0 turns into 1
  // without another Launch.
  engine::Network::SetReachable(true);
  Frames(10);
  EXPECT_EQ(engine::Prefs::GetInt("show_boss"), 1);
  EXPECT_TRUE(CV_Data::GetBoolData("show_boss"));
}

// In run 0 no `hien_qc` is stored, so CheckQC writes 1 from `_isEnableQC`, and the fetch then
// replaces it with 0. In run 1 CheckQC starts with the same setting but must leave that 0 alone,
// which is why the value expected while offline goes from 1 to 0.
TEST_F(Nimbus, AdsFlagIsSeededOnTheFirstRunOnlyAndTheFetchOverwritesIt) {
  LaunchOptions::Get().remote["hien_qc"] = "false";
  for (int run = 0; run < 2; ++run) {
    // Offline first, so the seeded value can be read before a fetch replaces it.
    engine::Network::SetReachable(false);
    Launch();
    world->CreateObject("check").AddComponent<CorvelSDK::CheckQC>()->_isEnableQC = true;
    Frames(3);
    EXPECT_EQ(engine::Prefs::GetInt("hien_qc", -1), run == 0 ? 1 : 0) << "run " << run;
    engine::Network::SetReachable(true);
    Frames(10);
    EXPECT_EQ(fetched, std::vector<int>{2});
    EXPECT_FALSE(CV_Data::GetBoolData("hien_qc")) << "run " << run;
  }
}

TEST_F(Nimbus, FetchStartsTheFrameAfterTheConnectionComes) {
  engine::Network::SetReachable(false);
  Launch();
  Frames(20);
  EXPECT_FALSE(engine::Prefs::HasKey("up"));
  engine::Network::SetReachable(true);
  // Single frames are counted here: the first after the change still shows no fetch, the second
  // shows one. The five that follow leave room for the second fetch, which does the writing.
  Frames(1);
  EXPECT_EQ(Service().fetchCount(), 0) << "the check answers on a later frame";
  Frames(1);
  EXPECT_EQ(Service().fetchCount(), 1);
  Frames(5);
  EXPECT_EQ(engine::Prefs::GetInt("up", -1), 2);
}

// A failed dependency check ends the start-up: no app, no fetch, no event and no stored value,
// even with the network up. The level event pushed beforehand stays in the queue and is neither
// sent nor lost.
TEST_F(Nimbus, DependencyFailureStopsEverything) {
  LaunchOptions::Get().services["remote.dependency"] = "missing";
  engine::ServiceConfig::Get().Reload();
  Launch();
  SDKManager::PushStartLevelNimbus(3);
  Frames(20);
  EXPECT_TRUE(Logged(
      LogLevel::Warning,
      std::string(kPrefix) + "Could not resolve all Nimbus dependencies: UnavailableMissing"));
  EXPECT_FALSE(NimbusManager::IsReady());
  EXPECT_EQ(Service().fetchCount(), 0);
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(inits, 0);
  EXPECT_FALSE(engine::Prefs::HasKey("up"));
  EXPECT_TRUE(Names("analytics").empty());
  EXPECT_EQ(NimbusManager::Instance()->queuedEvents(), std::vector<std::string>{"start_level_003"});
  EXPECT_FALSE(NimbusManager::Instance()->app());
}

// The comma-separated setting gives the outcome of the first fetch, then of the second. A failed
// or throttled first fetch raises event 1 and a pending one raises none, but in all three cases
// the second fetch still runs and raises event 2.
TEST_F(Nimbus, FirstFetchOutcomeDecidesEventOneAndItsLogLine) {
  struct Case {
    const char* fetch;
    std::vector<int> events;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"failure,success", {1, 2}, "Fetch failed for unknown reason"},
      {"throttled,success", {1, 2}, "Fetch throttled until "},
      {"pending,success", {2}, "Latest Fetch call still pending."},
  };
  for (const Case& c : cases) {
    // Stored values and logs survive a Launch, so both are cleared here; otherwise `up` or a log
    // line from the previous case could satisfy this one.
    engine::Prefs::DeleteAll();
    logs.clear();
    LaunchOptions::Get().services["remote.fetch"] = c.fetch;
    engine::ServiceConfig::Get().Reload();
    Launch();
    Frames(10);
    EXPECT_EQ(fetched, c.events) << c.fetch;
    EXPECT_TRUE(LoggedStart(std::string(kPrefix) + c.line)) << c.fetch;
    EXPECT_EQ(engine::Prefs::GetInt("up", -1), 2) << "the second fetch writes: " << c.fetch;
  }
}

// Without the asset there is no list of variables to write, so the manager still becomes ready but
// stores nothing, and the closing log line and event 2 stay away.
TEST_F(Nimbus, MissingAssetWritesNothingAndRaisesNoEventTwo) {
  testsupport::TempDir empty;
  Resources::SetRoots({empty.path()});
  Resources::ClearCache();
  Launch();
  Frames(10);
  EXPECT_TRUE(NimbusManager::IsReady());
  EXPECT_TRUE(fetched.empty());
  EXPECT_FALSE(engine::Prefs::HasKey("up"));
  EXPECT_FALSE(LoggedStart(std::string(kPrefix) + "get remote config done"));
}

// Start and win names pad the level to three digits, so 7 gives start_level_007, and stop after
// level 100: both calls with 101 send nothing. The completed-level call goes to attribution
// instead, sends two events and leaves the number unpadded.
TEST_F(Nimbus, LevelEventNames) {
  Launch();
  Frames(3);
  ASSERT_TRUE(NimbusManager::IsReady());
  SDKManager::PushStartLevelNimbus(7);
  SDKManager::PushStartLevelNimbus(100);
  SDKManager::PushStartLevelNimbus(101);
  SDKManager::PushWinLevelNimbus(101);
  SDKManager::PushWinLevelNimbus(12);
  SDKManager::PushCompletedLevelAF(12);
  EXPECT_EQ(Names("analytics"),
            (std::vector<std::string>{"start_level_007", "start_level_100", "win_level_012"}));
  ASSERT_EQ(Names("attribution"),
            (std::vector<std::string>{"completed_level_12", "af_achieved_level"}));
  // The two attribution events came from the last call, so they are the last two records: the one
  // named after the level without parameters, then af_achieved_level with the level as text. The
  // assertion above makes sure that both exist before they are indexed.
  EXPECT_EQ(analytics[analytics.size() - 2]["params"], json::object());
  EXPECT_EQ(analytics.back()["params"], (json{{"complete_level", "12"}}));
  EXPECT_TRUE(Logged(LogLevel::Info, std::string(kPrefix) + "af_sendEvent completed_level_12"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Nimbus log: start_level_007"));
}

// Analytics events wait in the manager's queue until it is ready, while attribution events skip
// it. The handler added here raises its event during the ready notification, so finding it last
// shows that the queued events go out ahead of those raised by that notification.
TEST_F(Nimbus, EventsRaisedBeforeReadinessArriveInOrderBeforeLaterOnes) {
  engine::Network::SetReachable(false);
  Launch();
  Frames(2);
  SDKManager::PushStartLevelNimbus(1);
  SDKManager::PushCompletedLevelAF(1);
  SDKManager::PushWinLevelNimbus(1);
  SDKManager::AddTrackingEvent("custom");
  EXPECT_TRUE(Names("analytics").empty());
  EXPECT_EQ(Names("attribution").size(), 2u) << "attribution events are sent at once";
  NimbusManager::onNimbusInitSuccess.Add([] { SDKManager::AddTrackingEvent("after_ready"); });
  engine::Network::SetReachable(true);
  Frames(3);
  EXPECT_EQ(Names("analytics"), (std::vector<std::string>{"start_level_001", "win_level_001",
                                                          "custom", "after_ready"}));
  EXPECT_TRUE(NimbusManager::Instance()->queuedEvents().empty());
}

TEST_F(Nimbus, MilestonesRunOnScaledTime) {
  Launch();
  Frames(3);
  ASSERT_TRUE(NimbusManager::IsReady());
  const double dt = 0.1;
  // Stops at 119 s, just short of two minutes; the next 2 s lead to 121 s, where session_2m must
  // appear once.
  Frames(static_cast<int>(119.0 / dt), dt);
  EXPECT_TRUE(Names("analytics").empty());
  Frames(static_cast<int>(2.0 / dt), dt);
  EXPECT_EQ(Names("analytics"), std::vector<std::string>{"session_2m"});

  analytics.clear();
  // A second Launch starts the count again from zero, as the new session_2m further down shows.
  Launch();
  Frames(3);
  world->SetTimeScale(0.5f);
  Frames(static_cast<int>(60.0 / dt), dt);  // 60 real seconds are 30 of game time
  world->SetTimeScale(1.0f);
  Frames(static_cast<int>(85.0 / dt), dt);
  EXPECT_TRUE(Names("analytics").empty()) << "115 s of game time after 145 real seconds";
  // The 30 s and 85 s make 115 s of game time; 6 s more bring 121 s, past the first milestone.
  Frames(static_cast<int>(6.0 / dt), dt);
  EXPECT_EQ(Names("analytics"), std::vector<std::string>{"session_2m"});

  // Another 1680 s on top of the 121 s end at 1801 s, just past the 30-minute mark, so the
  // remaining milestones arrive in order, each once.
  Frames(static_cast<int>((30 * 60 - 120) / dt), dt);
  EXPECT_EQ(Names("analytics"),
            (std::vector<std::string>{"session_2m", "session_5m", "session_10m", "session_15m",
                                      "session_20m", "session_30m"}));
}

}  // namespace
