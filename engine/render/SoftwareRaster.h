// Triangle submission that SDL's software rasteriser draws right: its fixed-point maths multiply
// a triangle's area by its texel coordinates in 32 bits, so big textured triangles (and any far
// outside the picture) wrap around, come out garbled and read outside the texture's pixels.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

class SoftwareRaster {
 public:
  // As SDL_RenderGeometry. On a picture attached below, drawn by our own PixelRaster (textures
  // need their pixels set); on another software renderer the triangles SDL would get wrong are
  // first cut into pieces it draws exactly. Other renderers get the call unchanged.
  static int Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);

  // A software renderer drawing into `picture` (32-bit ARGB), which PixelRaster may then fill
  // directly; detach before either is freed.
  static void Attach(SDL_Renderer* renderer, SDL_Surface* picture);
  static void Detach(SDL_Renderer* renderer);
  // The 32-bit pixels `texture` was made from, kept by the caller as long as the texture.
  static void SetPixels(SDL_Texture* texture, SDL_Surface* pixels);
  // Debug switch: off sends everything to SDL's own rasteriser (to compare the two).
  static void SetDirect(bool on);

  // Whether the triangle, in pixels of a `targetW`×`targetH` picture, with a `texW`×`texH`
  // texture (0×0 for none), overflows the software rasteriser.
  static bool NeedsCut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW, int targetH);
  // Appends the triangle's part inside the picture to `out` as safe triangles.
  static void Cut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW, int targetH,
                  std::vector<SDL_Vertex>& out);
};

}  // namespace engine
