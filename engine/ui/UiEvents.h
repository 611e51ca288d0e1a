// What game code and the sim runner ask of the UI: scripted clicks by object path, and
// whether the finger is on the UI (so the game ignores touches meant for buttons).
#pragma once

#include <string>
#include <string_view>

#include "scene/World.h"

namespace engine {

class UiEvents {
 public:
  // Clicks the element at `objectPath` (as World::Find reads it: "Root/Child" or a name) by
  // pressing and releasing at the centre of its rectangle through the same routing as the
  // finger. False with the reason in `error` when there is no such object, it is hidden
  // (inactive or alpha 0), has nothing clickable, is not interactable, lies off screen or
  // outside its mask, or is covered by another element. A press in progress is ended.
  static bool Click(World& world, std::string_view objectPath, std::string& error);
  // The finger is over a raycast target of an active canvas, or is held after a press that
  // a UI element took.
  static bool IsPointerOverUi(World& world);
  // Typed text and editing keys for the focused input field (fed by the window).
  static bool WantsTextInput(World& world);
  static void TypeText(World& world, std::string_view utf8);
  static void Backspace(World& world);
  static void Submit(World& world);
};

}  // namespace engine
