/*
 * Checks which element receives a press when several overlap, what lets a press through, and where
 * its release goes. Each test builds canvases and buttons with the fixture's helpers, feeds finger
 * states frame by frame, and compares the button names that Watch gathered in click order. A click
 * takes at least two frames, one with the finger down and one with it up, so the state between
 * them can be checked too. Presses that land on no element are followed into a TouchArea.
 */
#include "UiKit.h"
#include "ui/CanvasGroup.h"
#include "ui/TouchArea.h"
#include "ui/UiEvents.h"

using engine::Button;
using engine::UiEvents;
using engine::Vec2;

namespace {

class Routing : public uitest::UiTest {
 protected:
  // Counts clicks per button name.
  void Watch(Button& b) {
    // The name is copied into the closure, so renaming the object after Watch does not change what
    // is recorded.
    b.clicked.Add([this, name = b.gameObject().name] { clicks.push_back(name); });
  }
  std::vector<std::string> clicks;
};

// Screen centre of the default 540x960 canvas.
constexpr Vec2 kMid{270, 480};

TEST_F(Routing, ClickGoesToTheFrontMostElement) {
  auto& back = MakeCanvas();
  auto& a = MakeButton(back.gameObject(), "A", {0, 0}, {200, 200});
  auto& b = MakeButton(back.gameObject(), "B", {50, 0}, {200, 200});
  Watch(a);
  Watch(b);

  Tap(kMid);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"}) << "the later sibling is in front";
  // A spans x 170 to 370 and B spans 220 to 420, so x = 180 lies in A alone.
  Tap(kMid + Vec2{-90, 0});
  EXPECT_EQ(clicks.back(), "A") << "only A is under this point";

  // Sibling order decides the front element, so moving A to the end puts it over B without
  // rebuilding either.
  a.transform().SetAsLastSibling();
  clicks.clear();
  Tap(kMid);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  // A canvas with a higher sort order is in front of every element of a lower one.
  auto& front = MakeCanvas("Front", 5);
  auto& c = MakeButton(front.gameObject(), "C", {0, 0}, {40, 40});
  Watch(c);
  clicks.clear();
  Tap(kMid);
  EXPECT_EQ(clicks, std::vector<std::string>{"C"});
  // Changed on the live canvas: -1 falls below the first canvas's 0, so A, still the last sibling
  // there, wins again.
  front.sortOrder = -1;
  Tap(kMid);
  EXPECT_EQ(clicks.back(), "A");
}

TEST_F(Routing, WhatLetsThePointerThroughAndWhatAbsorbsIt) {
  auto& canvas = MakeCanvas();
  auto& a = MakeButton(canvas.gameObject(), "A", {0, 0}, {200, 200});
  Watch(a);
  auto& cover = Panel(canvas.gameObject(), "Cover", {0, 0}, {100, 100});

  Tap(kMid);
  EXPECT_TRUE(clicks.empty()) << "a plain panel in front absorbs the press";
  cover.raycastTarget = false;
  Tap(kMid);
  EXPECT_EQ(clicks.size(), 1u) << "not a raycast target: the press reaches A";

  // Restored first, so that only the group can explain the press passing through.
  cover.raycastTarget = true;
  auto* group = cover.gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Tap(kMid);
  EXPECT_EQ(clicks.size(), 2u) << "a group that does not block lets it through";

  group->blocksRaycasts = true;
  auto& blocker = *cover.gameObject().AddComponent<Button>();
  blocker.interactable = false;
  // Both A and the blocker are watched now, so a click on either would raise the count above 2.
  Watch(blocker);
  Tap(kMid);
  EXPECT_EQ(clicks.size(), 2u) << "a disabled button in front takes the press and does nothing";
}

TEST_F(Routing, PointerUpGoesToThePressedElementWhereverTheFingerIs) {
  auto& canvas = MakeCanvas();
  auto& a = MakeButton(canvas.gameObject(), "A", {-150, 0}, {100, 100});
  auto& b = MakeButton(canvas.gameObject(), "B", {150, 0}, {100, 100});
  Watch(a);
  Watch(b);
  Vec2 onA = kMid + Vec2{-150, 0}, onB = kMid + Vec2{150, 0};

  Finger(onA, true);
  EXPECT_TRUE(a.isPressed());
  // Still held at a new point: this is a drag of the same press, not a new press on B.
  Finger(onB, true);
  EXPECT_TRUE(a.isPressed()) << "moving off keeps the press with A";
  EXPECT_FALSE(b.isPressed());
  Finger(onB, false);
  EXPECT_FALSE(a.isPressed()) << "A got the pointer-up";
  EXPECT_TRUE(clicks.empty()) << "released away from A: no click, and B never had the press";

  Finger(onA, true);
  Finger(onB, true);
  Finger(onA, true);
  Finger(onA, false);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"}) << "back over A when released: a click";
}

TEST_F(Routing, PressesNoElementTakesGoToFullScreenTouchAreas) {
  auto& canvas = MakeCanvas();
  auto& a = MakeButton(canvas.gameObject(), "A", {0, 0}, {100, 100});
  Watch(a);
  auto& game = world.CreateObject("GameInput");
  auto* area = game.AddComponent<engine::TouchArea>();
  std::vector<std::string> touches;
  area->pointerDown.Add([&](Vec2 p) { touches.push_back("down " + std::to_string(int(p.y))); });
  area->pointerUp.Add([&](Vec2 p) { touches.push_back("up " + std::to_string(int(p.y))); });
  // A covers y 430 to 530, so y = 100 is clear of it.
  Vec2 empty{270, 100};

  Finger(empty, true);
  EXPECT_FALSE(UiEvents::IsPointerOverUi(world));
  Finger(kMid, true);
  Finger(kMid, false);
  EXPECT_EQ(touches, (std::vector<std::string>{"down 100", "up 480"}))
      << "the area gets the pointer-up even over a button";
  EXPECT_TRUE(clicks.empty());

  // The reverse case: the press starts on the button and is released over empty space.
  touches.clear();
  Finger(kMid, true);
  EXPECT_TRUE(UiEvents::IsPointerOverUi(world));
  Finger(empty, true);
  EXPECT_TRUE(UiEvents::IsPointerOverUi(world)) << "still the button's press";
  Finger(empty, false);
  EXPECT_FALSE(UiEvents::IsPointerOverUi(world));
  EXPECT_TRUE(touches.empty()) << "a press the button took never reaches the touch area";

  area->SetEnabled(false);
  Finger(empty, true);
  Finger(empty, false);
  EXPECT_TRUE(touches.empty()) << "a disabled area gets nothing";
}

}  // namespace
