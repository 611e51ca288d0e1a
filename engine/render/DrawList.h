// The triangles one camera sees in one frame: renderers add world-space geometry, which is
// culled, clipped at the near plane, flat shaded and projected here, then drawn back to front.
#pragma once

#include <SDL.h>

#include <vector>

#include "math/Color.h"
#include "render/CameraView.h"

namespace engine {

class Material;

// The directional light as the shading sees it.
struct LightingSetup {
  bool hasLight = false;
  Vec3 direction{0, 0, 1};  // the way the light travels
  Color color = Color::White();
  float intensity = 1;
  Color ambient{0.4f, 0.4f, 0.4f, 1};
};

class DrawList {
 public:
  DrawList() = default;
  DrawList(SDL_Renderer* renderer, const CameraView& view, const LightingSetup& lighting);
  // Starts a new camera's list, keeping the storage of the last one (no allocation per frame).
  void Reset(SDL_Renderer* renderer, const CameraView& view, const LightingSetup& lighting);

  const CameraView& view() const { return view_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // One world-space triangle; `colors` and `uv` may be null (white, no texture coordinates).
  // Front faces wind so that Cross(b - a, c - a) points towards the viewer.
  void AddTriangle(const Vec3 (&p)[3], const Color* colors, const Vec2* uv,
                   const Material& material, int order);
  // A camera-facing strip through world points, `widths` in world units, unlit.
  void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, SDL_Texture* texture, int order);
  // A camera-facing square of `size` world units, unlit.
  void AddBillboard(Vec3 center, float size, Color color, SDL_Texture* texture, int order);
  // A camera-facing quad whose texture's x and y run along `halfX` and `halfY`: half-extents in
  // the camera's view plane (x right, y up), in world units. Unlit. `round` draws only the
  // octagon round the inscribed circle (round sprites: their corners are clear, and big ones
  // cost a sixth less to fill).
  void AddBillboard(Vec3 center, Vec2 halfX, Vec2 halfY, Color color, SDL_Texture* texture,
                    int order, bool round = false);

  int triangleCount() const { return static_cast<int>(tris_.size()); }
  // Draws everything far to near (lower order first) into the renderer's current target.
  void Flush();

 private:
  struct Tri {
    SDL_Vertex v[3];
    SDL_Texture* texture;
    float depth;
    int order;
    int seq;  // the order added, so equal keys keep it without a stable sort's buffer
  };
  struct ViewVertex {
    Vec3 p;  // view space
    Color c;
    Vec2 uv;
  };
  void Emit(const ViewVertex* poly, int count, SDL_Texture* texture, float depth, int order);
  SDL_Vertex ToScreen(const ViewVertex& v) const;

  SDL_Renderer* renderer_ = nullptr;
  CameraView view_;
  LightingSetup lighting_;
  std::vector<Tri> tris_;
  std::vector<SDL_Vertex> verts_;
  // A ribbon's working storage, kept between ribbons and frames.
  struct RibbonScratch {
    std::vector<ViewVertex> v, left, right;
    std::vector<Vec3> screen;
    std::vector<Vec2> dir;
  } ribbon_;
};

}  // namespace engine
