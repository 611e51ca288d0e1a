// The desktop (and later phone) window: an SDL window with its renderer handed to the
// world's RenderSystem, an event pump that feeds engine::Input with the one finger, and the
// signals the loop needs: quit (Escape, back or close), and away (focus lost, minimised or
// sent to the background) so the caller pauses.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "window/PointerTracker.h"

namespace engine {

class World;

struct WindowOptions {
  std::string title = "Vantor";
  int width = 540, height = 960;  // in points; portrait by default
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool hidden = false;  // for tests
};

// What one pump saw.
struct WindowEvents {
  bool quit = false;
  bool wentAway = false;  // focus lost, minimised or backgrounded during this pump
  bool cameBack = false;
  bool resized = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its renderer; false with `error` (e.g. no display).
  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Hands the renderer to the world's RenderSystem and the size to Input, now and on every
  // resize. The world must outlive the window, or be detached with Attach(nullptr).
  void Attach(World* world);

  // Handles every pending event and feeds Input for the coming frame.
  WindowEvents PumpEvents();
  // Takes one event (PumpEvents calls it; tests feed made-up ones).
  void HandleEvent(const SDL_Event& event, WindowEvents& out);
  // Shows the drawn frame.
  void Present();

  // The game is away (unfocused, minimised or in the background): pause it.
  bool away() const { return unfocused_ || hiddenAway_; }
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  PointerTracker& pointer() { return pointer_; }

  // SDL's video drivers that show nothing ("offscreen", "dummy"): a window on one is refused
  // unless SDL_VIDEODRIVER names it.
  static bool IsHeadlessDriver(std::string_view driver);

  // "WxH" as on the command line ("--windowed 540x960"); false with `error` naming the fault.
  static bool ParseSize(const std::string& text, int& width, int& height, std::string& error);

 private:
  void UpdateSizes();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  World* world_ = nullptr;
  PointerTracker pointer_;
  int pixelW_ = 0, pixelH_ = 0;
  bool unfocused_ = false, hiddenAway_ = false;
  bool initedVideo_ = false;
};

}  // namespace engine
