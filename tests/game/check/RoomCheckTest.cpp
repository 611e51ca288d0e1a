// The room validator on a small room, one fault at a time, and `vantor check-content` on
// files: each fault is named with its file and JSON pointer, and any fault fails the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "check/RoomCheck.h"
#include "scene/Resources.h"
#include "support/TempDir.h"

using nlohmann::json;
using Vantor::Check::CheckRoom;
using Vantor::Check::Problem;

namespace {

// The piece is a box centred at `at` in the play plane and stretched to `size`. `line` is the
// local position of its "Line" child, so the parent's scale multiplies it: 0.5 lands on a face
// whatever the size. For the floor, -0.6 + 0.5 * 1.2 puts the line at y = 0, the walking surface;
// for the left wall, -3.7 + 0.5 * 1 puts it at x = -3.2.
json Surface(const std::string& name, const std::string& tag, const std::string& env,
             std::vector<float> at, std::vector<float> size, std::vector<float> line) {
  // The brace depth matters to nlohmann::json: a list made up of [string, value] pairs becomes an
  // object, any other list an array. `{{"ref", ...}}` is therefore an object with one key, while a
  // single pair of braces would give a two-element array. The order of the components is relied on
  // too: one case reaches the material through index 1.
  return {
      {"name", name},
      {"tag", tag},
      {"position", {at[0], at[1], -6.9}},
      {"scale", {size[0], size[1], 3}},
      {"components",
       {{{"$type", "MeshFilter"}, {"primitive", "Box"}},
        {{"$type", "MeshRenderer"}, {"materials", {"Levels/Materials/SlateWall"}}},
        {{"$type", "BoxCollider"}},
        {{"$type", "ReferenceENV"}, {"envType", env}, {"posCheck", {{"ref", name + "/Line"}}}}}},
      {"children", {{{"name", "Line"}, {"position", line}}}}};
}

// An object that takes its parts from a template. It holds just the template's path, a name and a
// place, so references such as "HeroRig/Player" can be resolved only by looking inside the
// template.
json Entry(const std::string& templ, const std::string& name, float x, float y, float z) {
  return {{"template", templ}, {"name", name}, {"position", {x, y, z}}};
}

// Walls at x = ±3.2 inside, floor top at 0, ceiling at 10.5; a two-sided ledge with a foe on
// it. Children: 0 WallLeft, 1 WallRight, 2 Floor, 3 Ceiling, 4 LedgeTop, 5 LedgeUnder,
// 6 HeroRig, 7 Enemy1, 8 Enemy2, 9 MapView, 10–12 the camera anchors.
json Room() {
  // The order of this list is part of the fixture, since the cases address children by index and
  // expect it in the pointers. The two ledge halves share a face: LedgeUnder fills y 2.5 to 3.0
  // and LedgeTop 3.0 to 3.5, which is why Enemy2 stands at 3.5.
  return {{"name", "Fixture"},
          {"children",
           {Surface("WallLeft", "Wall", "WALL_LEFT", {-3.7f, 5.25f}, {1, 12.9f}, {0.5f, 0, 0}),
            Surface("WallRight", "Wall", "WALL_RIGHT", {3.7f, 5.25f}, {1, 12.9f}, {-0.5f, 0, 0}),
            Surface("Floor", "Ground", "GROUND", {0, -0.6f}, {6.4f, 1.2f}, {0, 0.5f, 0}),
            Surface("Ceiling", "Celing", "CELING", {0, 11.1f}, {6.4f, 1.2f}, {0, -0.5f, 0}),
            Surface("LedgeTop", "Ground", "GROUND", {1, 3.25f}, {2, 0.5f}, {0, 0.5f, 0}),
            Surface("LedgeUnder", "Celing", "CELING", {1, 2.75f}, {2, 0.5f}, {0, -0.5f, 0}),
            Entry("Player/Hero", "HeroRig", -2, 0.8f, 0),
            Entry("Enemies/Enemy", "Enemy1", 2, 0, -6.9f),
            Entry("Enemies/EnemySword", "Enemy2", 1, 3.5f, -6.9f),
            {{"name", "MapView"},
             {"components",
              {{{"$type", "MapView"},
                {"_player", {{"ref", "HeroRig/Player"}}},
                {"_cameraAnchorMinTrans", {{"ref", "CameraMin"}}},
                {"_cameraAnchorBottomTrans", {{"ref", "CameraBottom"}}},
                {"_cameraAnchorTopTrans", {{"ref", "CameraTop"}}},
                {"bg", {{"ref", "Floor"}}}}}}},
            {{"name", "CameraMin"}, {"position", {0, -1, -6.9}}},
            {{"name", "CameraBottom"}, {"position", {0, 4.1, -6.9}}},
            {{"name", "CameraTop"}, {"position", {0, 4.5, -6.9}}}}}};
}

// Returns a reference into the room's own array, so writing through it edits the room. Do not hold
// it across a push_back or erase, which can move the elements. An index past the end raises no
// error here: the non-const operator[] fills the array up with nulls, and the case would then test
// a different room.
json& Child(json& room, int i) { return room["children"][i]; }

// Adds the goblin over the floor, its board carrying it to two stations in the air: child 13,
// the markers 14 and 15.
void AddGoblin(json& room) {
  json goblin = Entry("Bosses/BossGolbin", "Goblin", -2.2f, 1.5f, -6.9f);
  // The first station lies inside the template, hence the path through the boss's own name; the
  // other two are plain room objects pushed below. The override is keyed by the path of the object
  // within the template, then by component and field.
  json fields = {{"posOfBoss", {{{"ref", "Goblin/Station0"}}, {{"ref", "Station1"}}, {{"ref", "Station2"}}}}};
  goblin["overrides"] = {{"Board/Goblin", {{"components", {{"BossGolbin", fields}}}}}};
  room["children"].push_back(goblin);
  room["children"].push_back({{"name", "Station1"}, {"position", {2.2, 2.5, -6.9}}});
  room["children"].push_back({{"name", "Station2"}, {"position", {0, 3, -6.9}}});
}

// Adds a boss on the floor at x = -1 whose stations are its own start and two markers, one on
// the floor and one on the ledge, with `hp`; it is child 13 and the markers 14 and 15.
void AddBoss(json& room, json hp = nullptr) {
  json boss = Entry("Bosses/Boss", "Boss", -1, 0, -6.9f);
  json fields = {{"posOfBoss", {{{"ref", "Boss/Station0"}}, {{"ref", "Station1"}}, {{"ref", "Station2"}}}}};
  // With no `hp` passed the field is left out altogether, so the template's own value stands.
  // Writing a null here would override it instead.
  if (!hp.is_null()) fields["hp"] = hp;
  boss["overrides"] = {{"", {{"components", {{"BossController", fields}}}}}};
  room["children"].push_back(boss);
  // The heights have to match real tops: 0 is the floor, and 3.5 in the next line is the top of
  // LedgeTop (3.25 + 0.25), whose span from x = 0 to 2 includes x = 1.
  room["children"].push_back({{"name", "Station1"}, {"position", {2.5, 0, -6.9}}});
  room["children"].push_back({{"name", "Station2"}, {"position", {1, 3.5, -6.9}}});
}

// One edit to a fresh sound room and the fault it must cause. `file` matters because the validator
// also judges by the room's path: the same room is sound as "Fixture.json" and faulty under a
// tutorial room's name.
struct Case {
  const char* what;
  std::function<void(json&)> change;
  const char* pointer;         // nullptr: the room is sound
  const char* message;         // a part of the message
  const char* file = nullptr;  // the room's file, "Fixture.json" when not given
};

// A sound case allows no problem at all, whereas a faulty one needs just its own problem among
// those reported, since a single edit can upset several rules. New cases should change as little
// as possible, so that the expected fault clearly comes from the edit.
const std::vector<Case> kCases = {
    {"the sound room", [](json&) {}, nullptr, nullptr},
    {"a block resting on the floor and a ledge resting on a pillar",
     [](json& r) {
       // The block spans x -3.2 to -2 and y 0 to 1.2, so it meets the wall and the floor exactly.
       // Shared faces must not count as overlap.
       r["children"].push_back(
           Surface("Block", "Ground", "GROUND", {-2.6f, 0.6f}, {1.2f, 1.2f}, {0, 0.5f, 0}));
       r["children"].push_back(
           Surface("Pillar", "Wall", "WALL_LEFT", {-1, 4.5f}, {0.5f, 1}, {0.5f, 0, 0}));
       // The cap starts at y 5.0, right where the pillar (4.0 to 5.0) ends, and is just as wide.
       // It has no "Celing" half of its own, yet the room is sound, because the pillar covers its
       // underside.
       r["children"].push_back(
           Surface("Cap", "Ground", "GROUND", {-1, 5.1f}, {0.5f, 0.2f}, {0, 0.5f, 0}));
     },
     nullptr, nullptr},
    {"no foe",
     [](json& r) {
       // The higher index goes first; erasing 7 first would move Enemy2 down to 7 and make index 8
       // the level director.
       r["children"].erase(8);
       r["children"].erase(7);
     },
     "/children", "no foe"},
    {"a floating foe", [](json& r) { Child(r, 7)["position"][1] = 1.5; }, "/children/7",
     "'Enemy1' does not stand on a \"Ground\" top"},
    {"a foe beyond a wall", [](json& r) { Child(r, 7)["position"][0] = 4.5; }, "/children/7",
     "outside the walls"},
    {"a foe inside a piece", [](json& r) { Child(r, 8)["position"][1] = 3.2; }, "/children/8",
     "stands inside 'LedgeTop'"},
    {"no hero", [](json& r) { r["children"].erase(6); }, "/children", "no hero"},
    {"two heroes",
     [](json& r) { r["children"].push_back(Entry("Player/Hero", "Again", 0, 0.8f, 0)); },
     "/children/13", "a second hero"},
    {"a hero starting in the air", [](json& r) { Child(r, 6)["position"][1] = 1.6; }, "/children/6",
     "not on a floor"},
    {"a piece through a wall",
     [](json& r) {
       // Both halves move together so that the ledge keeps its underside. At x = 2.5 and 2 wide it
       // reaches 3.5, beyond the wall's inner face at 3.2.
       Child(r, 4)["position"][0] = 2.5;
       Child(r, 5)["position"][0] = 2.5;
     },
     "/children/4", "'LedgeTop' reaches outside the walls"},
    {"overlapping pieces", [](json& r) { Child(r, 5)["position"][1] = 2.9; }, "/children/5",
     "'LedgeUnder' overlaps 'LedgeTop' (/children/4)"},
    {"a ledge without an underside", [](json& r) { r["children"].erase(5); }, "/children/4",
     "'LedgeTop' has no \"Celing\" underside"},
    {"an overhang without a top", [](json& r) { r["children"].erase(4); }, "/children/4",
     "'LedgeUnder' has no \"Ground\" top"},
    {"a reference to nothing",
     [](json& r) { Child(r, 9)["components"][0]["bg"]["ref"] = "Backdrop"; },
     "/children/9/components/0/bg/ref", "no object 'Backdrop'"},
    {"a reference into a template's insides that is not there",
     [](json& r) { Child(r, 9)["components"][0]["_player"]["ref"] = "HeroRig/Nobody"; },
     "/children/9/components/0/_player/ref", "no object 'HeroRig/Nobody'"},
    {"a missing template", [](json& r) { Child(r, 7)["template"] = "Enemies/Nobody"; },
     "/children/7/template", "no template at 'Enemies/Nobody'"},
    {"a template path out of the content", [](json& r) { Child(r, 7)["template"] = "../secret"; },
     "/children/7/template", "bad template path"},
    {"a missing material",
     [](json& r) { Child(r, 2)["components"][1]["materials"][0] = "Levels/Materials/Nope"; },
     "/children/2/components/1/materials/0", "no material"},
    {"no walls",
     [](json& r) {
       r["children"].erase(1);
       r["children"].erase(0);
     },
     "/children", "left wall"},
    {"camera anchors out of order",
     [](json& r) { Child(r, 9)["components"][0]["_cameraAnchorBottomTrans"]["ref"] = "CameraMin"; },
     "/children/9", "min < bottom <= top"},
    {"a foe behind the home screen's title, above the ledge",
     [](json& r) {
       // Ledge and foe rise by the same 4 units, so Enemy2 still stands properly on the top (7.25
       // + 0.25 = 7.5) and its height on the screen is what is left to complain about.
       Child(r, 4)["position"][1] = 7.25;
       Child(r, 5)["position"][1] = 6.75;
       Child(r, 8)["position"][1] = 7.5;
     },
     "/children/8", "'Enemy2' stands behind the home screen's header and title"},
    {"a foe above the first view, in a taller room",
     [](json& r) {
       // Here the ledge top is at 11.25, with the foe on it, higher than in the case before and
       // yet sound: the rule about the title concerns a band of the first view, not everything
       // above it.
       Child(r, 4)["position"][1] = 11;
       Child(r, 5)["position"][1] = 10.5;
       Child(r, 8)["position"][1] = 11.25;
       // The ceiling now fills y 13.2 to 14.4. The walls grow to match: centred at 6.6 and 15.6
       // high, they run from -1.2, the floor's bottom, to 14.4.
       Child(r, 3)["position"][1] = 13.8;
       for (int wall : {0, 1}) {
         Child(r, wall)["position"][1] = 6.6;
         Child(r, wall)["scale"][1] = 15.6;
       }
     },
     nullptr, nullptr},
    {"a tutorial room not marked as one", [](json&) {}, "/children/9", "\"isTutorial\": true",
     "content/Levels/TutorialRoom4.json"},
    {"a marked tutorial room", [](json& r) { Child(r, 9)["components"][0]["isTutorial"] = true; },
     nullptr, nullptr, "content/Levels/TutorialRoom4.json"},
    {"no level director", [](json& r) { r["children"].erase(9); }, "/children",
     "no level director"},
    {"a boss with its three stations", [](json& r) { AddBoss(r); }, nullptr, nullptr},
    {"a boss without its room's stations",
     [](json& r) {
       AddBoss(r);
       // The markers stay in the room, but nothing refers to them any more; the one station still
       // counted comes with the template.
       r["children"][13].erase("overrides");
     },
     "/children/13", "the boss 'Boss' has 1 of its 3 stations"},
    {"a boss with more hit points", [](json& r) { AddBoss(r, 4); }, "/children/13",
     "the boss 'Boss' has hp 4; a boss has 3"},
    {"a boss station in the air",
     [](json& r) {
       AddBoss(r);
       // Child 15 is the marker that stood on the ledge. The fault is still expected at the boss,
       // child 13, with the station given by name in the message.
       Child(r, 15)["position"][1] = 5;
     },
     "/children/13", "station 'Station2' does not stand on a \"Ground\" top"},
    {"a goblin riding its board to stations in the air",
     [](json& r) { AddGoblin(r); }, nullptr, nullptr},
    {"a goblin without its room's stations",
     [](json& r) {
       AddGoblin(r);
       Child(r, 13).erase("overrides");
     },
     "/children/13", "the boss 'Goblin' has 1 of its 3 stations"},
    {"a position out of range", [](json& r) { Child(r, 7)["position"][0] = 1e300; },
     "/children/7/position", "expected [x, y, z]"},
    {"a malformed position", [](json& r) { Child(r, 7)["position"] = "here"; },
     "/children/7/position", "expected [x, y, z]"},
};

class RoomCheckTest : public testing::Test {
 protected:
  // Templates and materials named by the fixture are looked up in the shipped content, so these
  // tests also depend on the hero, enemy and boss templates there.
  void SetUp() override { engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"}); }
};

std::string List(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += p.ToString() + "\n";
  return out;
}

TEST_F(RoomCheckTest, EachFaultIsNamedAtItsPointer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    json room = Room();
    c.change(room);
    const std::string file = c.file ? c.file : "Fixture.json";
    const std::vector<Problem> problems = CheckRoom(room, file);
    if (!c.pointer) {
      EXPECT_TRUE(problems.empty()) << List(problems);
      continue;
    }
    // File and pointer must match exactly, the message only in part, so wording around the quoted
    // piece may change freely.
    bool found = false;
    for (const Problem& p : problems)
      found = found || (p.file == file && p.pointer == c.pointer &&
                        p.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "expected at " << c.pointer << ": " << c.message << "\ngot:\n"
                       << List(problems);
  }
}

TEST_F(RoomCheckTest, TheCommandFailsOnAnyFaultAndNamesTheFile) {
  testsupport::TempDir dir;
  json broken = Room();
  // Without LedgeUnder, LedgeTop at index 4 has no underside, which is the fault looked for in the
  // output below.
  broken["children"].erase(5);
  const auto good = dir.Write("good/Levels/Good.json", Room().dump());
  const auto bad = dir.Write("bad/Levels/Bad.json", broken.dump());
  const auto garbled = dir.Write("Garbled.json", "{ not json");

  testing::internal::CaptureStderr();
  EXPECT_EQ(Vantor::Check::ContentCheckMain({good.string()}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  // One faulty file must not end the run: the unreadable one after it has to be reported as well,
  // and the sound one must not be mentioned.
  EXPECT_EQ(Vantor::Check::ContentCheckMain({good.string(), bad.string(), garbled.string()}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(bad.string() + ": /children/4: the ledge 'LedgeTop'"), std::string::npos)
      << err;
  EXPECT_NE(err.find(garbled.string() + ": "), std::string::npos) << err;
  EXPECT_EQ(err.find(good.string()), std::string::npos) << err;

  // Without files: the rooms of the content folders, an extra folder first.
  testing::internal::CaptureStderr();
  // Standard output is captured just to keep it out of the test log; its text is dropped below.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Vantor::Check::ContentCheckMain({"--content", (dir.path() / "bad").string()}), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Bad.json: /children/4"),
            std::string::npos);

  // A missing folder is a usage error, with an exit code of its own apart from 1 for faulty
  // content.
  EXPECT_EQ(Vantor::Check::ContentCheckMain({"--content"}), 2);
  // The roots are shared by the whole process, so the shipped ones are put back after the runs
  // with other folders.
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
}

}  // namespace
