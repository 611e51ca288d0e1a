/*
 * Plays the shop from end to end in two simulator runs that share one save directory. The first
 * run buys a random skin with money and starts play; the second finds that skin again in the save,
 * swaps to skin 1 and back by tile, and plays once more. Checks read the trace of each run: the
 * order of screens, the last stored preferences and the skins the hero was given. The second
 * script can be written only after the first run, since it clicks the tile of the skin that was
 * won.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using testsupport::RunSim;

namespace {

// The last stored value of `key` in the trace, or null.
nlohmann::json LastPref(const testsupport::SimResult& r, const std::string& key) {
  // Stays null when the key was never written, so a comparison with a number fails instead of
  // matching an old value.
  nlohmann::json v;
  for (const auto& e : r.Events("pref"))
    if (e["key"] == key) v = e["value"];
  return v;
}

std::vector<int> SkinEvents(const testsupport::SimResult& r) {
  std::vector<int> ids;
  for (const auto& e : r.Events("hero"))
    if (e["what"] == "skin") ids.push_back(e["id"]);
  return ids;
}

std::vector<std::string> Screens(const testsupport::SimResult& r) {
  std::vector<std::string> codes;
  for (const auto& e : r.Events("screen")) codes.push_back(e["code"]);
  return codes;
}

TEST(ShopScenario, BuyARandomSkinWearItIntoPlayAndPickItAgainFromItsTile) {
  testsupport::TempDir save;
  const std::string shop = "Canvas/ShopScreen/";
  // The three seconds between the purchase and the back button give the draw time to finish before
  // the shop is left.
  auto script = save.Write("buy.jsonl",
                           R"({"t":1.0,"click":"Canvas/HomeScreen/btnShop"}
{"t":1.5,"click":")" + shop + R"(PreviewCard/btnUnlockByMoney"}
{"t":4.5,"click":")" + shop + R"(TopBar/btnBack"}
{"t":5.5,"click":"Canvas/HomeScreen/btnPlay"}
)");
  auto bought = RunSim({"--skip-boot",
                        "--save-dir",
                        save.path().string(),
                        "--seed",
                        "5",
                        "--set-int",
                        "QB_MONEY=300",
                        "--set-int",
                        "QN_LEVEL=12",
                        "--set-int",
                        "TUT_ROOM_1=1",
                        "--set-int",
                        "TUT_ROOM_2=1",
                        "--set-int",
                        "TUT_ROOM_3=1",
                        "--script",
                        script.string(),
                        "--seconds",
                        "6.5",
                        "--trace",
                        "-"});
  ASSERT_EQ(bought.exitCode, 0) << bought.stderrText;
  EXPECT_EQ(Screens(bought), (std::vector<std::string>{"HOME", "SHOP", "HOME", "GAME"}));
  // One skin costs 250, so 300 leaves 50.
  EXPECT_EQ(LastPref(bought, "QB_MONEY"), 50);
  const std::string wardrobe = LastPref(bought, "QN_WARDROBE");
  // A new save owns skin 1 and a won id is appended after a comma. With "1,3" the text from index
  // 2 is "3", so won becomes 3.
  ASSERT_EQ(wardrobe.substr(0, 2), "1,") << wardrobe;
  const int won = std::stoi(wardrobe.substr(2));
  EXPECT_TRUE(won == 2 || won == 3 || won == 4) << "a reachable common skin: " << won;
  EXPECT_EQ(LastPref(bought, "QN_SKIN_PLAYER"), won);
  ASSERT_FALSE(SkinEvents(bought).empty());
  EXPECT_EQ(SkinEvents(bought).back(), won) << "the hero was rebuilt wearing it";

  // The next launch: the first skin from its tile, then the bought one again, then play.
  auto again = save.Write("again.jsonl",
                          R"({"t":1.0,"click":"Canvas/HomeScreen/btnShop"}
{"t":1.5,"click":")" + shop + R"(Grid/Content/Skin_1"}
{"t":2.0,"click":")" + shop + "Grid/Content/Skin_" +
                              std::to_string(won) + R"("}
{"t":2.5,"click":")" + shop + R"(TopBar/btnBack"}
{"t":3.0,"click":"Canvas/HomeScreen/btnPlay"}
)");
  // No level, money or seed is passed this time, so the worn skin and the wardrobe have to come
  // from the save directory.
  auto picked = RunSim({"--skip-boot", "--save-dir", save.path().string(), "--script",
                        again.string(), "--seconds", "3.5", "--trace", "-"});
  ASSERT_EQ(picked.exitCode, 0) << picked.stderrText;
  EXPECT_EQ(Screens(picked), (std::vector<std::string>{"HOME", "SHOP", "HOME", "GAME"}));
  std::vector<int> skins = SkinEvents(picked);
  ASSERT_GE(skins.size(), 2u);
  EXPECT_EQ(skins.front(), won) << "the shop opens on the skin worn since the last run";
  EXPECT_EQ(skins.back(), won);
  // Skin 1 has to appear between the two wearings of the won skin, or the tap on its tile did
  // nothing.
  EXPECT_NE(std::find(skins.begin(), skins.end(), 1), skins.end());
  EXPECT_EQ(LastPref(picked, "QN_SKIN_PLAYER"), won);
}

}  // namespace
