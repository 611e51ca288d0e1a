/*
 * Writes small JSON files into a temporary folder, loads them by path and checks either the
 * objects built or the text of the error thrown. The fixture makes that folder the content root,
 * so the path Things/Door means Things/Door.json inside it. A loaded template stays outside the
 * scene; tests instantiate it into the world to look at references, placement and overrides on a
 * real copy. Scenes are loaded through the world instead and take effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Recorder.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "scene/Templates.h"
#include "support/TempDir.h"

using engine::ContentError;
using engine::Resources;
using engine::World;
using scenetest::Recorder;

namespace {

class Templates : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoots({dir.path()}); }
  // The roots are shared by the whole process, so they are put back for whatever test runs next.
  void TearDown() override { Resources::SetRoots({"content"}); }
  testsupport::TempDir dir;
  World world;
};

TEST_F(Templates, BuildsObjectsComponentsAndReferences) {
  // A ref is a path through child names. This component sits on the root, so "Hinge/Pin" goes down
  // two levels and the empty path means Door itself.
  dir.Write("Things/Door.json", R"({
    "name": "Door", "tag": "Gate", "position": [1, 2, 3], "rotation": [0, 0, 90],
    "components": [{"$type": "Recorder", "label": "door", "other": {"ref": "Hinge/Pin"},
                    "points": [{"ref": ""}, {"ref": "Hinge"}]}],
    "children": [{"name": "Hinge", "active": false, "children": [{"name": "Pin"}]}]
  })");
  auto tpl = Resources::LoadTemplate("Things/Door");
  ASSERT_TRUE(tpl);
  EXPECT_FALSE(tpl->IsInScene());
  EXPECT_EQ(Resources::LoadTemplate("Things/Door"), tpl) << "cached";

  auto& door = world.Instantiate(*tpl);
  auto* r = door.GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->label, "door");
  EXPECT_EQ(door.tag, "Gate");
  // Compared with the instance's own Pin: a reference within a template must follow the copy and
  // not keep pointing into the template.
  EXPECT_EQ(r->other.Get(), &door.transform().Find("Hinge/Pin")->gameObject());
  EXPECT_EQ(r->points[0].Get(), &door.transform());
  // Hinge is switched off, so this lookup also relies on Find reaching inactive children.
  EXPECT_FALSE(door.transform().Find("Hinge")->gameObject().activeSelf());
  EXPECT_NEAR(door.transform().localEulerAngles().z, 90, 1e-3);
}

// One fault per case. The message must hold the file name and a JSON pointer to the fault, such as
// /children/0/nmae for a misspelt key in the first child.
TEST_F(Templates, MalformedContentNamesFileAndPointer) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"name": "x", "components": [{"$type": "Recorder", "value": "high"}]})",
       "/components/0/value: expected an integer, found string"},
      {R"({"name": "x", "components": [{"$type": "Recorder", "colour": 1}]})",
       "/components/0/colour: 'Recorder' has no field 'colour'"},
      {R"({"name": "x", "components": [{"$type": "NoSuchThing"}]})",
       "/components/0: unknown component type 'NoSuchThing'"},
      {R"({"name": "x", "children": [{"nmae": "typo"}]})", "/children/0/nmae: unknown key"},
      {R"({"name": "x", "components": [{"$type": "Recorder", "other": {"ref": "Nope"}}]})",
       "/components/0/other: no object at 'Nope'"},
      {"{\"name\": \"x\",\n  \"oops\" }", "is not valid JSON at line 2"},
  };
  int n = 0;
  for (auto& c : cases) {
    // A new name per case keeps an earlier file or a cached result from answering for this one.
    std::string name = "Bad/Case" + std::to_string(n++);
    dir.Write(name + ".json", c.text);
    try {
      Resources::LoadTemplate(name);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
  }
}

// A guard with patrol markers and an eye, as a room would place it.
constexpr const char* kGuard = R"({
  "name": "Guard", "components": [{"$type": "Recorder", "label": "guard", "value": 1}],
  "children": [
    {"name": "Patrol", "children": [{"name": "A", "position": [-1, 0, 0]}, {"name": "B"}]},
    {"name": "Eye", "components": [{"$type": "Recorder", "label": "eye"}]}
  ]
})";

TEST_F(Templates, OverridesSetFieldsPlacementAndActiveFlagsOnACopy) {
  dir.Write("Things/Guard.json", kGuard);
  // Override keys are paths inside the copy, with "" for its root. Refs inside an override start
  // at the room instead, which is why they read "Guard1/Patrol/B" and can reach the Barrel beside
  // the guard.
  dir.Write("Rooms/Yard.json", R"({
    "name": "Yard",
    "children": [
      {"name": "Barrel"},
      {"template": "Things/Guard", "name": "Guard1", "position": [3, 0, 0],
       "overrides": {
         "": {"components": {"Recorder": {"value": 7, "other": {"ref": "Barrel"},
                                          "points": [{"ref": "Guard1/Patrol/B"},
                                                     {"ref": "Guard1/Patrol/A"}]}}},
         "Patrol/A": {"position": [-2, 0.5, 0], "scale": 2},
         "Eye": {"active": false, "components": {"Recorder": {"label": "shut", "$enabled": false}}}
       }},
      {"template": "Things/Guard", "name": "Guard2"}
    ]
  })");
  auto tpl = Resources::LoadTemplate("Rooms/Yard");
  ASSERT_TRUE(tpl);
  auto& room = world.Instantiate(*tpl);
  auto& g1 = room.transform().Find("Guard1")->gameObject();
  auto* r = g1.GetComponent<Recorder>();
  EXPECT_EQ(r->value, 7);
  EXPECT_EQ(r->label, "guard") << "fields not overridden keep the template's value";
  EXPECT_EQ(r->other.Get(), &room.transform().Find("Barrel")->gameObject());
  ASSERT_EQ(r->points.size(), 2u);
  EXPECT_EQ(r->points[0].Get(), g1.transform().Find("Patrol/B")) << "the room's copy, not the template's";
  EXPECT_EQ(r->points[1].Get(), g1.transform().Find("Patrol/A"));
  auto& a = *g1.transform().Find("Patrol/A");
  EXPECT_FLOAT_EQ(a.localPosition().x, -2);
  EXPECT_FLOAT_EQ(a.localPosition().y, 0.5f);
  // The file gives scale as the single number 2, so reading y shows that it spreads beyond the x
  // axis.
  EXPECT_FLOAT_EQ(a.localScale().y, 2);
  // Guard1 stands at x = 3 and the override puts A at local x = -2, so its world x is 1.
  EXPECT_FLOAT_EQ(a.position().x, 1) << "placed relative to the copy";
  auto& eye = g1.transform().Find("Eye")->gameObject();
  EXPECT_FALSE(eye.activeSelf());
  EXPECT_EQ(eye.GetComponent<Recorder>()->label, "shut");
  EXPECT_FALSE(eye.GetComponent<Recorder>()->enabled());

  auto& g2 = room.transform().Find("Guard2")->gameObject();
  EXPECT_EQ(g2.GetComponent<Recorder>()->value, 1) << "other copies and the template are untouched";
  EXPECT_FALSE(g2.GetComponent<Recorder>()->other);
  EXPECT_FLOAT_EQ(g2.transform().Find("Patrol/A")->localPosition().x, -1);
  EXPECT_TRUE(g2.transform().Find("Eye")->gameObject().activeSelf());
  // Reads the template itself: value 7 was written to the copy, so the 1 from the file must still
  // be here.
  EXPECT_EQ(Resources::LoadTemplate("Things/Guard")->GetComponent<Recorder>()->value, 1);
}

TEST_F(Templates, OverrideFaultsNameFileAndPointer) {
  dir.Write("Things/Guard.json", kGuard);
  dir.Write("Things/Twins.json", R"({"name": "Twins", "components": [
      {"$type": "Recorder", "label": "left"}, {"$type": "Recorder", "label": "right"}]})");
  // In a JSON pointer a slash inside a key is written ~1, so the key "Patrol/C" shows up as
  // Patrol~1C. The empty key for the copy's root leaves an empty step, seen as two slashes in a
  // row.
  struct Case {
    const char* overrides;
    const char* expect;
  } cases[] = {
      {R"("Patrol/C": {"position": [0, 0, 0]})",
       "/children/0/overrides/Patrol~1C: the copy of 'Things/Guard' has no child 'Patrol/C'"},
      {R"("Patrol": {"components": {"Recorder": {"value": 2}}})",
       "/children/0/overrides/Patrol/components/Recorder: 'Patrol' has no 'Recorder' component"},
      {R"("Eye": {"components": {"Recorder": {"valeu": 2}}})",
       "/children/0/overrides/Eye/components/Recorder/valeu: 'Recorder' has no field 'valeu'"},
      {R"("Eye": {"components": {"Recorder": {"value": "two"}}})",
       "/children/0/overrides/Eye/components/Recorder/value: expected an integer"},
      {R"("": {"components": {"Recordr": {}}})",
       "/children/0/overrides//components/Recordr: unknown component type 'Recordr'"},
      {R"("": {"position": [1, 0, 0]})", "/children/0/overrides//position: the copy's own placement"},
      {R"("Eye": {"tag": "Enemy"})", "/children/0/overrides/Eye/tag: unknown key"},
      {R"("": {"components": {"Recorder": {"other": {"ref": "Nowhere"}}}})",
       "/children/0/overrides//components/Recorder/other: no object at 'Nowhere'"},
  };
  int n = 0;
  for (auto& c : cases) {
    std::string name = "Bad/Override" + std::to_string(n++);
    // Wraps the fragment in a room whose single child is the guard copy, which is why the expected
    // pointers begin with /children/0/overrides. The closing text ends the overrides, the child,
    // the array and the room, in that order.
    dir.Write(name + ".json", std::string(R"({"name": "Room", "children": [
        {"template": "Things/Guard", "name": "G", "overrides": {)") + c.overrides + "}}]}");
    try {
      Resources::LoadTemplate(name);
      ADD_FAILURE() << "no error for " << c.overrides;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
  }

  // These cases supply the whole file because the fault concerns the root entry, so their pointers
  // begin at /overrides. Twins carries two components of one type: the bare type name is ambiguous
  // there, and since indexes count from 0, [2] is already past the end.
  struct Whole {
    const char* text;
    const char* expect;
  } wholes[] = {
      {R"({"name": "R", "overrides": {"": {}}})",
       "/overrides: overrides set values on a template copy: this entry has no \"template\""},
      {R"({"template": "Things/Twins", "overrides": {"": {"components": {"Recorder": {"value": 1}}}}})",
       "/overrides//components/Recorder: the copy of 'Things/Twins' has 2 'Recorder' components"},
      {R"({"template": "Things/Twins", "overrides": {"": {"components": {"Recorder[2]": {}}}}})",
       "/overrides//components/Recorder[2]: the copy of 'Things/Twins' has only 2"},
  };
  for (auto& c : wholes) {
    std::string name = "Bad/Whole" + std::to_string(n++);
    dir.Write(name + ".json", c.text);
    try {
      Resources::LoadTemplate(name);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }

  // The root entry of a file may itself be a template copy. Index [1] picks the second Recorder,
  // so the first keeps its default value of 0.
  dir.Write("Rooms/Pair.json", R"({"template": "Things/Twins",
      "overrides": {"": {"components": {"Recorder[1]": {"value": 5}}}}})");
  auto pair = Resources::LoadTemplate("Rooms/Pair");
  ASSERT_TRUE(pair);
  auto twins = pair->GetComponents<Recorder>();
  EXPECT_EQ(twins[0]->value, 0);
  EXPECT_EQ(twins[1]->value, 5) << "an index picks one of two components of a type";
}

// Covers two ways out of the root: path text that is refused as written, and a link whose target
// lies elsewhere. Both give an empty result here, not a ContentError.
TEST_F(Templates, PathsCannotLeaveTheContentRoots) {
  testsupport::TempDir outside;
  outside.Write("secret.json", R"({"name": "secret"})");
  std::filesystem::create_directories(dir.path() / "Links");
  // The name has the same form as Links/in, which loads in another test, so it is the target of
  // the link that gets this one refused.
  std::filesystem::create_symlink(outside.path() / "secret.json", dir.path() / "Links/out.json");
  for (const char* bad : {"../secret", "/etc/passwd", "a//b", "a/./b", "a\\b", "C:/x", ""}) {
    std::string error;
    EXPECT_FALSE(Resources::IsSafePath(bad, error)) << bad;
    // The refusal must come with a reason in the output string.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Resources::LoadTemplate(bad)) << bad;
  }
  EXPECT_FALSE(Resources::LoadTemplate("Links/out")) << "a link out of the root is refused";
}

// The faults that once crashed or hung the game: each is now an error naming the file and
// where in it the fault is.
TEST_F(Templates, ContentThatOnceCrashedIsRejectedWithFileAndPointer) {
  dir.Write("Loop/Self.json", R"({"name": "s", "children": [{"template": "Loop/Self"}]})");
  dir.Write("Loop/A.json", R"({"name": "a", "children": [{"template": "Loop/B"}]})");
  dir.Write("Loop/B.json", R"({"name": "b", "children": [{"template": "Loop/A"}]})");
  dir.Write("Loop/Ref.json", R"({"name": "r", "components": [
      {"$type": "Recorder", "other": {"template": "Loop/Ref"}}]})");
  // A template counts as included both when a child is built from it and when a component field
  // refers to it, so Loop/Ref is a cycle although it has no children.
  struct Case {
    const char* path;
    const char* text;  // nullptr: already written above
    // The file the error names, which may differ from the one asked for: loading Loop/A fails in
    // Loop/B.json, where the entry that closes the loop stands.
    const char* file;
    // Limits apply to world values added up through the parents: scale 100 over a child's (1, 100,
    // 1) gives (100, 10000, 100), and 900000 plus 200000 puts a child at 1100000. For the
    // overflow, column 31 is where -1e999 begins.
    const char* expect;
  } cases[] = {
      {"Bad/Overflow", R"({"name": "x", "position": [0, -1e999, 0]})", "Bad/Overflow.json",
       ": /position/1: is not valid JSON at line 1, column 31: number overflow parsing '-1e999'"},
      {"Bad/Cut", R"({"name": "x", "children": [{"name": "y"}, {"name": )", "Bad/Cut.json",
       ": /children/1/name: is not valid JSON at line 1"},
      {"Bad/Huge", R"({"name": "x", "position": [1e38, 0, 0]})", "Bad/Huge.json",
       ": /position/0: the number 1e+38 is out of range"},
      {"Bad/Scale", R"({"name": "x", "scale": 100, "children": [{"name": "y", "scale": [1, 100, 1]}]})",
       "Bad/Scale.json", ": /children/0: the object has a world scale of (100, 10000, 100)"},
      {"Bad/Far", R"({"name": "x", "position": [900000, 0, 0], "children": [{"position": [200000, 0, 0]}]})",
       "Bad/Far.json", ": /children/0: the object lies at (1100000, 0, 0)"},
      {"Bad/Nul", "{\"name\": \"x\", \"a\\u0000b\": 1}", "Bad/Nul.json",
       ": /a\\u0000b: unknown key"},
      {"Loop/Self", nullptr, "Loop/Self.json",
       ": /children/0/template: the template includes itself: 'Loop/Self' → 'Loop/Self'"},
      {"Loop/A", nullptr, "Loop/B.json",
       ": /children/0/template: the template includes itself: 'Loop/A' → 'Loop/B' → 'Loop/A'"},
      {"Loop/Ref", nullptr, "Loop/Ref.json",
       ": /components/0/other: the template includes itself: 'Loop/Ref' → 'Loop/Ref'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.text) dir.Write(std::string(c.path) + ".json", c.text);
    try {
      Resources::LoadTemplate(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.size(), std::strlen(e.what())) << "no NUL cuts the message";
      // File name and pointer are joined before the search, so they must stand side by side in the
      // message, not merely both occur.
      EXPECT_NE(what.find(std::string(c.file) + c.expect), std::string::npos) << what;
    }
    EXPECT_TRUE(Resources::TemplateCycle(c.path).empty()) << "a failed build leaves nothing open";
  }
  dir.Write("Loop/Self.json", R"({"name": "s"})");
  // The file on disk has just been rewritten, so cached results are dropped before it is loaded
  // again.
  Resources::ClearCache();
  EXPECT_TRUE(Resources::LoadTemplate("Loop/Self")) << "fixed, it loads";
}

// Locate must report the file behind the link, not the link's own path, so that what gets opened
// is what was checked.
TEST_F(Templates, ALinkInsideTheRootOpensTheFileItWasCheckedAs) {
  dir.Write("Real.json", R"({"name": "real"})");
  std::filesystem::create_directories(dir.path() / "Links");
  std::filesystem::create_symlink(dir.path() / "Real.json", dir.path() / "Links/in.json");
  auto found = Resources::Locate("Links/in", {".json"});
  ASSERT_TRUE(found);
  // The expected path is made canonical as well, since the temporary folder may itself lie behind
  // a link.
  EXPECT_EQ(found->file, std::filesystem::canonical(dir.path() / "Real.json"));
  EXPECT_EQ(Resources::LoadTemplate("Links/in")->name, "real");
}

TEST_F(Templates, SizeAndDepthAreBounded) {
  // A hundred opening and a hundred closing brackets are well-formed JSON, so a syntax error
  // cannot explain the exception.
  std::string deep(100, '[');
  deep += std::string(100, ']');
  dir.Write("Deep.json", deep);
  EXPECT_THROW(Resources::LoadJson("Deep"), ContentError);
  auto big = dir.path() / "Big.json";
  dir.Write("Big.json", "");
  // Grows the empty file to one byte over the limit without writing the content out.
  std::filesystem::resize_file(big, Resources::kMaxFileBytes + 1);
  try {
    Resources::LoadJson("Big");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    // The added bytes are zeros and no valid JSON either, so the text is checked to make sure that
    // size was the reason given.
    EXPECT_NE(std::string(e.what()).find("more than the limit"), std::string::npos);
  }
}

TEST_F(Templates, ExtraRootsAreSearchedFirst) {
  testsupport::TempDir extra;
  dir.Write("Thing.json", R"({"name": "base"})");
  extra.Write("Thing.json", R"({"name": "override"})");
  // Both roots hold Thing.json, and the one listed first wins.
  Resources::SetRoots({extra.path(), dir.path()});
  EXPECT_EQ(Resources::LoadTemplate("Thing")->name, "override");
}

TEST_F(Templates, SceneLoadReplacesAllButSurvivingObjects) {
  // The ref "A" names another top-level object, so in a scene file refs reach across the list of
  // objects.
  dir.Write("Scenes/One.json", R"({"objects": [{"name": "A"}, {"name": "B",
      "components": [{"$type": "Recorder", "other": {"ref": "A"}}]}]})");
  dir.Write("Scenes/Two.json", R"({"objects": [{"name": "C"}]})");
  world.SetBuildScenes({"One", "Two"});
  auto& keeper = world.CreateObject("Keeper");
  // Marked before the first load, because Keeper has to live through both scene changes.
  world.DontDestroyOnLoad(keeper);
  // A scene can be asked for by its index in the build list or by name: 0 is "One" here, and "Two"
  // later reports index 1.
  ASSERT_TRUE(world.LoadScene(0));
  EXPECT_EQ(world.Find("A"), nullptr) << "loads happen at the end of the frame";
  world.Frame(1.0 / 60);
  ASSERT_NE(world.Find("B"), nullptr);
  EXPECT_EQ(world.Find("B")->GetComponent<Recorder>()->other.Get(), world.Find("A"));
  EXPECT_EQ(world.ActiveSceneName(), "One");
  ASSERT_TRUE(world.LoadScene("Two"));
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.Find("A"), nullptr);
  EXPECT_NE(world.Find("C"), nullptr);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_EQ(world.ActiveSceneIndex(), 1);
  // The new scene's clock starts when the load takes effect at the end of the frame, so no time
  // has passed yet.
  EXPECT_FLOAT_EQ(world.timeSinceLevelLoad(), 0.0f);
  // An unknown scene name is answered with false, not with an exception.
  EXPECT_FALSE(world.LoadScene("Three"));
}

}  // namespace
