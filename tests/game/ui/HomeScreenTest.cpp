/*
 * Tests the home screen at two levels. The Home fixture opens the shipped template in a bare world
 * and checks what it shows for a given save: level dots, mode buttons, popups, badges and free
 * duels. The save has to be written before the screen opens, because the screen reads it as it
 * appears. The HomeScenario tests run the whole game through the simulator instead: they write a
 * script of timed input, start a run and judge it by its exit code and traced events.
 * WireModeButtons serves both, as it makes the content overlay that they load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/DateTime.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/stealth/StealthPopup.h"
#include "modes/xmas/XmasPopup.h"
#include "prefs/Prefs.h"
#include "scene/GameObject.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"
#include "ui/Canvas.h"
#include "ui/GAME_MODE.h"
#include "ui/HomeScreen.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiSystem.h"

namespace Prefs = engine::Prefs;
using engine::GameObject;
using nlohmann::json;
using Vantor::Data;
using Vantor::UI::GAME_MODE;
using Vantor::UI::HomeScreen;
using Vantor::UI::UIManager;

namespace {

constexpr double kDt = 1.0 / 60;

// A copy of the shipped home screen under `contentDir`, which is returned, with the Christmas
// button wired as these tests first needed it (the stealth button is wired in the shipped
// screen itself).
std::filesystem::path WireModeButtons(const testsupport::TempDir& dir,
                                      const std::string& contentDir) {
  // Starts from the shipped JSON rather than a hand-made screen, so other changes to the template
  // reach these tests by themselves.
  std::ifstream in(VANTOR_SOURCE_DIR "/content/UI/Screens/HomeScreen.json");
  json screen = json::parse(in);
  auto ref = [](const char* path) { return json{{"ref", path}}; };
  for (json& c : screen["components"]) {
    if (c["$type"] != "HomeScreen") continue;
    c["notifySpecial"] = ref("btnSpecialMode/notifySpecial");
    c["btnSpecialMode"] = ref("btnSpecialMode");
    // Adds to the existing list, so the special-mode button joins the objects already listed there
    // instead of replacing them.
    c["uiNormal"].push_back(ref("btnSpecialMode"));
  }
  // Keeps the same relative path as the shipped file, so a content root placed in front makes this
  // copy win over the original.
  dir.Write(contentDir + "/UI/Screens/HomeScreen.json", screen.dump());
  return dir.path() / contentDir;
}

// The shipped home screen template under a bare canvas, with the tuning asset loaded and the
// tutorial rooms done; no screen manager.
class Home : public ::testing::Test {
 protected:
  // The overlay root comes first, so its home screen is found before the shipped one, while other
  // assets come from the second root. The cache is cleared because an earlier test may have loaded
  // the template from other roots. The GameData template is instantiated before a screen opens,
  // since the mode buttons and the shop badge depend on its tables.
  void SetUp() override {
    Prefs::DeleteAll();
    engine::Resources::SetRoots(
        {WireModeButtons(overlay, "content").string(), VANTOR_SOURCE_DIR "/content"});
    engine::Resources::ClearCache();
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
    engine::UiSystem::Of(world);
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    for (int room = 1; room <= 3; ++room) Prefs::SetInt("TUT_ROOM_" + std::to_string(room), 1);
    UIManager::GameMode = GAME_MODE::NORMAL;
  }
  // The clock, the mode switches and the pending-popup flags are static, so whatever a test
  // changed is put back here.
  void TearDown() override {
    engine::Clock::Reset();
    Vantor::Popup::XmasPopup::isModeOpen = true;  // as shipped
    Vantor::Popup::StealthPopup::isModeOpen = true;  // as shipped
    UIManager::ShowPopupXmas = UIManager::ShowStealthXmas = false;
    UIManager::GameMode = GAME_MODE::NORMAL;
    Prefs::DeleteAll();
  }

  // Writes level and mode first, then builds the screen and runs one frame so that it has started.
  // To open a second screen in one test, destroy the old canvas and run a frame first: the tests
  // look it up by the name "Canvas".
  HomeScreen& Open(int level, GAME_MODE mode = GAME_MODE::NORMAL) {
    Data::SetLevel(level);
    Data::SetPlayLevel(level);
    UIManager::GameMode = mode;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    GameObject& screen = world.Instantiate(
        *engine::Resources::LoadTemplate("UI/Screens/HomeScreen"), &canvas.transform());
    home = screen.GetComponent<HomeScreen>();
    world.Frame(kDt);
    return *home;
  }
  // The small slack stops rounding in the running sum from adding an extra frame.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Frame(kDt);
  }
  // True only when the handle is set and the object and its parents are active; an unset handle
  // counts as not shown.
  static bool Shown(const engine::Handle<GameObject>& o) { return o && o->activeInHierarchy(); }

  // Declared before the world, so it is destroyed after it and the overlay files exist for as long
  // as the world does.
  testsupport::TempDir overlay;
  engine::World world;
  HomeScreen* home = nullptr;
};

// Dots repeat every ten levels and start at 0: levels 1 and 11 give dot 0, levels 10 and 70 give
// dot 9. The wardrobe count is the number of entries in the comma-separated list, and an empty
// list still counts as 1.
TEST(HomeRules, DotOfLevelAndWardrobeCountAndLevelText) {
  EXPECT_EQ(HomeScreen::CurrentDot(1), 0);
  EXPECT_EQ(HomeScreen::CurrentDot(10), 9);
  EXPECT_EQ(HomeScreen::CurrentDot(11), 0);
  EXPECT_EQ(HomeScreen::CurrentDot(70), 9);
  EXPECT_EQ(HomeScreen::CountWardrobe(""), 1);
  EXPECT_EQ(HomeScreen::CountWardrobe("1"), 1);
  EXPECT_EQ(HomeScreen::CountWardrobe("1,3,3"), 3) << "a duplicate counts again";

  // The whole text has to be one number; spaces around it and a sign are accepted, trailing
  // letters or a second number are not. A number too large for an int gives no level instead of a
  // wrapped one. Negative values do parse, so the parser sets no lower limit.
  struct Case {
    const char* text;
    std::optional<int> level;
  } cases[] = {{"17", 17},
               {" 8 ", 8},
               {"+4", 4},
               {"-2", -2},
               {"", std::nullopt},
               {"12abc", std::nullopt},
               {"abc", std::nullopt},
               {"1 2", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(HomeScreen::ParseLevel(c.text), c.level) << c.text;
}

// The dot and the icon change at different levels. The dot follows (level - 1) % 10, so level 10
// is still the last dot, but the icon follows level / 10: odd results give icon 0, even ones icon
// 1. Level 10 gives 1 and so icon 0, the same as level 11; level 20 gives 2 and icon 1; level 1
// gives 0 and icon 1.
TEST_F(Home, LevelDotsAndBlockIconFollowTheBlockOfTen) {
  struct Case {
    int level;
    int current;
    int icon;
  } cases[] = {{10, 9, 0}, {11, 0, 0}, {20, 9, 1}, {1, 0, 1}, {34, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    HomeScreen& h = Open(c.level);
    ASSERT_EQ(h.imgProgress.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      const engine::Image& dot = *h.imgProgress[i];
      // Dots before the current one have the passed colour, the current one has the selected
      // colour and is stretched to 1.1, and later ones stay white at normal size.
      const engine::Color want = i < c.current    ? h.colorPass
                                 : i == c.current ? h.colorSelect
                                                  : engine::Color::White();
      EXPECT_EQ(dot.color, want) << "dot " << i;
      EXPECT_FLOAT_EQ(dot.transform().localScale().y, i == c.current ? 1.1f : 1.0f) << "dot " << i;
    }
    EXPECT_EQ(h.imgIcon->sprite, h.sprIcons[c.icon]);
    // The next case opens another canvas of the same name, so this one is destroyed and a frame is
    // run first.
    world.Destroy(*world.Find("Canvas"));
    world.Frame(kDt);
  }
}

// In the campaign the special mode appears from level 6, stealth from 8 and duels from 10. The
// hint on the duel button shows only until its preference is 1. In the special and stealth modes
// the main-mode button takes the place of all three, even at level 40.
TEST_F(Home, ModeButtonsFollowLevelAndMode) {
  // The table below takes 8 as the opening level; if the tuning changes, this stops the test with
  // a clear reason before the cases fail one by one.
  ASSERT_EQ(Vantor::GameData::LevelStealth().front(), 8) << "the shipped tuning opens stealth at 8";
  struct Case {
    int level;
    GAME_MODE mode;
    int hint;
    bool special, main, pvp, hintShown, stealth;
  } cases[] = {
      {5, GAME_MODE::NORMAL, 0, false, false, false, false, false},
      {6, GAME_MODE::NORMAL, 0, true, false, false, false, false},
      {7, GAME_MODE::NORMAL, 0, true, false, false, false, false},
      {8, GAME_MODE::NORMAL, 0, true, false, false, false, true},
      {9, GAME_MODE::NORMAL, 0, true, false, false, false, true},
      {10, GAME_MODE::NORMAL, 0, true, false, true, true, true},
      {10, GAME_MODE::NORMAL, 1, true, false, true, false, true},
      {40, GAME_MODE::SPECIAL, 0, false, true, false, false, false},
      {40, GAME_MODE::STEALTH, 0, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    Prefs::SetInt(Vantor::CONFIG::KEY_HINT_PVP, c.hint);
    HomeScreen& h = Open(c.level, c.mode);
    EXPECT_EQ(Shown(h.btnSpecialMode), c.special);
    EXPECT_EQ(Shown(h.btnMainMode), c.main);
    EXPECT_EQ(Shown(h.btnPvp), c.pvp);
    // The hint is looked at only where the duel button is expected, so the cases without that
    // button must simply list it as not shown.
    EXPECT_EQ(c.pvp && Shown(h.hintPvp[0]), c.hintShown);
    EXPECT_EQ(Shown(h.btnStealth), c.stealth);
    EXPECT_EQ(Shown(h.imgIcon->gameObject()), c.mode == GAME_MODE::NORMAL)
        << "the block icon belongs to the campaign";
    world.Destroy(*world.Find("Canvas"));
    world.Frame(kDt);
  }
}

// The popups and the Christmas badge announce modes; each waits for its mode's switch.
TEST_F(Home, ModePopupsAndTheChristmasBadgeWaitForTheirModes) {
  // A popup appears when it is pending and its own mode is open. The badge needs the Christmas
  // mode open and the click flag set; in the third case the flag starts at 0 and the popup sets it
  // while the screen opens.
  struct Case {
    bool xmasOpen, stealthOpen;
    int clickXmas;
    bool xmasPopup, stealthPopup, badge;
  } cases[] = {
      {false, false, 0, false, false, false},  // both modes closed
      {false, false, 1, false, false, false},  // a badge flag from an older run stays hidden
      {true, false, 0, true, false, true},     // the popup sets the badge flag
      {false, true, 1, false, true, false},    // each mode has its own switch
      {true, true, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Christmas " << c.xmasOpen << ", stealth " << c.stealthOpen
                                    << ", badge flag " << c.clickXmas);
    Vantor::Popup::XmasPopup::isModeOpen = c.xmasOpen;
    Vantor::Popup::StealthPopup::isModeOpen = c.stealthOpen;
    Data::SetClickXmas(c.clickXmas);
    // Both popups are pending in every case, so the mode switches alone decide which of them
    // appear.
    UIManager::ShowPopupXmas = UIManager::ShowStealthXmas = true;
    HomeScreen& h = Open(8);
    EXPECT_FALSE(UIManager::ShowPopupXmas) << "a pending popup is spent either way";
    EXPECT_FALSE(UIManager::ShowStealthXmas);
    auto* xmas = world.FindObjectOfType<Vantor::Popup::XmasPopup>();
    auto* stealth = world.FindObjectOfType<Vantor::Popup::StealthPopup>();
    EXPECT_EQ(xmas != nullptr, c.xmasPopup);
    EXPECT_EQ(stealth != nullptr, c.stealthPopup);
    EXPECT_EQ(Shown(h.notifySpecial), c.badge);
    // The popups are destroyed separately from the canvas, so that the search by type in the next
    // case cannot find one from this round.
    for (engine::Component* popup : std::initializer_list<engine::Component*>{xmas, stealth})
      if (popup) world.Destroy(popup->gameObject());
    world.Destroy(*world.Find("Canvas"));
    world.Frame(kDt);
  }
}

// The badge depends on three things: at least 250 coins, the level and the number of skins owned.
// Each step changes one of them, and 249 coins are just too few.
TEST_F(Home, ShopBadgeNeedsCoinsAndAReachableSkinNotOwnedAndRefreshesOnEachShow) {
  const int level = 30;
  const auto& skins = Vantor::GameData::SkinDataMain();
  // Repeats the rule for a reachable skin, an unlock level strictly below the player's, to find
  // out how many the shipped catalogue offers at level 30.
  const int reachable = static_cast<int>(std::count_if(
      skins.begin(), skins.end(), [](const auto& s) { return s.levelUnlockSkin < level; }));
  ASSERT_GE(reachable, 2) << "the shipped catalogue has skins below level 30";
  // Builds "1,2,3,..." with exactly as many entries as there are reachable skins, so nothing is
  // left to buy.
  std::string all = "1";
  for (int id = 2; id <= reachable; ++id) all += "," + std::to_string(id);

  Data::SetMoney(250);
  Data::SetWardrobe(all);
  HomeScreen& h = Open(level);
  EXPECT_FALSE(Shown(h.notifyShop)) << "as many owned as reachable";

  Data::SetWardrobe("1");
  // Hiding and showing the same screen stands for a visit to the shop; the badge must be worked
  // out again each time, not just when the screen is created.
  h.gameObject().SetActive(false);
  h.gameObject().SetActive(true);
  EXPECT_TRUE(Shown(h.notifyShop)) << "shown again after the shop";

  Data::SetMoney(249);
  h.gameObject().SetActive(false);
  h.gameObject().SetActive(true);
  EXPECT_FALSE(Shown(h.notifyShop));
}

// The calendar date counts, not the hours passed. The clock starts at 00:30, so a stamp from 23:00
// the evening before is 90 minutes old and still gives three new duels. The stamps from a month
// and a year earlier share the day number and must also reset. A stamp of "0" or one that is no
// number is treated as another day.
TEST_F(Home, FreeDuelsResetOnANewCalendarDayOnly) {
  std::string error;
  ASSERT_TRUE(engine::Clock::FixStartIso("2026-03-10T00:30:00", error)) << error;
  const auto ticks = [](int year, int month, int day, int hour) {
    // The stamp is kept as a decimal string of ticks, so the cases are written in that form.
    return std::to_string(engine::DateTime(year, month, day, hour, 0).Ticks());
  };
  struct Case {
    const char* what;
    std::string stored;
    int before;
    int after;
    bool stamped;
  } cases[] = {
      {"late the day before", ticks(2026, 3, 9, 23), 0, 3, true},
      {"the same date a month ago", ticks(2026, 2, 10, 0), 0, 3, true},
      {"the same date a year ago", ticks(2025, 3, 10, 0), 0, 3, true},
      {"earlier the same day", ticks(2026, 3, 10, 0), 0, 0, false},
      {"same day, one left", ticks(2026, 3, 10, 0), 1, 1, false},
      {"a fresh install", "0", 3, 3, true},
      {"a stamp that is not a number", "yesterday", 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetString(Vantor::CONFIG::KEY_TIME_PVP, c.stored);
    Prefs::SetInt(Vantor::CONFIG::KEY_NUMB_PVP, c.before);
    HomeScreen& h = Open(12);
    EXPECT_EQ(Prefs::GetInt(Vantor::CONFIG::KEY_NUMB_PVP), c.after);
    const std::string stamp = Prefs::GetString(Vantor::CONFIG::KEY_TIME_PVP);
    if (c.stamped) {
      const engine::DateTime now = engine::Clock::Now();
      const engine::DateTime stored(std::stoll(stamp));
      // Only the date is compared, because the time of day in the stamp depends on when the screen
      // wrote it.
      EXPECT_EQ(stored.Date(), now.Date());
    } else {
      EXPECT_EQ(stamp, c.stored);
    }
    // The two icons exclude each other: free duels left show the count, none left shows the video
    // icon.
    EXPECT_EQ(Shown(h.iconNotifyPvp), c.after > 0);
    EXPECT_EQ(Shown(h.iconAdsPvp), c.after <= 0);
    if (c.after > 0) {
      EXPECT_EQ(h.lbNumbPvp->text, std::to_string(c.after));
    }
    world.Destroy(*world.Find("Canvas"));
    world.Frame(kDt);
  }
}

// Looks at 2.8 s and at 2.95 s, so the controls must appear between the two. Opened again in the
// campaign, the same controls are there after the first frame.
TEST_F(Home, StealthHoldsTheStartControlsBackForTwoPointNineSeconds) {
  HomeScreen& h = Open(40, GAME_MODE::STEALTH);
  ASSERT_FALSE(h.startObj.empty());
  EXPECT_FALSE(Shown(h.startObj[0]));
  Run(2.8);
  EXPECT_FALSE(Shown(h.startObj[0]));
  Run(0.15);
  EXPECT_TRUE(Shown(h.startObj[0]));

  world.Destroy(*world.Find("Canvas"));
  world.Frame(kDt);
  EXPECT_TRUE(Shown(Open(40).startObj[0])) << "the campaign shows them at once";
}

// "x7" is rejected and both stored levels stay at 3; "17" is accepted and written to both the
// reached level and the one to play.
TEST_F(Home, GoToLevelStoresOnlyAWholeNumber) {
  world.SetBuildScenes({"Boot", "GamePlay"});
  HomeScreen& h = Open(3);
  h.input->SetText("x7");
  h.GoToLevel();
  EXPECT_EQ(Data::GetLevel(), 3);
  EXPECT_EQ(Data::GetPlayLevel(), 3);
  h.input->SetText("17");
  h.GoToLevel();
  EXPECT_EQ(Data::GetLevel(), 17);
  EXPECT_EQ(Data::GetPlayLevel(), 17);
}

// --- through `vantor sim`, on the shipped play scene ------------------------------------------

// Screen codes in trace order.
std::vector<std::string> Screens(const testsupport::SimResult& r) {
  std::vector<std::string> out;
  for (const json& e : r.Events("screen")) out.push_back(e["code"].get<std::string>());
  return out;
}

// Returns the time of the first event of that kind that passes the filter, or of the first one at
// all when no filter is given. The result is -1 if there is none, which also fails the checks that
// expect a later time.
double FirstTime(const testsupport::SimResult& r, const std::string& ev,
                 const std::function<bool(const json&)>& match = nullptr) {
  for (const json& e : r.Events(ev))
    if (!match || match(e)) return e["t"].get<double>();
  return -1;
}

// The range includes its start and excludes its end, so two neighbouring ranges never count the
// same move twice.
int CountMoves(const testsupport::SimResult& r, double from, double to) {
  int n = 0;
  for (const json& e : r.Events("hero")) {
    const double t = e["t"].get<double>();
    n += e["what"] == "move" && t >= from && t < to;
  }
  return n;
}

// The same swing is sent before and after PLAY, so the only difference between them is whether
// play has begun. The reset at 3.5 s must lead back to HOME through a second load of the play
// scene; the first load is the one at the start of the run.
TEST(HomeScenario, PlayStartsTheRoomAndTheHudResetReloadsIt) {
  testsupport::TempDir dir;
  // A swing before PLAY, the same swing after it, then the HUD's reset.
  const auto script = dir.Write("play.jsonl",
                                "{\"t\":0.5,\"press\":[270,480]}\n"
                                "{\"t\":0.6,\"move\":[370,480]}\n"
                                "{\"t\":0.8,\"release\":true}\n"
                                "{\"t\":1.5,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n"
                                "{\"t\":2.0,\"press\":[270,480]}\n"
                                "{\"t\":2.1,\"move\":[370,480]}\n"
                                "{\"t\":2.3,\"release\":true}\n"
                                "{\"t\":3.5,\"click\":\"Canvas/GamePlayScreen/btnReset\"}\n");
  auto r = testsupport::RunSim({"--skip-boot", "--set-int", "TUT_ROOM_1=1", "--seconds", "5",
                                "--script", script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Screens(r), (std::vector<std::string>{"HOME", "GAME", "HOME"}));
  const double game = FirstTime(r, "screen", [](const json& e) { return e["code"] == "GAME"; });
  EXPECT_NEAR(game, 1.5, 0.05);
  EXPECT_EQ(CountMoves(r, 0, game), 0) << "the hero waits on the home screen";
  EXPECT_GE(CountMoves(r, game, 3.5), 1) << "and acts once play has started";
  std::vector<double> loads;
  for (const json& e : r.Events("scene"))
    if (e["name"] == "GamePlay") loads.push_back(e["t"].get<double>());
  ASSERT_EQ(loads.size(), 2u) << r.stdoutText.substr(0, 4000);
  EXPECT_NEAR(loads[1], 3.5, 0.05) << "the reset reloads the play scene";
}

// A save at level 10 whose free duels of the clock's day are used up.
std::vector<std::string> PvpArgs(const testsupport::TempDir& dir, int duelsLeft,
                                 const std::string& script) {
  // Dated the same day as the clock given to the run, so the daily reset stays out of the way and
  // the number of duels passed in is the one that counts.
  const std::string morning = std::to_string(engine::DateTime(2026, 3, 10, 8, 0).Ticks());
  // Level 10 is the first to show the duel button. Adverts are switched on and a video lasts one
  // second, so a run can watch one and go on within a few seconds.
  return {"--skip-boot",
          "--content",
          WireModeButtons(dir, "content").string(),
          "--clock",
          "2026-03-10T12:00:00",
          "--set-int",
          "TUT_ROOM_1=1",
          "--set-int",
          "QN_LEVEL=10",
          "--set-int",
          "QN_PLAY_LEVEL=9",
          "--set-int",
          "NUMB_PVP=" + std::to_string(duelsLeft),
          "--set-string",
          "TIME_PVP=" + morning,
          "--remote",
          "hien_qc=1",
          "--service",
          "ads.video_seconds=1",
          "--script",
          (dir.path() / script).string(),
          "--trace",
          "-"};
}

// A free duel leads straight to the search, and a watched video leads there when none is left.
// Without a video, because none is filled or adverts are switched off remotely, a notice appears
// and the player stays where they were.
TEST(HomeScenario, ADuelNeedsAFreeOneOrAReadyVideo) {
  struct Case {
    const char* what;
    int duelsLeft;
    std::vector<std::string> extra;
    bool notice;
    bool duel;
    int duelsAfter;  // -1: not written
  } cases[] = {
      {"no duel left and no video", 0, {"--service", "ads.fill=0"}, true, false, -1},
      {"no duel left and ads off remotely", 0, {"--remote", "hien_qc=0"}, true, false, -1},
      {"a free duel", 2, {}, false, true, -1},
      {"none left, the video watched", 0, {}, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    dir.Write("pvp.jsonl", "{\"t\":3.0,\"click\":\"Canvas/HomeScreen/btnPvp\"}\n");
    std::vector<std::string> args = PvpArgs(dir, c.duelsLeft, "pvp.jsonl");
    // The extra options go after the defaults, and the case with hien_qc=0 depends on the later
    // value replacing the earlier one.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.insert(args.end(), {"--seconds", "6.5"});
    auto r = testsupport::RunSim(args);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<std::string> notices;
    for (const json& e : r.Events("notice")) notices.push_back(e["text"].get<std::string>());
    EXPECT_EQ(notices, c.notice ? std::vector<std::string>{"No Ads Available!"}
                                : std::vector<std::string>{});
    const std::vector<std::string> screens = Screens(r);
    // The last screen decides: a run that ends on the search screen has found its way into a duel.
    EXPECT_EQ(!screens.empty() && screens.back() == "FIND", c.duel);
    // Stays at -1 until the first matching write, which the condition below uses to ignore later
    // ones.
    int stored = -1;
    bool hint = false;
    for (const json& e : r.Events("pref")) {
      // The first write after the press: the duel search spends the duel afterwards.
      if (e["key"] == "NUMB_PVP" && e["t"].get<double>() > 3 && stored < 0)
        stored = e["value"].get<int>();
      if (e["key"] == "HINT_PVP" && e["value"] == 1) hint = true;
    }
    EXPECT_EQ(hint, c.duel) << "the hint is retired when the transition has closed";
    // Only the video case gives a number here: the reward raises the count from 0 to 1 before the
    // search spends it. The others use -1 and skip the check.
    if (c.duelsAfter >= 0) {
      EXPECT_EQ(stored, c.duelsAfter);
    }
  }
}

// The video is available but cannot be displayed, so the press leads neither to a duel nor to a
// reward. The second click, three seconds later, is the real probe: GAME can only appear if the
// home screen takes input again.
TEST(HomeScenario, AFailedDuelVideoBringsTheHomeScreenBack) {
  testsupport::TempDir dir;
  dir.Write("pvp.jsonl",
            "{\"t\":3.0,\"click\":\"Canvas/HomeScreen/btnPvp\"}\n"
            "{\"t\":6.0,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n");
  std::vector<std::string> args = PvpArgs(dir, 0, "pvp.jsonl");
  args.insert(args.end(), {"--service", "ads.display_fails=true", "--seconds", "7"});
  auto r = testsupport::RunSim(args);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText << "\n" << r.stdoutText.substr(0, 3000);
  EXPECT_GT(FirstTime(r, "ad", [](const json& e) { return e["what"] == "show"; }), 3.0)
      << "the video was asked for";
  EXPECT_EQ(Screens(r), (std::vector<std::string>{"HOME", "GAME"}))
      << "no duel; the home screen is back and uncovered, so PLAY can be pressed";
  EXPECT_EQ(r.Events("scene").size(), 2u) << "Boot and one GamePlay load, no reload";
  // Keeps the value of the last time-scale event. It starts at -1, so a run that traced no such
  // event fails as well.
  double lastScale = -1;
  for (const json& e : r.Events("timescale")) lastScale = e["value"].get<double>();
  EXPECT_EQ(lastScale, 1) << "time runs again";
}

}  // namespace
