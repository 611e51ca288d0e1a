/*
 * Takes the consent service through its update and form steps and checks the answers, the form's
 * visibility, its hold on touches and whether ads may be requested. Answers come on a later frame,
 * so the tests step a world by 1/60 s frames and collect them through callbacks. Outcomes are
 * chosen by process-wide "consent." settings, which Reload puts back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scene/Input.h"
#include "scene/World.h"
#include "services/ConsentService.h"
#include "services/ServiceConfig.h"
#include "ui/TouchArea.h"
#include "ui/UiSystem.h"

using engine::ConsentService;
using engine::ServiceConfig;

namespace {

constexpr double kFrame = 1.0 / 60;

class ConsentServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceConfig::Get().Reload();
    engine::Input::Reset();
    // The touch at (270, 480) in the form test is the middle of this screen.
    engine::Input::SetScreenSize(540, 960);
    engine::UiSystem::Of(world);
  }
  void TearDown() override {
    ServiceConfig::Get().Reload();
    engine::Input::Reset();
  }
  void Run(double seconds) {
    // The small margin keeps rounding in the summed time from adding a frame: Run(1.5) makes 90
    // frames, not 91.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
  }
  // Updates with `request`, then asks for the form; returns the form's answer ("ok" or the
  // error), or "" while it has not answered.
  std::string UpdateThenForm(const engine::ConsentRequest& request, std::string& form) {
    // `update` is captured by reference and dies on return, so its answer must arrive in the
    // single frame below. `form` belongs to the caller because it may be answered much later.
    std::string update;
    auto& consent = ConsentService::Of(world);
    consent.RequestConsentInfoUpdate(request, [&](std::optional<engine::ConsentError> e) {
      update = e ? e->message : "ok";
      // Asked from inside the update's answer, whether or not that answer was an error.
      consent.LoadAndShowConsentFormIfRequired(
          [&](std::optional<engine::ConsentError> f) { form = f ? f->message : "ok"; });
    });
    EXPECT_EQ(update, "") << "never answered inside the call";
    world.Frame(kFrame);
    return update;
  }

  engine::World world;
};

TEST_F(ConsentServiceTest, ARequiredFormTakesTheFingerForItsTime) {
  ServiceConfig::Get().Set("consent.form_seconds", "2");
  int behind = 0;
  // Counts presses that reach a touch area in the scene; while the form is up it must stay at
  // zero.
  world.CreateObject("Touch").AddComponent<engine::TouchArea>()->pointerDown.Add(
      [&](engine::Vec2) { ++behind; });
  engine::ConsentRequest request;
  request.debugGeographyEea = true;
  std::string form;
  EXPECT_EQ(UpdateThenForm(request, form), "ok");
  auto& consent = ConsentService::Of(world);
  EXPECT_TRUE(consent.IsFormRequired()) << "a debug geography in the EEA needs the form";
  world.Frame(kFrame);
  EXPECT_TRUE(consent.IsFormShowing());
  engine::Input::Feed({270, 480}, true);
  world.Frame(kFrame);
  engine::Input::Feed({270, 480}, false);
  // With the press frame this is 91 frames, about 1.52 s, still short of the 2 s form; the 0.6 s
  // after it brings the total to about 2.12 s.
  Run(1.5);
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(form, "");
  Run(0.6);
  EXPECT_EQ(form, "ok");
  EXPECT_FALSE(consent.IsFormShowing());
  EXPECT_TRUE(consent.CanRequestAds());
}

TEST_F(ConsentServiceTest, SettingsPickTheBranch) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> settings;
    const char* update;
    const char* form;  // "" when the form step is not reached in a second
    bool canRequestAds;
  } cases[] = {
      {{}, "ok", "ok", true},
      {{{"consent.ads_allowed", "no"}}, "ok", "ok", false},
      {{{"consent.update_error", "yes"}},
       "the consent information could not be updated",
       "",
       false},
      {{{"consent.required", "yes"}, {"consent.form_error", "yes"}},
       "ok",
       "the consent form could not be loaded",
       true},
  };
  for (const Case& c : cases) {
    engine::World fresh;
    // Reload drops what the previous row put in with Set, and the fresh world brings a service
    // without that row's answers.
    ServiceConfig::Get().Reload();
    for (auto [name, value] : c.settings) ServiceConfig::Get().Set(name, value);
    std::string update, form;
    auto& consent = ConsentService::Of(fresh);
    consent.RequestConsentInfoUpdate({}, [&](std::optional<engine::ConsentError> e) {
      update = e ? e->message : "ok";
      // A failed update skips the form step, so `form` stays empty in that row.
      if (!e)
        consent.LoadAndShowConsentFormIfRequired(
            [&](std::optional<engine::ConsentError> f) { form = f ? f->message : "ok"; });
    });
    for (int i = 0; i < 60; ++i) fresh.Frame(kFrame);
    EXPECT_EQ(update, c.update);
    EXPECT_EQ(form, c.form);
    // Ads follow neither answer alone: they are refused after two "ok" answers when ads_allowed is
    // "no", yet permitted when just the form fails to load.
    EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds);
    EXPECT_FALSE(consent.IsFormShowing());
  }
}

}  // namespace
