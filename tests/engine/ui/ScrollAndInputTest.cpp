/*
 * Exercises scrolling, clipping and text entry through finger frames and UiEvents calls.
 * ScrollView builds a masked viewport over a list, runs one frame so that the layout gives the
 * list its height, and records the index of each clicked row. Its tests move the list by
 * normalised position or by drag and read the result back from the scroll position or the screen
 * rectangle. TextEntry follows an input field through focus, typing, deletion and the end of
 * editing.
 */
#include "UiKit.h"
#include "ui/InputField.h"
#include "ui/RectMask.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/UiEvents.h"
#include "ui/VerticalLayoutGroup.h"

using engine::RectTransform;
using engine::UiEvents;
using engine::Vec2;

namespace {

class ScrollView : public uitest::UiTest {
 public:
  // A 200-unit viewport over a 10-row list of 50-unit buttons (500 units high).
  void SetUp() override {
    UiTest::SetUp();
    auto& canvas = MakeCanvas("Shop");
    auto& view = Panel(canvas.gameObject(), "View", {0, 0}, {300, 200});  // y 380..580
    view.gameObject().AddComponent<engine::RectMask>();
    scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    auto& list = Element(view.gameObject(), "List", {0, 0}, {300, 0});
    // Anchored along the viewport's top edge with the pivot at its own top, the list grows
    // downwards as rows are added; a zero x sizeDelta then means the full viewport width.
    list.anchorMin = {0, 1};
    list.anchorMax = {1, 1};
    list.pivot = {0.5f, 1};
    list.sizeDelta = {0, 0};
    auto* g = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    g->fitToContent = true;
    g->childControlWidth = true;
    for (int i = 0; i < 10; ++i) {
      // The width can be 0 because the layout group controls it; the heights add up to 10 x 50 =
      // 500.
      auto& b = MakeButton(list.gameObject(), "Item" + std::to_string(i), {}, {0, 50});
      b.clicked.Add([this, i] { clicks.push_back(i); });
    }
    scroll->content = list;
    content = &list;
    world.Frame(1.0 / 60);
  }
  engine::ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> clicks;
};

TEST_F(ScrollView, NormalisedPositionMovesTheContent) {
  EXPECT_NEAR(content->Size().y, 500, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
  // 500 units in a 200-unit view leave 300 to scroll: 0 shows the end, and 0.5 lifts the top edge
  // 150 above y 580.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->ScreenRect().y, 380, 1e-3) << "bottoms meet";
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->ScreenRect().yMax(), 580 + 150, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollView, ItemsOutsideTheViewportAreClippedAndDraggingCancelsTheClick) {
  std::string error;
  // Item7 lies 350 to 400 below the list's top, while the view shows only the first 200.
  EXPECT_FALSE(UiEvents::Click(world, "Shop/View/List/Item7", error));
  EXPECT_NE(error.find("outside its mask"), std::string::npos) << error;
  ASSERT_TRUE(UiEvents::Click(world, "Shop/View/List/Item1", error)) << error;
  EXPECT_EQ(clicks, std::vector<int>{1});

  // Drag up by 150 pixels from Item1: the list follows and the press is no click.
  Vec2 start{270, 580 - 75};
  Finger(start, true);
  Finger(start + Vec2{0, 5}, true);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "under the drag threshold";
  Finger(start + Vec2{0, 150}, true);
  Finger(start + Vec2{0, 150}, false);
  EXPECT_EQ(clicks, std::vector<int>{1});
  // 150 of the 300 scrollable units gives 0.5; the view now shows 150 to 350, which takes in Item6
  // at 300 to 350.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
  ASSERT_TRUE(UiEvents::Click(world, "Shop/View/List/Item6", error)) << error;
  EXPECT_EQ(clicks.back(), 6);

  // Dragging stops at the ends.
  Finger(start, true);
  Finger(start + Vec2{0, 900}, true);
  Finger(start + Vec2{0, 900}, false);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

class TextEntry : public uitest::UiTest {};

TEST_F(TextEntry, ClickFocusesTypingFillsAndPressingElsewhereEnds) {
  auto& canvas = MakeCanvas("Form");
  auto& box = Panel(canvas.gameObject(), "Name", {0, 0}, {300, 60});
  auto* field = box.gameObject().AddComponent<engine::InputField>();
  auto& label = Element(box.gameObject(), "Text", {}, {280, 50});
  field->textComponent = label.gameObject().AddComponent<engine::Text>();
  field->placeholder = &Element(box.gameObject(), "Hint", {}, {280, 50}).gameObject();
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->endEdit.Add([&](const std::string& s) { ended.push_back(s); });
  world.Frame(1.0 / 60);

  UiEvents::TypeText(world, "ignored");
  EXPECT_EQ(field->text, "") << "not focused yet";
  std::string error;
  ASSERT_TRUE(UiEvents::Click(world, "Form/Name", error)) << error;
  EXPECT_TRUE(UiEvents::WantsTextInput(world));
  // The ë takes two bytes in UTF-8, so this is three characters in four bytes; a byte limit would
  // leave no room for the X.
  UiEvents::TypeText(world, "Zoë");
  UiEvents::TypeText(world, "XYZ");
  EXPECT_EQ(field->text, "ZoëX") << "four characters, not four bytes";
  // Removes the X, then the whole ë; deleting by byte would leave half a character behind.
  UiEvents::Backspace(world);
  UiEvents::Backspace(world);
  EXPECT_EQ(field->text, "Zo");
  EXPECT_EQ(field->textComponent->text, "Zo");
  EXPECT_FALSE(field->placeholder->activeSelf());

  // The box covers x 120 to 420 and y 450 to 510, so this press lands outside it and ends the
  // edit.
  Tap({20, 20});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(UiEvents::WantsTextInput(world));
  EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
  field->SetText("");
  EXPECT_TRUE(field->placeholder->activeSelf());
}

}  // namespace
