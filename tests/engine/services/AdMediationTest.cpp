/*
 * Runs the rewarded-ad service in a live world and checks the order of its events, from loading
 * through showing to the reward and the close. The rig subscribes to those events and writes them
 * to one list, which the tests compare as a whole, so order and repeats both count. Load answers
 * arrive on later frames, so the tests step the world between asking and checking. Fill, load
 * time, video length and closing come from a shared configuration that is set before the step it
 * affects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Input.h"
#include "scene/World.h"
#include "services/AdMediation.h"
#include "services/RewardedAdOverlay.h"
#include "services/ServiceConfig.h"
#include "ui/TouchArea.h"
#include "ui/UiEvents.h"
#include "ui/UiSystem.h"

using engine::AdMediation;
using engine::ServiceConfig;

namespace {

constexpr double kFrame = 1.0 / 60;

// A world with the stand-in installed and every rewarded event recorded in order.
struct Rig {
  Rig() {
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
    engine::UiSystem::Of(world);
    ads = &AdMediation::Of(world);
    // The callbacks capture this, so a Rig has to stay where it was built; a copy's service would
    // still log into the first one.
    ads->rewardedLoaded.Add([this](const std::string&, const engine::AdInfo&) { Log("loaded"); });
    ads->rewardedLoadFailed.Add(
        [this](const std::string&, const engine::AdError&) { Log("load failed"); });
    ads->rewardedDisplayed.Add(
        [this](const std::string&, const engine::AdInfo&) { Log("displayed"); });
    ads->rewardedDisplayFailed.Add([this](const std::string&, const engine::AdError&,
                                          const engine::AdInfo&) { Log("display failed"); });
    ads->rewardedHidden.Add([this](const std::string&, const engine::AdInfo&) { Log("hidden"); });
    ads->rewardedReceivedReward.Add(
        [this](const std::string&, const engine::AdInfo&) { Log("reward"); });
    ads->rewardedRevenuePaid.Add([this](const std::string&, const engine::AdInfo& info) {
      Log("revenue " + info.adUnitId);
    });
  }

  void Log(const std::string& what) { events.push_back(what); }
  void Run(double seconds) {
    // The small margin stops rounding from adding a frame: 0.1 seconds gives 6 frames, not 7.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
  }
  // Relies on a load time of 0, as the fixture sets it, to have the ad ready after one frame. It
  // clears the list at the end, so tests see just the events of the show. A failed ASSERT leaves
  // this helper but not the calling test.
  void StartAndLoad() {
    ads->SetSdkKey("test-key");
    ads->Initialize();
    world.Frame(kFrame);
    ASSERT_TRUE(ads->IsInitialized());
    ads->LoadRewardedAd("unit");
    world.Frame(kFrame);
    ASSERT_TRUE(ads->IsRewardedAdReady("unit"));
    events.clear();
  }

  engine::World world;
  AdMediation* ads = nullptr;
  std::vector<std::string> events;
};

class AdMediationTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The configuration outlives a test, so it is reloaded before and after to keep one test's
    // settings out of the next.
    ServiceConfig::Get().Reload();
    ServiceConfig::Get().Set("ads.load_seconds", "0");
  }
  void TearDown() override {
    ServiceConfig::Get().Reload();
    engine::Input::Reset();
  }
};

TEST_F(AdMediationTest, AnswersArriveOnALaterFrameAfterTheLoadTime) {
  Rig r;
  bool initialised = false;
  r.ads->initialized.Add([&] { initialised = true; });
  r.ads->Initialize();
  r.world.Frame(kFrame);
  EXPECT_FALSE(initialised) << "no SDK key: the service never starts";

  r.ads->SetSdkKey("test-key");
  r.ads->Initialize();
  EXPECT_FALSE(initialised) << "never inside the asking call";
  r.world.Frame(kFrame);
  EXPECT_TRUE(initialised);

  ServiceConfig::Get().Set("ads.load_seconds", "0.5");
  r.ads->LoadRewardedAd("unit");
  r.ads->LoadRewardedAd("unit");
  // 0.45 seconds stop short of the 0.5 second load time, and the further 0.1 passes it.
  r.Run(0.45);
  EXPECT_TRUE(r.events.empty());
  r.Run(0.1);
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded"}) << "a second load while loading is one";
  EXPECT_EQ(r.ads->loadRequests(), 1);
}

// Fill is spread evenly, not drawn at random: 0.5 gives fail, load, fail, load. Forced failures
// come first, so with 2 of them and full fill the first two loads fail and the rest succeed.
TEST_F(AdMediationTest, FillAndLoadFailuresDecideEachLoad) {
  struct Case {
    const char* fill;
    const char* failures;
    std::vector<std::string> expected;
  } cases[] = {
      {"1", "0", {"loaded", "loaded", "loaded", "loaded"}},
      {"0", "0", {"load failed", "load failed", "load failed", "load failed"}},
      {"0.5", "0", {"load failed", "loaded", "load failed", "loaded"}},
      {"1", "2", {"load failed", "load failed", "loaded", "loaded"}},
  };
  for (const Case& c : cases) {
    Rig r;
    ServiceConfig::Get().Set("ads.fill", c.fill);
    ServiceConfig::Get().Set("ads.load_failures", c.failures);
    // A show that fails uses up the ad at once, so the loop need not sit through a video.
    ServiceConfig::Get().Set("ads.display_fails", "true");
    r.ads->SetSdkKey("k");
    r.ads->Initialize();
    r.world.Frame(kFrame);
    for (int i = 0; i < 4; ++i) {
      // A loaded ad is shown away (failing to display) so the next load is a new request.
      if (r.ads->IsRewardedAdReady("u")) r.ads->ShowRewardedAd("u");
      r.ads->LoadRewardedAd("u");
      r.world.Frame(kFrame);
    }
    // These come from using up the ads, not from loading, and would hide the pattern under test.
    std::erase(r.events, "display failed");
    EXPECT_EQ(r.events, c.expected) << "fill " << c.fill << ", failures " << c.failures;
  }
}

// Loading too early must still be answered with a failure event, so a caller waiting for a reply
// is not left hanging.
TEST_F(AdMediationTest, LoadBeforeInitialisingFails) {
  Rig r;
  r.ads->LoadRewardedAd("unit");
  r.world.Frame(kFrame);
  EXPECT_EQ(r.events, std::vector<std::string>{"load failed"});
  EXPECT_FALSE(r.ads->IsRewardedAdReady("unit"));
}

TEST_F(AdMediationTest, TheVideoCountsDownOnRealTimeAndTakesTheFinger) {
  Rig r;
  r.StartAndLoad();
  ServiceConfig::Get().Set("ads.video_seconds", "2");
  // Counts presses that get through to the touch area behind the overlay.
  int behind = 0;
  auto& touch = r.world.CreateObject("Touch");
  touch.AddComponent<engine::TouchArea>()->pointerDown.Add([&](engine::Vec2) { ++behind; });
  // Game time is frozen, so the video can end only if it counts real time.
  r.world.SetTimeScale(0);
  r.ads->ShowRewardedAd("unit");
  ASSERT_TRUE(r.ads->IsShowing());
  EXPECT_FALSE(r.ads->IsRewardedAdReady("unit")) << "the shown ad is used up";
  r.world.Frame(kFrame);
  EXPECT_EQ(r.events, (std::vector<std::string>{"displayed", "revenue unit"}));

  engine::Input::Feed({270, 300}, true);
  r.world.Frame(kFrame);
  engine::Input::Feed({270, 300}, false);
  r.world.Frame(kFrame);
  EXPECT_EQ(behind, 0) << "the overlay must take the finger";
  EXPECT_FLOAT_EQ(r.world.timeScale(), 0) << "the overlay leaves the time scale alone";

  // Three frames have passed, about 0.05 seconds, so this reaches 1.85 of the 2 seconds; the next
  // 0.3 goes past the end.
  r.Run(1.8);
  EXPECT_TRUE(r.ads->IsShowing()) << "two real seconds, though game time is frozen";
  r.Run(0.3);
  EXPECT_FALSE(r.ads->IsShowing());
  EXPECT_EQ(r.events, (std::vector<std::string>{"displayed", "revenue unit", "reward", "hidden"}));
}

TEST_F(AdMediationTest, HowAShowEnds) {
  struct Case {
    const char* name;
    // Settings applied on top of the common ones, for this case alone.
    std::vector<std::pair<const char*, const char*>> settings;
    bool clickClose;  // the player presses the close button after one second
    bool ready;
    std::vector<std::string> expected;
  } cases[] = {
      {"watched", {}, false, true, {"displayed", "revenue unit", "reward", "hidden"}},
      {"close reported first",
       {{"ads.close", "before_reward"}},
       false,
       true,
       {"displayed", "revenue unit", "hidden", "reward"}},
      {"closed early", {}, true, true, {"displayed", "revenue unit", "hidden"}},
      {"display fails", {{"ads.display_fails", "true"}}, false, true, {"display failed"}},
      {"nothing loaded", {}, false, false, {"display failed"}},
      {"waits for the close button",
       {{"ads.auto_close", "false"}},
       false,
       true,
       {"displayed", "revenue unit", "reward"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's settings, and with them the load time from SetUp, which is why
    // that is set again.
    ServiceConfig::Get().Reload();
    ServiceConfig::Get().Set("ads.load_seconds", "0");
    ServiceConfig::Get().Set("ads.video_seconds", "3");
    for (auto [name, value] : c.settings) ServiceConfig::Get().Set(name, value);
    Rig r;
    if (c.ready) r.StartAndLoad();
    r.ads->ShowRewardedAd("unit");
    // One second into a three-second video is before the reward is earned, so closing here gives
    // "hidden" without "reward".
    r.Run(1);
    if (c.clickClose) {
      std::string error;
      ASSERT_TRUE(engine::UiEvents::Click(r.world, "AdOverlay/btnClose", error)) << error;
    }
    // Makes four seconds in total, enough for the three-second video to run out.
    r.Run(3);
    EXPECT_EQ(r.events, c.expected);
    // With automatic closing off, the reward has been given but the overlay stays up for the
    // button; in the other cases it must be gone.
    EXPECT_EQ(r.ads->IsShowing(),
              c.settings.size() == 1 && std::string(c.settings[0].first) == "ads.auto_close");
  }
}

}  // namespace
