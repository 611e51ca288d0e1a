#include <gtest/gtest.h>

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
  void TearDown() override { Resources::SetRoots({"content"}); }
  testsupport::TempDir dir;
  World world;
};

TEST_F(Templates, BuildsObjectsComponentsAndReferences) {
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
  EXPECT_EQ(r->other.Get(), &door.transform().Find("Hinge/Pin")->gameObject());
  EXPECT_EQ(r->points[0].Get(), &door.transform());
  EXPECT_FALSE(door.transform().Find("Hinge")->gameObject().activeSelf());
  EXPECT_NEAR(door.transform().localEulerAngles().z, 90, 1e-3);
}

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
    std::string name = "Bad/Case" + std::to_string(n++);
    dir.Write(name + ".json", c.text);
    try {
      Resources::LoadTemplate(name);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
  }
}

TEST_F(Templates, PathsCannotLeaveTheContentRoots) {
  testsupport::TempDir outside;
  outside.Write("secret.json", R"({"name": "secret"})");
  std::filesystem::create_directories(dir.path() / "Links");
  std::filesystem::create_symlink(outside.path() / "secret.json", dir.path() / "Links/out.json");
  for (const char* bad : {"../secret", "/etc/passwd", "a//b", "a/./b", "a\\b", "C:/x", ""}) {
    std::string error;
    EXPECT_FALSE(Resources::IsSafePath(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Resources::LoadTemplate(bad)) << bad;
  }
  EXPECT_FALSE(Resources::LoadTemplate("Links/out")) << "a link out of the root is refused";
}

TEST_F(Templates, SizeAndDepthAreBounded) {
  std::string deep(100, '[');
  deep += std::string(100, ']');
  dir.Write("Deep.json", deep);
  EXPECT_THROW(Resources::LoadJson("Deep"), ContentError);
  auto big = dir.path() / "Big.json";
  dir.Write("Big.json", "");
  std::filesystem::resize_file(big, Resources::kMaxFileBytes + 1);
  try {
    Resources::LoadJson("Big");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("more than the limit"), std::string::npos);
  }
}

TEST_F(Templates, ExtraRootsAreSearchedFirst) {
  testsupport::TempDir extra;
  dir.Write("Thing.json", R"({"name": "base"})");
  extra.Write("Thing.json", R"({"name": "override"})");
  Resources::SetRoots({extra.path(), dir.path()});
  EXPECT_EQ(Resources::LoadTemplate("Thing")->name, "override");
}

TEST_F(Templates, SceneLoadReplacesAllButSurvivingObjects) {
  dir.Write("Scenes/One.json", R"({"objects": [{"name": "A"}, {"name": "B",
      "components": [{"$type": "Recorder", "other": {"ref": "A"}}]}]})");
  dir.Write("Scenes/Two.json", R"({"objects": [{"name": "C"}]})");
  world.SetBuildScenes({"One", "Two"});
  auto& keeper = world.CreateObject("Keeper");
  world.DontDestroyOnLoad(keeper);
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
  EXPECT_FLOAT_EQ(world.timeSinceLevelLoad(), 0.0f);
  EXPECT_FALSE(world.LoadScene("Three"));
}

}  // namespace
