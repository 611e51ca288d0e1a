/*
 * Owns an SDL window and its renderer, lends the renderer to the attached world, and turns SDL
 * events into Input state and WindowEvents flags. Open builds everything in steps and undoes a
 * half-made attempt through Close, so a failure leaves nothing open. UpdateSizes passes sizes and
 * the renderer on after Open, Attach and each size change. PumpEvents runs queued events through
 * HandleEvent, then feeds Input once for the frame; Present shows what was drawn.
 */
#include "window/Window.h"

#include <charconv>

#include "render/RenderSystem.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "ui/UiEvents.h"
#include "scene/Input.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::IsHeadlessDriver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

bool Window::Open(const WindowOptions& o, std::string& error) {
  // Closing first lets Open also serve as a reopen; a refused size therefore still closes the
  // previous window.
  Close();
  if (o.width <= 0 || o.height <= 0) {
    error = "window size must be positive";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  // SDL counts subsystem starts, so this flag lets Close give back exactly the one taken here.
  initedVideo_ = true;
  // With no display SDL quietly picks a driver that draws nowhere, and the game would run
  // invisibly for ever; only a driver the user asked for by name is taken as meant.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && IsHeadlessDriver(driver)) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The comparison ignores case, so SDL_VIDEODRIVER=Dummy accepts the "dummy" driver.
    if (!asked || SDL_strcasecmp(asked, driver) != 0) {
      error = std::string("no display to open a window on (SDL fell back to its '") + driver +
              "' video driver); set DISPLAY or WAYLAND_DISPLAY, or use `vantor sim` to run "
              "the game headless";
      Close();
      return false;
    }
  }
  // One finger: SDL should not turn touches into mouse events or the mouse into touches; the
  // tracker ignores them anyway, this only saves the work.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags = (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  // The error text is read before Close, whose own SDL calls could replace it.
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    Close();
    return false;
  }
  Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Falls back in steps: accelerated, then whatever driver SDL offers, both with the vsync choice,
  // and last the software renderer without vsync.
  renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    Close();
    return false;
  }
  // A new window starts as present; an away state left from an earlier window would keep the game
  // paused.
  unfocused_ = hiddenAway_ = false;
  UpdateSizes();
  return true;
}

void Window::Close() {
  // The world lets go of the renderer before it is destroyed. world_ itself is kept, so a later
  // Open hands the new renderer to the same world.
  if (world_) RenderSystem::Of(*world_).UseRenderer(nullptr, 0, 0);
  if (renderer_) {
    // Destroying an SDL renderer also frees its textures, so both texture classes are told while
    // the pointer is still valid.
    Texture::ForgetRenderer(renderer_);
    RenderTexture::ForgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (initedVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initedVideo_ = false;
  }
}

void Window::Attach(World* world) {
  // The previous world must not keep drawing with a renderer that now belongs to another;
  // attaching the same world again skips this.
  if (world_ && world_ != world) RenderSystem::Of(*world_).UseRenderer(nullptr, 0, 0);
  world_ = world;
  UpdateSizes();
}

void Window::UpdateSizes() {
  // A world attached before Open gets nothing here; Open calls this again once both handles exist.
  if (!window_ || !renderer_) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pixelW_, &pixelH_);
  // The window size is in points and the output size in pixels. On a display scaled by 2, a
  // 540x960 window can have 1080x1920 pixels, so the pointer tracker gets both pairs.
  pointer_.SetSizes(ww, wh, pixelW_, pixelH_);
  Input::SetScreenSize(pixelW_, pixelH_);
  if (world_) RenderSystem::Of(*world_).UseRenderer(renderer_, pixelW_, pixelH_);
}

void Window::HandleEvent(const SDL_Event& e, WindowEvents& out) {
  if (pointer_.Handle(e)) return;
  auto goAway = [&](bool& flag) {
    // Only the step from present to away is reported. If focus loss is followed by minimising, the
    // second event finds away() already true and adds nothing.
    if (!flag) out.wentAway = !away() || out.wentAway;
    flag = true;
    // Nothing stays held while the game is away.
    pointer_.Release();
  };
  auto comeBack = [&](bool& flag) {
    // Both flags must clear before the game is back: a window restored but still unfocused stays
    // away until focus returns.
    bool was = away();
    flag = false;
    if (was && !away()) out.cameBack = true;
  };
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) out.quit = true;
      if (world_ && UiEvents::WantsTextInput(*world_)) {
        // Backspace and Enter arrive as key presses, while typed characters come through
        // SDL_TEXTINPUT below.
        if (e.key.keysym.sym == SDLK_BACKSPACE) UiEvents::Backspace(*world_);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          UiEvents::Submit(*world_);
      }
      break;
    case SDL_TEXTINPUT:
      if (world_ && UiEvents::WantsTextInput(*world_)) UiEvents::TypeText(*world_, e.text.text);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Both background events and minimising share one flag, so the pair SDL sends counts as a
      // single departure.
      goAway(hiddenAway_);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      comeBack(hiddenAway_);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quit = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          goAway(unfocused_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          comeBack(unfocused_);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          goAway(hiddenAway_);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          comeBack(hiddenAway_);
          break;
        // SDL sends this for resizes by the user and by the program alike, so handling it alone
        // covers both.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateSizes();
          out.resized = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

WindowEvents Window::PumpEvents() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, out);
  // The on-screen keyboard (on phones) follows the focused input field.
  bool wantsText = world_ && UiEvents::WantsTextInput(*world_);
  // Compares with SDL's actual state, so start and stop are called only when the need changes.
  if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wantsText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  // Taken after the queue is empty, so the frame sees the pointer as the last event left it.
  PointerTracker::State s = pointer_.NextFrame();
  Input::Feed(s.position, s.down);
  return out;
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool Window::ParseSize(const std::string& text, int& width, int& height, std::string& error) {
  size_t x = text.find_first_of("xX");
  auto number = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole part must be digits that fit an int: in "540x960x2" the second part is "960x2",
    // parsing stops at the x, and the size is refused.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  int w = 0, h = 0;
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), w) ||
      !number(std::string_view(text).substr(x + 1), h)) {
    error = "'" + text + "' is not a size like 540x960";
    return false;
  }
  // A minus sign passes the parser, so this range also turns away negative sizes.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) {
    error = "'" + text + "': width and height must be between 64 and 8192";
    return false;
  }
  // The outputs are written only on success; after a failure the caller's values are unchanged.
  width = w;
  height = h;
  return true;
}

}  // namespace engine
