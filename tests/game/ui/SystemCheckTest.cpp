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
