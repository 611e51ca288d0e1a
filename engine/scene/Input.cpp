/*
 * Keeps one process-wide pointer state that Feed replaces and the getters read. Presses and
 * releases are found by comparing consecutive feeds, so they last until the next Feed.
 */
#include "scene/Input.h"

namespace engine {

namespace {
struct State {
  Vec2 position;
  bool down = false, pressed = false, released = false;
  int width = 540, height = 960;
};
State g;
}  // namespace

void Input::Feed(Vec2 position, bool down) {
  // Both edges compare against the previous `down`, so they must be computed before it is
  // overwritten.
  g.pressed = down && !g.down;
  g.released = !down && g.down;
  g.down = down;
  g.position = position;
}

void Input::Reset() {
  // The screen size outlives a reset; only the pointer state is cleared.
  int w = g.width, h = g.height;
  g = State{};
  g.width = w;
  g.height = h;
}

Vec2 Input::pointerPosition() { return g.position; }
bool Input::pointerHeld() { return g.down; }
bool Input::pointerPressedThisFrame() { return g.pressed; }
bool Input::pointerReleasedThisFrame() { return g.released; }
void Input::SetScreenSize(int width, int height) {
  g.width = width;
  g.height = height;
}
int Input::screenWidth() { return g.width; }
int Input::screenHeight() { return g.height; }

}  // namespace engine
