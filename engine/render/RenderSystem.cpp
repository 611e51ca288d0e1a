/*
 * Draws a frame in a fixed order: dead handles are pruned, the first active light is picked,
 * cameras are sorted, each camera draws its world and passes, then debug lines and overlays go
 * onto the screen. The target is either an offscreen renderer with its surface, both owned here,
 * or a borrowed renderer. Cameras, lights and renderers are held by handles in registration order,
 * which settles ties. A target must be set before DrawFrame has any effect, and SaveFrame needs a
 * frame drawn since that target was attached.
 */
#include "render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>

#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Light.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/SoftwareRaster.h"
#include "render/Texture.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(&item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

// Dead handles go out along with the given item, so the lists also shrink when something else
// unregisters.
template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(&item);
  std::erase_if(list, [&](const Handle<T>& x) { return x == h || !x; });
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void SetDrawColor(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() { DetachRenderer(); }

RenderSystem& RenderSystem::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSystem>()) return *s;
  return world.AddSystem(std::make_unique<RenderSystem>(world));
}

// For an owned target the order matters: cached textures are let go while their renderer still
// exists, and the surface goes last because the renderer draws into it. A borrowed renderer is
// only forgotten, since its owner destroys it. Zeroing the frame count makes SaveFrame refuse
// until the next target has been drawn to.
void RenderSystem::DetachRenderer() {
  if (!renderer_) return;
  if (ownedSurface_) {
    Texture::ForgetRenderer(renderer_);
    RenderTexture::ForgetRenderer(renderer_);
    SoftwareRaster::Detach(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(ownedSurface_);
    ownedSurface_ = nullptr;
  }
  renderer_ = nullptr;
  width_ = height_ = 0;
  framesDrawn_ = 0;
}

bool RenderSystem::CreateSoftwareTarget(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "screen size " + std::to_string(width) + "x" + std::to_string(height) +
            " is out of range (1..8192)";
    return false;
  }
  // The size check comes before this, so a bad size leaves the current target in place; a failure
  // further down leaves none.
  DetachRenderer();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  SoftwareRaster::Attach(r, surface);
  renderer_ = r;
  ownedSurface_ = surface;
  width_ = width;
  height_ = height;
  return true;
}

void RenderSystem::UseRenderer(SDL_Renderer* renderer, int width, int height) {
  // Passing the current renderer again, as after a window resize, only updates the size and keeps
  // the frame count.
  if (renderer != renderer_) DetachRenderer();
  renderer_ = renderer;
  width_ = renderer ? width : 0;
  height_ = renderer ? height : 0;
}

int RenderSystem::AddOverlay(int order, Overlay overlay) {
  int id = nextOverlayId_++;
  OverlayEntry e{id, order, std::move(overlay)};
  // upper_bound finds the first entry with a greater order, so a new 5 added to orders 0, 5, 10
  // lands after the old 5 and before 10.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const OverlayEntry& x) { return o < x.order; });
  overlays_.insert(at, std::move(e));
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

int RenderSystem::AddCameraPass(CameraPass pass) {
  // Passes and overlays draw from one counter, so an id never names both an overlay and a pass.
  int id = nextOverlayId_++;
  cameraPasses_.emplace_back(id, std::move(pass));
  return id;
}

void RenderSystem::RemoveCameraPass(int id) {
  std::erase_if(cameraPasses_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::Register(Renderer& r) { AddOnce(renderers_, r); }
void RenderSystem::Unregister(Renderer& r) { Remove(renderers_, r); }
void RenderSystem::Register(Camera& c) { AddOnce(cameras_, c); }
void RenderSystem::Unregister(Camera& c) { Remove(cameras_, c); }
void RenderSystem::Register(Light& l) { AddOnce(lights_, l); }
void RenderSystem::Unregister(Light& l) { Remove(lights_, l); }

// The first match in registration order wins, whatever its depth; null if no active camera
// qualifies.
Camera* RenderSystem::MainCamera() const {
  for (auto& h : cameras_)
    if (Camera* c = h.Get())
      if (c->IsActiveAndEnabled() && (c->isMain || c->gameObject().CompareTag("MainCamera")))
        return c;
  return nullptr;
}

void RenderSystem::OnRender() {
  if (enabled_) DrawFrame();
}

void RenderSystem::DrawCamera(Camera& camera, const LightingSetup& lighting) {
  // Null stands for the screen. If the camera's texture can't be made the camera is skipped, as
  // going on would paint its view over the screen.
  SDL_Texture* target = nullptr;
  if (camera.targetTexture) {
    target = camera.targetTexture->For(renderer_);
    if (!target) return;
  }
  SDL_SetRenderTarget(renderer_, target);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    SetDrawColor(renderer_, camera.backgroundColor);
    SDL_RenderClear(renderer_);
  }
  CameraView view = camera.View();
  FrustumPlanes planes = view.Planes();
  DrawList& list = drawList_;
  list.Reset(renderer_, view, lighting);
  for (auto& h : renderers_) {
    Renderer* r = h.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    // The mask has one bit per layer: layer 3 is tested with 1 << 3 = 8.
    if (!(camera.cullingMask & (1 << r->gameObject().layer()))) continue;
    if (!TestPlanesAABB(planes, r->bounds())) continue;
    // A renderer counts as visible only if it really added triangles. The flag is only ever raised
    // here, so being seen by one camera is enough for the frame.
    int before = list.triangleCount();
    r->Draw(list);
    if (list.triangleCount() > before) r->visible_ = true;
  }
  trianglesLastFrame_ += list.triangleCount();
  // The list is flushed before the passes run so that they land on top of this camera's world.
  list.Flush();
  for (auto& [id, pass] : cameraPasses_) pass(camera, view, *renderer_, view.width, view.height);
  SDL_SetRenderTarget(renderer_, nullptr);
}

void RenderSystem::DrawDebug() {
  // Lines are taken before the early return, so they are requested from debugDraw_ even when no
  // main camera can show them.
  std::vector<DebugDraw::Line> lines = debugDraw_.TakeFrame();
  Camera* cam = MainCamera();
  if (lines.empty() || !cam) return;
  CameraView view = cam->View();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& l : lines) {
    Vec3 a = view.ToView(l.a), b = view.ToView(l.b);
    if (a.z < view.nearClip && b.z < view.nearClip) continue;
    // Moves the end that lies before the near plane onto it. With near 1, a.z = -1 and b.z = 3,
    // the fraction is 2 / 4 = 0.5 and the new z is 1. At most one of the two cuts runs, and the
    // divisor can't be zero because the ends lie on different sides.
    if (a.z < view.nearClip) a = Vec3::LerpUnclamped(a, b, (view.nearClip - a.z) / (b.z - a.z));
    if (b.z < view.nearClip) b = Vec3::LerpUnclamped(b, a, (view.nearClip - b.z) / (a.z - b.z));
    Vec3 sa = view.ViewToScreen(a), sb = view.ViewToScreen(b);
    SetDrawColor(renderer_, l.color);
    // Screen y runs up here while SDL's runs down: at height 600, y = 100 is drawn at 500.
    SDL_RenderDrawLineF(renderer_, sa.x, height_ - sa.y, sb.x, height_ - sb.y);
  }
}

void RenderSystem::DrawFrame() {
  if (!renderer_) return;
  // Pruning first lets the loop that resets visible_ dereference each handle without a check.
  std::erase_if(renderers_, [](const Handle<Renderer>& h) { return !h; });
  std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
  std::erase_if(lights_, [](const Handle<Light>& h) { return !h; });
  for (auto& h : renderers_) h->visible_ = false;
  trianglesLastFrame_ = 0;

  LightingSetup lighting;
  lighting.ambient = ambientColor;
  for (auto& h : lights_)
    if (Light* l = h.Get(); l && l->IsActiveAndEnabled()) {
      lighting.hasLight = true;
      lighting.direction = l->direction();
      lighting.color = l->color;
      lighting.intensity = l->intensity;
      break;
    }

  std::vector<Camera*>& cams = drawCameras_;
  cams.clear();
  for (auto& h : cameras_)
    if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) cams.push_back(c);
  // Pictures for other cameras' textures first, so screen cameras may show them this frame.
  // Stable (equal depths keep activation order) without a sort's scratch buffer: few cameras.
  auto before = [](const Camera* a, const Camera* b) {
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  };
  // Insertion sort that swaps only on a strict "before". Screen depth 1, texture depth 5, screen
  // depth 0 ends as texture 5, screen 0, screen 1.
  for (size_t i = 1; i < cams.size(); ++i)
    for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SetDrawColor(renderer_, emptyColor);
  SDL_RenderClear(renderer_);
  for (Camera* c : cams) DrawCamera(*c, lighting);
  DrawDebug();
  // An overlay may add or remove overlays while drawn: walk the ids there were at the start and
  // look each up again.
  overlayIds_.clear();
  for (const OverlayEntry& o : overlays_) overlayIds_.push_back(o.id);
  for (int id : overlayIds_)
    for (const OverlayEntry& o : overlays_)
      if (o.id == id) {
        // The callback is copied because it may remove its own entry or make the vector reallocate
        // while running. The break is needed for the same reason: the inner loop's iterators may
        // no longer be valid.
        Overlay draw = o.draw;
        draw(*renderer_, width_, height_);
        break;
      }
  SDL_RenderFlush(renderer_);
  ++framesDrawn_;
}

bool RenderSystem::SaveFrame(const std::string& pngPath, std::string& error) {
  if (!renderer_ || framesDrawn_ == 0) {
    error = "no frame has been drawn yet";
    return false;
  }
  // SDL may still hold queued draw commands; they must run before the pixels are complete.
  SDL_RenderFlush(renderer_);
  // `shot` is what gets saved, `read` only a temporary copy for a borrowed renderer. Only `read`
  // is freed, since the owned surface stays in use as the target.
  SDL_Surface* shot = ownedSurface_;
  SDL_Surface* read = nullptr;
  if (!shot) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels,
                                      read->pitch) != 0) {
      error = std::string("cannot read the frame back: ") + SDL_GetError();
      if (read) SDL_FreeSurface(read);
      return false;
    }
    shot = read;
  }
  bool ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
  if (!ok) error = "cannot write '" + pngPath + "': " + IMG_GetError();
  if (read) SDL_FreeSurface(read);
  return ok;
}

}  // namespace engine
