// Playing without a network on the shipped play scene: the no-connection dialog never shuts
// the player in, and the boot scene's freeze ends with the boot scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

// The boot bar takes 1000 frames at 60 fps; the play scene's first frame is 1001.
constexpr int kPlaySceneFrame = 1001;

SimResult RunOffline(const std::string& script, double seconds, std::vector<std::string> extra) {
  testsupport::TempDir dir;
  auto file = dir.Write("script.jsonl", script);
  std::vector<std::string> args = {"--offline", "--set-int", "TUT_ROOM_1=1", "--script",
                                   file.string(), "--seconds", std::to_string(seconds),
                                   "--trace", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunSim(args);
}

std::vector<std::string> Screens(const SimResult& r) {
  std::vector<std::string> codes;
  for (const auto& e : r.Events("screen")) codes.push_back(e["code"]);
  return codes;
}

TEST(Offline, TheWaysOutOfEveryScreenStayReachableBehindTheDialog) {
  const std::string shop = "Canvas/ShopScreen/TopBar/btnBack";
  const std::string close = "SystemCheck/InternetDialog/btnClose";
  struct Case {
    const char* what;
    std::vector<std::string> clicks;  // one a second from t = 1
    std::vector<std::string> screens;
  } cases[] = {
      {"the shop's back button", {"Canvas/HomeScreen/btnShop", shop}, {"HOME", "SHOP", "HOME"}},
      {"the HUD's reset", {"Canvas/HomeScreen/btnPlay", "Canvas/GamePlayScreen/btnReset"},
       {"HOME", "GAME", "HOME"}},
      {"the settings' close cross, once the dialog is closed",
       {"Canvas/HomeScreen/btnSetting", close, "Canvas/SettingPopup/Panel/btnClose",
        "Canvas/HomeScreen/btnPlay"},
       {"HOME", "GAME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script;
    for (size_t i = 0; i < c.clicks.size(); ++i)
      script += json{{"t", 1.0 + static_cast<double>(i)}, {"click", c.clicks[i]}}.dump() + "\n";
    auto r = RunOffline(script, 1.5 + static_cast<double>(c.clicks.size()), {"--skip-boot"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Screens(r), c.screens);
  }
}

TEST(Offline, AClosedDialogStaysAwayForTheOutageAndComesBackWithTheNext) {
  const std::string close = "SystemCheck/InternetDialog/btnClose";
  // Closed, then the room reloads twice (reset and home): still closed, so the settings'
  // close cross under it takes the click. After the network comes and goes it is back.
  auto r = RunOffline(json{{"t", 1.0}, {"click", close}}.dump() + "\n" +
                   json{{"t", 2.0}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() + "\n" +
                   json{{"t", 3.0}, {"click", "Canvas/GamePlayScreen/btnReset"}}.dump() + "\n" +
                   json{{"t", 5.0}, {"click", "Canvas/HomeScreen/btnSetting"}}.dump() + "\n" +
                   json{{"t", 6.0}, {"click", "Canvas/SettingPopup/Panel/btnClose"}}.dump() +
                   "\n" + json{{"t", 7.0}, {"online", true}}.dump() + "\n" +
                   json{{"t", 8.0}, {"online", false}}.dump() + "\n" +
                   json{{"t", 9.0}, {"click", close}}.dump() + "\n",
               9.5, {"--skip-boot"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  auto again = RunOffline(json{{"t", 1.0}, {"click", close}}.dump() + "\n" +
                       json{{"t", 2.0}, {"click", close}}.dump() + "\n",
                   2.5, {"--skip-boot"});
  EXPECT_NE(again.exitCode, 0) << "a closed dialog is not up to be closed twice";
  EXPECT_NE(again.stderrText.find("script.jsonl:2: click '" + close + "': hidden"),
            std::string::npos)
      << again.stderrText;
}

TEST(Offline, TheBootDialogHasNoCloseAndItsFreezeEndsWithTheBootScene) {
  auto boot = RunOffline(json{{"t", 1.0}, {"click", "SystemCheck/InternetDialog/btnClose"}}.dump() + "\n",
                  1.5, {});
  EXPECT_NE(boot.exitCode, 0) << "the loading scene waits for the network";
  EXPECT_NE(boot.stderrText.find("hidden"), std::string::npos) << boot.stderrText;

  // Offline through the whole boot, the network back at 18 s, then play: time runs from the
  // play scene's first frame, and the hero answers a shot fired before and one after.
  std::string script = json{{"t", 17.5}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() + "\n";
  auto shoot = [&](double t, int toX) {
    script += json{{"t", t}, {"press", {270, 480}}}.dump() + "\n" +
              json{{"t", t + 0.1}, {"move", {(270 + toX) / 2, 480}}}.dump() + "\n" +
              json{{"t", t + 0.2}, {"move", {toX, 480}}}.dump() + "\n" +
              json{{"t", t + 0.4}, {"release", true}}.dump() + "\n";
  };
  shoot(17.8, 540);
  script += json{{"t", 19.0}, {"online", true}}.dump() + "\n";
  shoot(20.5, 0);
  auto r = RunOffline(script, 22.5, {});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  ASSERT_EQ(scenes[1]["frame"], kPlaySceneFrame);

  auto scales = r.Events("timescale");
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[0]["value"], 0) << "the boot scene freezes behind its dialog";
  EXPECT_EQ(scales[1]["value"], 1);
  EXPECT_LE(scales[1]["frame"].get<int>(), kPlaySceneFrame) << "not left frozen for play";

  std::vector<double> moves, lands;
  for (const auto& e : r.Events("hero")) {
    if (e["what"] == "move") moves.push_back(e["t"]);
    if (e["what"] == "land") lands.push_back(e["pos"][0]);
  }
  ASSERT_EQ(moves.size(), 2u) << r.stdoutText;
  EXPECT_LT(moves[0], 19.0);
  EXPECT_GT(moves[1], 20.5);
  ASSERT_FALSE(lands.empty());
  EXPECT_LT(lands.back(), 0) << "the second shot took the hero to the left wall";
}

}  // namespace
