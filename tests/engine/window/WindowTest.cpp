/*
 * Checks the window layer: SDL events turned into quit, away and pointer state, size parsing,
 * frame pacing, and drawing in a real window. The event tests use a Window that was never opened;
 * two pass events straight to HandleEvent, and one goes through SDL's queue and PumpEvents. Only
 * the last test opens a window, and it is skipped when DISPLAY is not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "window/FramePacer.h"
#include "window/Window.h"

namespace {

using engine::Window;
using engine::WindowEvents;

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST(WindowEventsTest, QuitOnEscapeBackCloseAndQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (SDL_Event e :
       {Key(SDLK_ESCAPE), Key(SDLK_AC_BACK), WindowEvent(SDL_WINDOWEVENT_CLOSE), quit}) {
    // A new window and result for each event, so a quit flag from one cannot satisfy the check for
    // the next.
    Window w;
    WindowEvents out;
    w.HandleEvent(e, out);
    EXPECT_TRUE(out.quit) << e.type;
  }
  Window w;
  WindowEvents out;
  w.HandleEvent(Key(SDLK_SPACE), out);
  EXPECT_FALSE(out.quit);
}

TEST(WindowEventsTest, AwayWhileUnfocusedOrHiddenAndTheFingerIsLifted) {
  Window w;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  WindowEvents out;
  w.HandleEvent(down, out);
  EXPECT_TRUE(w.pointer().held());

  // Losing focus also drops the press, since its release may never reach this window.
  w.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out);
  EXPECT_TRUE(out.wentAway);
  EXPECT_TRUE(w.away());
  EXPECT_FALSE(w.pointer().held());

  // Minimised too: coming back needs both to end.
  out = {};
  w.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), out);
  EXPECT_FALSE(out.wentAway);  // already away
  // Focus is back but the window is still minimised, so it stays away until the restore below.
  w.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), out);
  EXPECT_FALSE(out.cameBack);
  EXPECT_TRUE(w.away());
  w.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), out);
  EXPECT_TRUE(out.cameBack);
  EXPECT_FALSE(w.away());

  // Cleared so that flags from the steps above cannot satisfy the checks below.
  out = {};
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  w.HandleEvent(bg, out);
  EXPECT_TRUE(out.wentAway);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  w.HandleEvent(bg, out);
  EXPECT_TRUE(out.cameBack);
  EXPECT_FALSE(w.away());
}

TEST(WindowEventsTest, PumpFeedsInputOncePerFrame) {
  // PushEvent needs SDL's event queue, which this subsystem sets up.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  engine::Input::Reset();
  Window w;  // not opened: 540x960 points and pixels
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 160;
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  // One pump drains both events, yet the tap is spread out: pressed in this frame, released in the
  // next, and nothing in the third.
  WindowEvents ev = w.PumpEvents();
  EXPECT_FALSE(ev.quit);
  EXPECT_TRUE(engine::Input::pointerPressedThisFrame());
  // y is flipped against the default height: 960 - 160 = 800.
  EXPECT_EQ(engine::Input::pointerPosition(), engine::Vec2(100, 800));
  w.PumpEvents();
  EXPECT_TRUE(engine::Input::pointerReleasedThisFrame());
  w.PumpEvents();
  EXPECT_FALSE(engine::Input::pointerReleasedThisFrame());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(w.PumpEvents().quit);
  engine::Input::Reset();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {
      {"540x960", true, 540, 960}, {"1080X2400", true, 1080, 2400}, {"540", false, 0, 0},
      {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"54ax960", false, 0, 0},
      {"-540x960", false, 0, 0},   {"10x10", false, 0, 0},          {"540x960x2", false, 0, 0}};
  // The separator may be x or X. 10x10 is well formed, so it is refused for its value and not its
  // syntax.
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_EQ(Window::ParseSize(c.text, w, h, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      // The message must quote the rejected text.
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
  }
}

TEST(FramePacerTest, WaitsOutTheRestOfTheFrame) {
  engine::FramePacer p(50);
  // 50 frames a second allow 20 ms each, so 5 ms of work leaves 15 ms to wait.
  EXPECT_NEAR(p.RemainingWait(0.005), 0.015, 1e-9);
  // A frame that ran over its time gives 0, not a negative wait.
  EXPECT_EQ(p.RemainingWait(0.03), 0);
  // A target of 0 turns the waiting off.
  p.SetTargetFrameRate(0);
  EXPECT_EQ(p.RemainingWait(0), 0);

  engine::FramePacer paced(100);
  // Sets the starting point; its result is ignored because no earlier tick exists to measure from.
  paced.Tick();
  double total = 0;
  for (int i = 0; i < 5; ++i) {
    double dt = paced.Tick();
    // 100 frames a second means 10 ms each; half a millisecond is left for timer error.
    EXPECT_GE(dt, 0.0095);
    EXPECT_LE(dt, engine::FramePacer::kMaxFrameSeconds);
    total += dt;
  }
  // Five frames should take about 50 ms; the wide limit allows for a busy machine.
  EXPECT_LT(total, 0.2);
}

// Needs a display: run under Xvfb (DISPLAY set), skipped otherwise.
TEST(WindowDisplayTest, OpensDrawsAndFeedsTheRenderSystem) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  // SDL's own software renderer: a virtual display's GL driver is unloaded at exit with
  // allocations that the leak checker cannot name, and the window path is the same.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // Both hints must be set before Open, because SDL reads them when it creates the window's
  // drawing surface or renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  engine::World world;
  Window w;
  std::string error;
  engine::WindowOptions o;
  o.width = 270;
  o.height = 480;
  o.vsync = false;
  ASSERT_TRUE(w.Open(o, error)) << error;
  // Gives the world's render system this window's renderer and sets Input's screen size, as the
  // next checks show.
  w.Attach(&world);
  auto& rs = engine::RenderSystem::Of(world);
  EXPECT_EQ(rs.renderer(), w.renderer());
  EXPECT_EQ(rs.width(), w.pixelWidth());
  EXPECT_EQ(engine::Input::screenHeight(), w.pixelHeight());

  auto& cam = world.CreateObject("Cam");
  cam.transform().SetPosition({0, 0, -5});
  cam.AddComponent<engine::Camera>()->isMain = true;
  auto& box = world.CreateObject("Box");
  box.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Box;
  box.AddComponent<engine::MeshRenderer>()->material().color = engine::Color::Red();
  w.PumpEvents();
  world.Frame(1.0 / 60);
  EXPECT_EQ(rs.framesDrawn(), 1);
  EXPECT_GT(rs.trianglesLastFrame(), 0);
  std::string png = "/tmp/vantor_window_test.png";
  // Saved before Present, since SDL does not promise the back buffer's contents afterwards.
  EXPECT_TRUE(rs.SaveFrame(png, error)) << error;
  w.Present();
  // Detached before Close, so the render system is not left holding a renderer that the window has
  // destroyed.
  w.Attach(nullptr);
  EXPECT_EQ(rs.renderer(), nullptr);
  w.Close();
  EXPECT_FALSE(w.isOpen());
}

}  // namespace
