/*
 * Steps a world frame by frame while the simulated network is switched off and on, and checks what
 * SystemCheck does to the dialog and to the world's time scale. Each test sets reachability first
 * and then runs a frame, because the expectations read what that frame left behind. Reachability
 * and the dismissal are static state that outlives a world, so Rig puts both back when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/Network.h"
#include "scene/World.h"
#include "ui/SystemCheck.h"

using Vantor::UI::SystemCheck;

namespace {

constexpr double kDt = 1.0 / 60;

TEST(SystemCheckTest, TheLoadingSceneFreezesBehindTheDialogUntilTheNetworkReturns) {
  for (bool loading : {true, false}) {
    SCOPED_TRACE(loading ? "loading scene" : "play scene");
    engine::World world;
    engine::GameObject& dialog = world.CreateObject("InternetDialog");
    dialog.SetActive(false);
    engine::GameObject& o = world.CreateObject("SystemCheck");
    // The object stays inactive while the component is added and its fields are filled, so it
    // becomes active with the loading flag and the dialog already set.
    o.SetActive(false);
    auto* check = o.AddComponent<SystemCheck>();
    check->isLoading = loading;
    check->_internetDailog = dialog;
    o.SetActive(true);
    EXPECT_EQ(SystemCheck::instance.Get(), check);

    world.Frame(kDt);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_TRUE(check->IsConnectInternet());

    engine::Network::SetReachable(false);
    world.Frame(kDt);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_FALSE(check->IsConnectInternet());
    EXPECT_EQ(world.timeScale(), loading ? 0 : 1) << "play goes on behind the play scene's";

    engine::Network::SetReachable(true);
    world.Frame(kDt);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(world.timeScale(), 1);
  }
}

}  // namespace

namespace {

struct Rig {
  engine::World world;
  engine::GameObject* dialog = nullptr;
  engine::GameObject* close = nullptr;
  engine::GameObject* root = nullptr;
  SystemCheck* check = nullptr;

  explicit Rig(bool loading) {
    dialog = &world.CreateObject("InternetDialog");
    close = &world.CreateObject("btnClose");
    close->transform().SetParent(&dialog->transform());
    dialog->SetActive(false);
    root = &world.CreateObject("SystemCheck");
    root->SetActive(false);
    check = root->AddComponent<SystemCheck>();
    check->isLoading = loading;
    check->_internetDailog = *dialog;
    check->_btnCloseDailog = *close;
    root->SetActive(true);
  }
  // Runs at the end of each loop pass too, so an outage or a dismissal from one pass cannot reach
  // the next.
  ~Rig() {
    engine::Network::SetReachable(true);
    SystemCheck::ResetDismissal();
  }
};

TEST(SystemCheckTest, OnlyThePlaySceneDialogCanBeClosedAndItStaysClosedForTheOutage) {
  for (bool loading : {true, false}) {
    SCOPED_TRACE(loading ? "loading scene" : "play scene");
    Rig rig(loading);
    // activeSelf reads the button's own flag, so it tells the two variants apart even while the
    // parent dialog is inactive.
    EXPECT_EQ(rig.close->activeSelf(), !loading);
    engine::Network::SetReachable(false);
    rig.world.Frame(kDt);
    ASSERT_TRUE(rig.dialog->activeSelf());
    rig.check->CloseInternetDailog();
    rig.world.Frame(kDt);
    EXPECT_EQ(rig.dialog->activeSelf(), loading);
    EXPECT_FALSE(rig.check->IsConnectInternet());

    // The network comes back and goes again: a new outage, a dialog again.
    engine::Network::SetReachable(true);
    // This frame lets the check run with the network up; without it the two outages would look
    // like one.
    rig.world.Frame(kDt);
    engine::Network::SetReachable(false);
    rig.world.Frame(kDt);
    EXPECT_TRUE(rig.dialog->activeSelf());
  }
}

TEST(SystemCheckTest, TheLoadingSceneGivesTimeBackWhenItGoesOffline) {
  Rig rig(true);
  engine::Network::SetReachable(false);
  rig.world.Frame(kDt);
  ASSERT_EQ(rig.world.timeScale(), 0);
  rig.world.Destroy(*rig.root);
  rig.world.Frame(kDt);
  EXPECT_EQ(rig.world.timeScale(), 1) << "the next scene starts with time running";

  // The first rig is still alive and the network still off, so this check also runs its frame in
  // an outage. The scale of 0.5 has to survive both that frame and the destruction.
  Rig play(false);
  play.world.SetTimeScale(0.5f);
  play.world.Frame(kDt);
  play.world.Destroy(*play.root);
  play.world.Frame(kDt);
  EXPECT_EQ(play.world.timeScale(), 0.5f) << "a scale it never set is not its to change";
}

}  // namespace
