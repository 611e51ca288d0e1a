/*
 * Checks the two parsers behind a simulated run: one for command-line options, one for scripts
 * with one JSON action per line. Both return false on bad input and put the reason in an error
 * string, and the tests look for a telling part of it rather than the full text. Script errors
 * also name the file and the line. A last test joins two scripts, with times that must not run
 * backwards.
 */
#include <gtest/gtest.h>

#include "sim/SimOptions.h"
#include "sim/SimScript.h"

using engine::SimAction;
using engine::SimOptions;
using engine::SimScript;

namespace {

TEST(SimOptions, ParsesEveryOption) {
  SimOptions o;
  std::string error;
  // Repeatable options such as --content and --shot appear twice to show that they add to a list
  // in order instead of replacing the earlier value.
  ASSERT_TRUE(SimOptions::Parse(
      {"--save-dir", "/tmp/s", "--content", "a", "--content", "b", "--mode", "pvp", "--set-int",
       "QN_LEVEL=12", "--set-string", "NAME=a=b", "--remote", "show_boss=1", "--service", "ads.fill=0", "--offline",
       "--seed", "7", "--fps", "30", "--screen", "1080x2400", "--clock", "2026-12-24T09:00:00",
       "--frames", "90", "--skip-boot", "--script", "s.jsonl", "--trace", "-", "--shot",
       "1.5:a.png", "--shot", "2:b.png"},
      o, error))
      << error;
  EXPECT_EQ(o.saveDir, "/tmp/s");
  EXPECT_EQ(o.contentDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.mode, "pvp");
  EXPECT_EQ(o.setInts[0], (std::pair<std::string, int>{"QN_LEVEL", 12}));
  EXPECT_EQ(o.setStrings[0].second, "a=b") << "only the first '=' splits";
  EXPECT_TRUE(o.offline && o.skipBoot);
  EXPECT_EQ(o.services[0], (std::pair<std::string, std::string>{"ads.fill", "0"}));
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 2400);
  // `frames` is optional and is read directly because --frames was given above.
  EXPECT_EQ(*o.frames, 90);
  ASSERT_EQ(o.shots.size(), 2u);
  // The colon splits a shot into time and file: "1.5:a.png" is taken at 1.5 s and written to
  // a.png.
  EXPECT_DOUBLE_EQ(o.shots[0].seconds, 1.5);
  EXPECT_EQ(o.shots[1].file, "b.png");
}

TEST(SimOptions, BadArgumentsSayWhatIsWrong) {
  // A missing value ("needs a value") is told apart from an unusable one ("wants"). In the row
  // with --seconds and --frames each option is fine alone; the pair is refused because both set
  // the length of the run.
  struct Case {
    std::vector<std::string> args;
    const char* expect;
  } cases[] = {
      {{"--fps", "0"}, "--fps wants"},
      {{"--fps"}, "--fps needs a value"},
      {{"--screen", "540"}, "--screen wants"},
      {{"--set-int", "QN_LEVEL=high"}, "--set-int wants KEY=N"},
      {{"--mode", "arcade"}, "--mode must be"},
      {{"--shot", "soon.png"}, "--shot wants"},
      {{"--seconds", "1", "--frames", "2"}, "cannot both"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (auto& c : cases) {
    // New options and a new error text for each row, so a message from the row before cannot
    // satisfy the search.
    SimOptions o;
    std::string error;
    EXPECT_FALSE(SimOptions::Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(SimScript, ReadsActionsAndNamesTheBadLine) {
  SimScript s;
  std::string error;
  ASSERT_TRUE(SimScript::Parse(
      "{\"t\":1.0,\"press\":[270,600]}\n\n{\"t\":1.2,\"move\":[200,500]}\n"
      "{\"t\":1.5,\"release\":true}\n{\"t\":3,\"click\":\"HomeScreen/btnPlay\"}\n"
      "{\"t\":5,\"online\":false}\n",
      "s.jsonl", s, error))
      << error;
  ASSERT_EQ(s.actions().size(), 5u);
  EXPECT_EQ(s.actions()[0].kind, SimAction::Kind::Press);
  EXPECT_EQ(s.actions()[1].line, 3) << "blank lines still count";
  EXPECT_EQ(s.actions()[3].path, "HomeScreen/btnPlay");
  EXPECT_FALSE(s.actions()[4].online);

  struct Case {
    const char* text;
    const char* expect;
  } bad[] = {
      {"{\"t\":1,\"press\":[1,2]}\nnot json\n", "s.jsonl:2: not a JSON object"},
      {"{\"press\":[1,2]}\n", "s.jsonl:1: needs \"t\""},
      {"{\"t\":2,\"move\":[1,2]}\n{\"t\":1,\"move\":[1,2]}\n", "s.jsonl:2: times must not go"},
      {"{\"t\":1,\"press\":[1]}\n", "s.jsonl:1: \"press\" wants [x, y]"},
      {"{\"t\":1,\"jump\":true}\n", "s.jsonl:1: unknown action 'jump'"},
      {"{\"t\":1,\"press\":[1,2],\"move\":[1,2]}\n", "exactly one action"},
  };
  for (auto& c : bad) {
    // `s` still holds the good script's actions from above; just the result and the error are
    // checked here.
    EXPECT_FALSE(SimScript::Parse(c.text, "s.jsonl", s, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

// A driver adds a room's script while the run goes on: shifted, after what is there, never
// before it.
TEST(SimScript, AppendShiftsTheAddedActionsAndKeepsTheOrder) {
  SimScript s, more;
  std::string error;
  ASSERT_TRUE(SimScript::Parse("{\"t\":1,\"click\":\"Canvas/btnPlay\"}\n", "a", s, error));
  ASSERT_TRUE(SimScript::Parse("{\"t\":0.5,\"press\":[270,480]}\n{\"t\":0.9,\"release\":true}\n",
                               "b", more, error));
  // The shift is added to each time: 0.5 becomes 1.5 and 0.9 becomes 1.9, both after the click at
  // 1.
  ASSERT_TRUE(s.Append(more, 1.0));
  ASSERT_EQ(s.actions().size(), 3u);
  EXPECT_DOUBLE_EQ(s.actions()[1].t, 1.5);
  EXPECT_DOUBLE_EQ(s.actions()[2].t, 1.9);
  EXPECT_EQ(s.actions()[1].kind, SimAction::Kind::Press);
  // Append is all or nothing: one action that comes too early refuses the whole script and leaves
  // the three in place.
  EXPECT_FALSE(s.Append(more, 0)) << "0.5 s would come before the release at 1.9 s";
  EXPECT_EQ(s.actions().size(), 3u) << "nothing added";
}

}  // namespace
