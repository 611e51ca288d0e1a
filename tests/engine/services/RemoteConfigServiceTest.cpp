/*
 * Checks the remote config service from dependency check through fetch and activation to reading
 * values, with settings scripting the outcomes and the launch options' `remote` map supplying the
 * values a fetch brings. Requests are answered through callbacks on a later frame, so tests ask,
 * step the world and then look. A value passes through stages: an in-app default serves first, a
 * fetched value waits, and activation puts it in force. The last test repeats this over several
 * worlds sharing one save folder, to show that activated values are kept on disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "platform/Network.h"
#include "scene/World.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceConfig.h"
#include "support/TempDir.h"

using engine::DependencyStatus;
using engine::FetchFailureReason;
using engine::FetchStatus;
using engine::FetchTask;
using engine::LaunchOptions;
using engine::RemoteConfigService;
using engine::ServiceConfig;

namespace {

class RemoteService : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions::Get().services.clear();
    // Values are given as text and converted when read, so "false" is later read as a bool and
    // "2.9" as a number.
    LaunchOptions::Get().remote = {{"show_boss", "false"}, {"rating_location", "2.9"}};
    ServiceConfig::Get().Reload();
    // Reachability is process-wide, so it is set here and again in TearDown; a test may leave it
    // off.
    engine::Network::SetReachable(true);
  }
  void TearDown() override {
    LaunchOptions::Get().services.clear();
    LaunchOptions::Get().remote.clear();
    ServiceConfig::Get().Reload();
    engine::Network::SetReachable(true);
  }
  void Frame() { world.Frame(1.0 / 60); }
  // Runs one fetch to its answer; the answer must not come in the frame that asked.
  FetchTask Fetch(double expiration = 0) {
    // The callback writes to this local, so it must have run before the return. That holds while
    // remote.fetch_delay is unset; the delayed test calls FetchAsync itself.
    std::optional<FetchTask> got;
    service.FetchAsync(expiration, [&](const FetchTask& t) { got = t; });
    EXPECT_FALSE(got) << "answered inside the request";
    Frame();
    EXPECT_TRUE(got) << "no answer on the next frame";
    // After a missing answer this hands back a default task instead of reading an empty optional.
    return got.value_or(FetchTask{});
  }
  void Activate() {
    service.ActivateAsync(nullptr);
    Frame();
  }

  engine::World world;
  // Must stay below `world`, which its initializer uses. It is obtained before SetUp runs, so the
  // tests rely on the service following settings that change afterwards.
  RemoteConfigService& service = RemoteConfigService::Of(world);
};

TEST_F(RemoteService, DependencyStatusComesFromTheSettingOnALaterFrame) {
  struct Case {
    const char* setting;
    DependencyStatus status;
  };
  // A null setting stands for the key being absent, which means available. The mixed case of
  // "Update_Required" shows that letter case does not matter.
  for (Case c : {Case{nullptr, DependencyStatus::Available},
                 Case{"missing", DependencyStatus::UnavailableMissing},
                 Case{"Update_Required", DependencyStatus::UnavailableUpdateRequired}}) {
    // A new world for each row gives a new service, so no status carries over from the row before.
    engine::World w;
    LaunchOptions::Get().services.clear();
    if (c.setting) LaunchOptions::Get().services["remote.dependency"] = c.setting;
    LaunchOptions::Get().services["remote.project_id"] = "proj-7";
    ServiceConfig::Get().Reload();
    RemoteConfigService& s = RemoteConfigService::Of(w);
    std::optional<DependencyStatus> got;
    s.CheckAndFixDependenciesAsync([&](DependencyStatus st) { got = st; });
    EXPECT_FALSE(got);
    w.Frame(1.0 / 60);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.status);
    // Compares two bools: the app must exist when the status is Available and be null for the
    // other two.
    EXPECT_EQ(s.DefaultApp() != nullptr, c.status == DependencyStatus::Available);
    if (s.DefaultApp()) {
      EXPECT_EQ(s.DefaultApp()->projectId, "proj-7");
    }
  }
}

TEST_F(RemoteService, FetchOutcomesFollowTheListAndTheLastRepeats) {
  // One entry is used per fetch, and the space after the first comma is ignored.
  LaunchOptions::Get().services["remote.fetch"] = "failure, throttled,pending,success";
  LaunchOptions::Get().services["remote.throttle_seconds"] = "90";
  ServiceConfig::Get().Reload();

  EXPECT_TRUE(Fetch().failed);
  EXPECT_EQ(service.Info().status, FetchStatus::Failure);
  EXPECT_EQ(service.Info().reason, FetchFailureReason::Error);

  EXPECT_TRUE(Fetch().failed);
  EXPECT_EQ(service.Info().reason, FetchFailureReason::Throttled);
  const double ahead = service.Info().throttledEndTime.SecondsSince(engine::Clock::UtcNow());
  // The end time was set from a 90 s throttle moments ago; the lower bound allows 5 s for a slow
  // machine.
  EXPECT_GT(ahead, 85);
  EXPECT_LE(ahead, 90);

  // A pending outcome does not count as a failed task; just the status in Info tells it from
  // success.
  EXPECT_FALSE(Fetch().failed);
  EXPECT_EQ(service.Info().status, FetchStatus::Pending);

  // The first pass uses the fourth and last entry, the second runs past the end of the list and
  // gets "success" again.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Fetch().failed);
    EXPECT_EQ(service.Info().status, FetchStatus::Success);
  }
  EXPECT_EQ(service.fetchCount(), 5);
}

TEST_F(RemoteService, ValuesServeOnlyAfterActivation) {
  // The default for show_boss is true and the fetched value false, so each read below tells which
  // of the two is in force.
  service.SetDefaults({{"draw_theme", int64_t{1}}, {"show_boss", true}});
  EXPECT_TRUE(service.GetValue("show_boss").AsBool()) << "in-app default before a fetch";
  EXPECT_DOUBLE_EQ(service.GetValue("draw_theme").AsNumber(), 1);
  EXPECT_EQ(service.GetValue("unknown").AsString(), "");

  EXPECT_FALSE(Fetch().failed);
  EXPECT_TRUE(service.GetValue("show_boss").AsBool()) << "fetched but not active yet";

  std::optional<bool> activated;
  service.ActivateAsync([&](bool a) { activated = a; });
  Frame();
  ASSERT_TRUE(activated);
  EXPECT_TRUE(*activated);
  EXPECT_FALSE(service.GetValue("show_boss").AsBool());
  EXPECT_DOUBLE_EQ(service.GetValue("rating_location").AsNumber(), 2.9);
  EXPECT_DOUBLE_EQ(service.GetValue("draw_theme").AsNumber(), 1) << "not served: default stays";

  // `activated` still holds true from the first call, so reading false also proves that this
  // callback ran.
  service.ActivateAsync([&](bool a) { activated = a; });
  Frame();
  EXPECT_FALSE(*activated) << "nothing new to activate";
}

TEST_F(RemoteService, OfflineFetchFailsAndCacheIsReusedOnlyWithinItsAge) {
  engine::Network::SetReachable(false);
  EXPECT_TRUE(Fetch().failed);
  EXPECT_EQ(service.Info().reason, FetchFailureReason::Error);

  engine::Network::SetReachable(true);
  // This success fills the cache that the 3600 s request below relies on.
  EXPECT_FALSE(Fetch().failed);
  // With the outcome set to failure and the network off, a success can come from nowhere but the
  // cache. An expiration of 0 refuses even a fresh entry.
  LaunchOptions::Get().services["remote.fetch"] = "failure";
  ServiceConfig::Get().Reload();
  engine::Network::SetReachable(false);
  EXPECT_FALSE(Fetch(3600).failed) << "a young success answers from the cache";
  EXPECT_TRUE(Fetch(0).failed);
}

TEST_F(RemoteService, DelayedAnswerWaitsForRealTime) {
  LaunchOptions::Get().services["remote.fetch_delay"] = "0.5";
  ServiceConfig::Get().Reload();
  bool got = false;
  service.FetchAsync(0, [&](const FetchTask&) { got = true; });
  // 20 frames make 0.33 s, short of the 0.5 s delay; 40 make 0.67 s, past it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(got);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(got);
}

// Text that is no number reads as 0. The bool reading is not a test for non-zero: "1" is true, but
// "2" is false.
TEST(ConfigValue, ReadsByKind) {
  EXPECT_DOUBLE_EQ(engine::ConfigValue("-2.9").AsNumber(), -2.9);
  EXPECT_DOUBLE_EQ(engine::ConfigValue("abc").AsNumber(), 0);
  EXPECT_TRUE(engine::ConfigValue("TRUE").AsBool());
  EXPECT_TRUE(engine::ConfigValue("1").AsBool());
  EXPECT_FALSE(engine::ConfigValue("2").AsBool());
  EXPECT_FALSE(engine::ConfigValue("").AsBool());
}

}  // namespace

namespace {

TEST(RemoteServiceCache, ActivatedValuesAreServedOnALaterRunWithoutAFetch) {
  testsupport::TempDir dir;
  LaunchOptions::Get().saveDir = dir.path();
  LaunchOptions::Get().services.clear();
  ServiceConfig::Get().Reload();
  engine::Network::SetReachable(true);
  LaunchOptions::Get().remote = {{"show_boss", "false"}};
  {
    engine::World w;
    RemoteConfigService& s = RemoteConfigService::Of(w);
    // A null callback is accepted. The frame after it lets the fetch finish, since activation
    // needs fetched values to work on.
    s.FetchAsync(0, nullptr);
    w.Frame(1.0 / 60);
    s.ActivateAsync(nullptr);
    w.Frame(1.0 / 60);
  }
  // With nothing left to fetch, a "false" read below must come from the save folder.
  LaunchOptions::Get().remote.clear();
  {
    engine::World w;
    RemoteConfigService& s = RemoteConfigService::Of(w);
    // The default says the opposite of the stored value, so the read shows that the stored one
    // wins.
    s.SetDefaults({{"show_boss", true}});
    EXPECT_FALSE(s.GetValue("show_boss").AsBool());
    EXPECT_EQ(s.GetValue("show_boss").AsString(), "false");
  }
  // A broken cache file counts as no values: the next world starts, and without a default the key
  // reads as empty text.
  dir.Write("remote_config.json", "[not json");
  {
    engine::World w;
    EXPECT_EQ(RemoteConfigService::Of(w).GetValue("show_boss").AsString(), "");
  }
  // Done while `dir` still exists, so the global option does not go on naming a deleted folder.
  LaunchOptions::Get().saveDir.clear();
}

}  // namespace
