/*
 * Checks clicks made from code by naming an object's path. A small screen is built with one button
 * whose binding calls a probe, and the probe's list of calls shows whether the click arrived. One
 * test takes clicks that must get through, and the other spoils the screen in one way per case and
 * expects a refusal with its reason.
 */
#include <functional>

#include "UiKit.h"
#include "ui/CanvasGroup.h"
#include "ui/UiEvents.h"

using engine::Button;
using engine::UiEvents;

namespace {

// button and probe point into the current screen and are replaced by each Build, so a pointer kept
// from before a rebuild must not be used.
class ScriptedClick : public uitest::UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    Build();
  }
  // Builds the screen afresh (dropping the previous one).
  void Build() {
    // Takes a copy of the list, so destroying the roots does not disturb the loop.
    auto roots = world.Roots();
    for (engine::Transform* r : roots) world.Destroy(r->gameObject());
    // Destroyed objects go at the end of a frame. Without this step the old screen would still be
    // there under the same paths.
    world.Frame(1.0 / 60);
    auto& canvas = MakeCanvas("Home");
    auto& panel = Panel(canvas.gameObject(), "Panel", {0, 0}, {400, 400});
    button = &MakeButton(panel.gameObject(), "btnPlay", {0, 0}, {200, 80});
    auto& label = Panel(button->gameObject(), "Label", {0, 0}, {150, 40});
    // The label lies over the button and takes the hit itself, so a click there has to be passed
    // up to the button.
    label.raycastTarget = true;
    probe = world.CreateObject("Game").AddComponent<uitest::Probe>();
    button->onClick.push_back({probe->gameObject(), "Count", engine::MethodArg::Int(3)});
    world.Frame(1.0 / 60);
  }
  Button* button = nullptr;
  uitest::Probe* probe = nullptr;
};

TEST_F(ScriptedClick, ClicksThroughTheSameRoutingAsTheFinger) {
  std::string error;
  ASSERT_TRUE(UiEvents::Click(world, "Home/Panel/btnPlay", error)) << error;
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Count 3"});
  // The click includes the release, so nothing is left held down.
  EXPECT_FALSE(button->isPressed());
  ASSERT_TRUE(UiEvents::Click(world, "btnPlay", error)) << "a bare name works too: " << error;
  ASSERT_TRUE(UiEvents::Click(world, "Home/Panel/btnPlay/Label", error))
      << "a child of the button clicks the button: " << error;
  EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(ScriptedClick, FailsWithAReasonAndClicksNothing) {
  // setup spoils a fresh screen, path is what gets clicked, and reason is a piece of the expected
  // error.
  struct Case {
    const char* name;
    std::function<void(ScriptedClick&)> setup;
    const char* path;
    const char* reason;
  } cases[] = {
      {"missing", [](ScriptedClick&) {}, "Home/Panel/btnStart", "no such object"},
      {"inactive", [](ScriptedClick& t) { t.button->gameObject().SetActive(false); },
       "Home/Panel/btnPlay", "hidden (it is inactive)"},
      {"parent inactive",
       [](ScriptedClick& t) { t.button->transform().parent()->gameObject().SetActive(false); },
       "Home/Panel/btnPlay", "hidden ('Panel' above it is inactive)"},
      {"alpha 0", [](ScriptedClick& t) { t.button->GetComponent<engine::Image>()->color.a = 0; },
       "Home/Panel/btnPlay", "hidden (alpha 0)"},
      {"group alpha 0",
       [](ScriptedClick& t) {
         // Set on the parent, not on the button, so the click must take the groups above its
         // target into account.
         t.button->transform().parent()->gameObject().AddComponent<engine::CanvasGroup>()->alpha =
             0;
       },
       "Home/Panel/btnPlay", "hidden (alpha 0)"},
      {"not interactable", [](ScriptedClick& t) { t.button->interactable = false; },
       "Home/Panel/btnPlay", "not interactable"},
      {"group not interactable",
       [](ScriptedClick& t) {
         t.button->transform()
             .parent()
             ->gameObject()
             .AddComponent<engine::CanvasGroup>()
             ->interactable = false;
       },
       "Home/Panel/btnPlay", "not interactable"},
      {"covered",
       [](ScriptedClick& t) {
         // The popup spans x from -20 to 80 with centred rectangles. That hides the button's
         // middle but leaves both ends of its 200 units free, and the click still counts as
         // covered.
         t.Panel(t.button->transform().parent()->gameObject(), "Popup", {30, 0}, {100, 100});
       },
       "Home/Panel/btnPlay", "covered by 'Home/Panel/Popup'"},
      {"off screen",
       [](ScriptedClick& t) {
         t.button->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 900};
       },
       "Home/Panel/btnPlay", "off screen"},
      {"nothing clickable", [](ScriptedClick&) {}, "Home/Panel", "nothing there takes a click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new screen, so the previous change is undone and the probe's list is
    // empty.
    Build();
    // No frame runs between the change and the click, so the refusal has to come from the state as
    // it is now.
    c.setup(*this);
    std::string error;
    EXPECT_FALSE(UiEvents::Click(world, c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << "names the path: " << error;
    EXPECT_TRUE(probe->calls.empty());
  }
}

}  // namespace
