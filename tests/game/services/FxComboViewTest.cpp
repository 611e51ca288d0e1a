// The streak banners from the shipped Effects/FxComboView template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Trace.h"
#include "prefs/Prefs.h"
#include "render/ParticleSystem.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/FxComboView.h"
#include "services/SoundManager.h"
#include "ui/UiSystem.h"

using Vantor::FxComboView;

namespace {

// One frame of game time at 60 frames a second; Run and the durations in the tests are built from
// it.
constexpr double kDt = 1.0 / 60;

class Streak : public ::testing::Test {
 protected:
  // Roots must be set before the templates load, and the static state of both services is cleared
  // before their new instances are created, so nothing carries over from an earlier test. The
  // sound player is instantiated first because the banners' voice lines are checked through its
  // traced "sound" events.
  void SetUp() override {
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::UiSystem::Of(world);
    FxComboView::Reset();
    CoreSound::SoundManager::Reset();
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    fx = world.Instantiate(*engine::Resources::LoadTemplate("Effects/FxComboView"))
             .GetComponent<FxComboView>();
    ASSERT_NE(fx, nullptr);
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "sound") sounds.push_back(f["name"].get<std::string>());
    });
    world.Frame(kDt);
  }
  // The trace writer captures this fixture, so it is removed before the fixture goes away.
  void TearDown() override {
    engine::Trace::SetWriter({});
    FxComboView::Reset();
    CoreSound::SoundManager::Reset();
    engine::Prefs::DeleteAll();
  }
  // Adding 1/60 repeatedly can leave t a hair under the target; the 1e-9 slack keeps that rounding
  // from running one frame too many. Run(2.0) is 120 frames.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Frame(kDt);
  }
  // The banner showing, or -1; fails when more than one shows.
  int Showing() const {
    int shown = -1;
    for (size_t i = 0; i < fx->particles.size(); ++i) {
      if (!fx->particles[i]->gameObject().activeSelf()) continue;
      EXPECT_EQ(shown, -1) << "two banners at once";
      shown = static_cast<int>(i);
    }
    return shown;
  }

  engine::World world;
  FxComboView* fx = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(Streak, EachKillFromTheSecondShowsItsBannerAndCallsItsName) {
  ASSERT_EQ(fx->particles.size(), 5u);
  struct Case {
    int banner;
    const char* sound;
  } kills[] = {{-1, ""},       {0, "DoubleKill"},  {1, "TripleKill"}, {2, "UltraKill"},
               {3, "Rampage"}, {4, "Unstoppable"}, {4, "WickedSick"}, {4, "MonsterKill"},
               {4, "Godlike"}, {4, "Godlike"},     {4, "Godlike"}};
  int kill = 0;
  for (const Case& c : kills) {
    ++kill;
    SCOPED_TRACE("kill " + std::to_string(kill));
    sounds.clear();
    fx->OnCombo();
    EXPECT_EQ(Showing(), c.banner);
    if (c.banner >= 0) {
      EXPECT_TRUE(fx->particles[c.banner]->isEmitting());
    }
    EXPECT_EQ(sounds, c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    Run(2.0);  // the voice is free again
  }
  EXPECT_EQ(fx->combo, 11);
}

// The second kill's banner would end 3 s after it. The third kill comes at 2.0 s, so a banner
// still up at 4.5 s shows that the count began again; 0.6 s more makes 3.1 s since that kill.
TEST_F(Streak, ABannerStaysThreeSecondsOfGameTimeAndANewKillRestartsThem) {
  fx->OnCombo();
  fx->OnCombo();
  Run(2.0);
  fx->OnCombo();
  Run(2.5);
  EXPECT_EQ(Showing(), 1) << "the third kill's banner, 2.5 s after it";
  Run(0.6);
  EXPECT_EQ(Showing(), -1);

  // Slow motion stretches the three seconds.
  fx->OnCombo();
  // At half speed 5.0 s of frames are 2.5 s of game time, so the fourth kill's banner is still up;
  // 1.2 s more brings it to 3.1 s.
  world.SetTimeScale(0.5f);
  Run(5.0);
  EXPECT_EQ(Showing(), 2);
  Run(1.2);
  EXPECT_EQ(Showing(), -1);
}

}  // namespace
