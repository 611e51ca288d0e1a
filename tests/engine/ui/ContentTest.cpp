/*
 * Checks screens loaded from JSON: that bindings reach their targets with the right argument, that
 * malformed ones are refused with a useful message, and that toggles in a group act together. Each
 * test writes its files into a temporary directory that serves as the resource root. Valid
 * templates are loaded, instantiated and stepped one frame before they are clicked by path. The
 * probe records the methods that bindings call, in order.
 */
#include "UiKit.h"
#include "core/Log.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "support/TempDir.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"
#include "ui/UiEvents.h"

using engine::Resources;
using engine::UiEvents;

namespace {

class UiContent : public uitest::UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    Resources::SetRoots({dir.path()});
  }
  // The roots are set through a static call and outlast the test, so they are put back for
  // whatever runs next in this process.
  void TearDown() override {
    Resources::SetRoots({"content"});
    UiTest::TearDown();
  }
  testsupport::TempDir dir;
};

TEST_F(UiContent, ButtonBindingsCarryTheirArgumentsToTheTarget) {
  // The references start from the template's root: the button finds Game, its sibling, by bare
  // name. The third binding gives a float to Count, which takes an int, to provoke the error
  // checked below.
  dir.Write("UI/Menu.json", R"({
    "name": "Menu",
    "components": [{"$type": "Canvas", "referenceResolution": [540, 960],
                    "scaleMode": "ScaleWithScreenSize", "matchWidthOrHeight": 0.5}],
    "children": [
      {"name": "Game", "components": [{"$type": "UiProbe"}]},
      {"name": "btnBuy", "components": [
        {"$type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -100]},
        {"$type": "Image", "color": "#FF0000"},
        {"$type": "Button", "onClick": [
          {"target": {"ref": "Game"}, "method": "Say", "string": "coin"},
          {"target": {"ref": "Game"}, "method": "Amount", "float": 0.5},
          {"target": {"ref": "Game"}, "method": "Count", "float": 2},
          {"target": {"ref": "Game"}, "method": "Ping"}]}]}
    ]
  })");
  auto tpl = Resources::LoadTemplate("UI/Menu");
  ASSERT_TRUE(tpl);
  auto& menu = world.Instantiate(*tpl);
  world.Frame(1.0 / 60);
  std::vector<std::string> errors;
  // Errors are collected only during this click. The observer writes to the local vector, so it is
  // removed before the second click, which would report the same error again.
  engine::Log::SetObserver([&](engine::LogLevel l, std::string_view m) {
    if (l == engine::LogLevel::Error) errors.emplace_back(m);
  });
  std::string error;
  ASSERT_TRUE(UiEvents::Click(world, "Menu/btnBuy", error)) << error;
  engine::Log::SetObserver({});
  auto* probe = menu.transform().Find("Game")->gameObject().GetComponent<uitest::Probe>();
  // The refused Count is missing but Ping, which comes after it, still ran: one bad binding does
  // not stop the rest.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say coin", "Amount 0.500000", "Ping"}));
  ASSERT_EQ(errors.size(), 1u) << "the float given to an int method is refused";
  EXPECT_NE(errors[0].find("takes an int, the binding gives a float"), std::string::npos)
      << errors[0];

  // A copy's bindings point into the copy.
  auto& copy = world.Instantiate(menu);
  // The copy gets its own name so that the path tells the two apart, and a higher sort order
  // because both buttons lie in the same place.
  copy.name = "Menu2";
  copy.GetComponent<engine::Canvas>()->sortOrder = 1;
  world.Frame(1.0 / 60);
  ASSERT_TRUE(UiEvents::Click(world, "Menu2/btnBuy", error)) << error;
  auto* copyProbe = copy.transform().Find("Game")->gameObject().GetComponent<uitest::Probe>();
  EXPECT_EQ(copyProbe->calls.size(), 3u);
  // Still three from the first click. Bindings that kept pointing at the original would have
  // raised this count and left the copy's probe empty.
  EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiContent, MalformedBindingsNameTheFieldAndTheProblem) {
  // binding goes in as the only element of the onClick list, which is why the expected messages
  // speak of index 0.
  struct Case {
    const char* binding;
    const char* expect;
  } cases[] = {
      {R"({"target": {"ref": ""}, "method": "Ping", "int": 1, "string": "x"})",
       "/onClick/0/string: a binding carries at most one argument"},
      {R"({"target": {"ref": ""}, "method": "Ping", "arg": 1})", "/onClick/0/arg: unknown field"},
      {R"({"target": {"ref": ""}})", "/onClick/0: a binding needs a \"method\""},
      {R"({"method": "Ping"})", "/onClick/0: a binding needs a \"target\""},
      {R"({"target": {"ref": "Nope"}, "method": "Ping"})", "no object at 'Nope'"},
      {R"({"target": {"ref": ""}, "method": "Count", "int": "three"})",
       "/onClick/0/int: expected an integer"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has a file name of its own, so the message can be checked for naming the file at
    // fault.
    std::string path = "UI/Bad" + std::to_string(n++);
    dir.Write(path + ".json", std::string(R"({"name": "B", "components": [{"$type": "Button",
              "onClick": [)") + c.binding +
                                  "]}]}");
    try {
      // Loading alone must throw, even for the target 'Nope' that does not exist; nothing is
      // instantiated here.
      Resources::LoadTemplate(path);
      ADD_FAILURE() << "loaded: " << c.binding;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos)
          << e.what() << "\n  wanted: " << c.expect;
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(UiContent, ToggleGroupKeepsOneOnAndReportsChanges) {
  // No toggle is marked as on. The empty reference names the root, which holds the group, and A's
  // graphic is a child that starts inactive.
  dir.Write("UI/Tabs.json", R"({
    "name": "Tabs",
    "components": [{"$type": "Canvas"}, {"$type": "ToggleGroup"}],
    "children": [
      {"name": "Game", "components": [{"$type": "UiProbe"}]},
      {"name": "A", "components": [
        {"$type": "RectTransform", "anchoredPosition": [-150, 0]}, {"$type": "Image"},
        {"$type": "Toggle", "group": {"ref": ""}, "graphic": {"ref": "A/Check"},
         "onValueChanged": [{"target": {"ref": "Game"}, "method": "Say", "string": "A"}]}],
       "children": [{"name": "Check", "active": false}]},
      {"name": "B", "components": [
        {"$type": "RectTransform"}, {"$type": "Image"},
        {"$type": "Toggle", "group": {"ref": ""},
         "onValueChanged": [{"target": {"ref": "Game"}, "method": "Say", "string": "B"}]}]},
      {"name": "C", "components": [
        {"$type": "RectTransform", "anchoredPosition": [150, 0]}, {"$type": "Image"},
        {"$type": "Toggle", "group": {"ref": ""}, "interactable": false}]}
    ]
  })");
  auto& tabs = world.Instantiate(*Resources::LoadTemplate("UI/Tabs"));
  world.Frame(1.0 / 60);
  auto toggle = [&](const char* n) {
    return tabs.transform().Find(n)->gameObject().GetComponent<engine::Toggle>();
  };
  auto* probe = tabs.transform().Find("Game")->gameObject().GetComponent<uitest::Probe>();
  auto* group = tabs.GetComponent<engine::ToggleGroup>();
  // Shows the state as one letter or dash per toggle, so "-B-" means that only B is on.
  auto on = [&] {
    std::string s;
    for (const char* n : {"A", "B", "C"}) s += toggle(n)->isOn ? n : "-";
    return s;
  };
  EXPECT_EQ(on(), "A--") << "a group that may not be empty starts with its first toggle on";
  EXPECT_TRUE(tabs.transform().Find("A/Check")->gameObject().activeSelf());
  // Drops the calls made while the group was starting, when A was switched on, so that only those
  // caused by clicks are compared.
  probe->calls.clear();

  std::string error;
  ASSERT_TRUE(UiEvents::Click(world, "Tabs/B", error)) << error;
  EXPECT_EQ(on(), "-B-");
  // A reports first, for going off, then B for coming on. The text is fixed in each binding, so it
  // does not say which way the toggle went.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say A", "Say B"}));
  EXPECT_FALSE(tabs.transform().Find("A/Check")->gameObject().activeSelf());

  ASSERT_TRUE(UiEvents::Click(world, "Tabs/B", error)) << error;
  EXPECT_EQ(on(), "-B-") << "clicking the one that is on keeps it on";
  // Nothing changed, so nothing was reported and the count stays at two.
  EXPECT_EQ(probe->calls.size(), 2u);

  EXPECT_FALSE(UiEvents::Click(world, "Tabs/C", error));
  EXPECT_NE(error.find("not interactable"), std::string::npos) << error;

  // With this set, a click may turn off the last toggle that is on, which the same click on B did
  // not do before.
  group->allowSwitchOff = true;
  ASSERT_TRUE(UiEvents::Click(world, "Tabs/B", error)) << error;
  EXPECT_EQ(on(), "---");
  EXPECT_FALSE(group->AnyTogglesOn());

  toggle("A")->SetIsOn(true);
  // C refuses clicks because it is not interactable, but code may still switch it on, and that
  // turns off A.
  toggle("C")->SetIsOn(true);
  EXPECT_EQ(on(), "--C") << "switching on from code also switches the others off";
  ASSERT_EQ(group->ActiveToggles().size(), 1u);
}

}  // namespace
