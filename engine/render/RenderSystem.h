// The 3D pass: each frame, every active camera (depth order) draws the active renderers of
// its layers, flat shaded by the directional light and ordered back to front, through an
// SDL_Renderer (a window's, or an offscreen software one); then the debug shapes and the
// overlays (UI) on top. The caller presents the frame.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/Color.h"
#include "render/DebugDraw.h"
#include "render/DrawList.h"
#include "scene/World.h"

namespace engine {

class Camera;
class Light;
class Renderer;

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  static RenderSystem& Of(World& world);  // installs on first use

  // Headless target: an offscreen software renderer of this size (no display needed).
  bool CreateSoftwareTarget(int width, int height, std::string& error);
  // Windowed: draw into the renderer of an SDL window (owned by the caller); null detaches.
  void UseRenderer(SDL_Renderer* renderer, int width, int height);
  SDL_Renderer* renderer() const { return renderer_; }  // null until a target exists
  int width() const { return width_; }
  int height() const { return height_; }
  // The picture of the software target (null when drawing into a window).
  SDL_Surface* softwareSurface() const { return ownedSurface_; }

  using Overlay = std::function<void(SDL_Renderer& renderer, int width, int height)>;
  // Drawn after the 3D pass, low order first (equal orders in the order added); returns an
  // id for RemoveOverlay.
  int AddOverlay(int order, Overlay overlay);
  void RemoveOverlay(int id);
  // Drawn by every camera right after its own world, into its target (the screen or its
  // texture), `width`×`height` pixels as `view` maps them; returns an id for RemoveCameraPass.
  using CameraPass = std::function<void(const Camera& camera, const CameraView& view,
                                        SDL_Renderer& renderer, int width, int height)>;
  int AddCameraPass(CameraPass pass);
  void RemoveCameraPass(int id);

  // Writes the last drawn frame; false with `error` when nothing was drawn or the write failed.
  bool SaveFrame(const std::string& pngPath, std::string& error);
  // Off: OnRender draws nothing (fast tests).
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Draws one frame now (OnRender calls this while enabled); a no-op without a target.
  void DrawFrame();
  void OnRender() override;

  // Lighting of lit faces: ambient plus the light's share.
  Color ambientColor{0.4f, 0.4f, 0.4f, 1};
  // The colour of the screen where no camera draws.
  Color emptyColor = Color::Black();

  Camera* MainCamera() const;
  DebugDraw& debugDraw() { return debugDraw_; }
  int framesDrawn() const { return framesDrawn_; }
  int trianglesLastFrame() const { return trianglesLastFrame_; }

  // Active components announce themselves here.
  void Register(Renderer& r);
  void Unregister(Renderer& r);
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(Light& l);
  void Unregister(Light& l);

 private:
  struct OverlayEntry {
    int id;
    int order;
    Overlay draw;
  };
  void DetachRenderer();
  void DrawCamera(Camera& camera, const LightingSetup& lighting);
  void DrawDebug();

  World& world_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* ownedSurface_ = nullptr;  // set for the software target
  int width_ = 0, height_ = 0;
  bool enabled_ = true;
  int framesDrawn_ = 0;
  int trianglesLastFrame_ = 0;
  int nextOverlayId_ = 1;
  std::vector<OverlayEntry> overlays_;
  std::vector<std::pair<int, CameraPass>> cameraPasses_;
  std::vector<Handle<Renderer>> renderers_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<Light>> lights_;
  DebugDraw debugDraw_;
  // Kept between frames so drawing reuses their storage.
  DrawList drawList_;
  std::vector<Camera*> drawCameras_;
  std::vector<int> overlayIds_;
};

}  // namespace engine
