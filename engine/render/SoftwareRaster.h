// Triangle submission that SDL's software rasteriser draws right: its fixed-point maths multiply
// a triangle's area by its texel coordinates in 32 bits, so big textured triangles (and any far
// outside the picture) wrap around, come out garbled and read outside the texture's pixels.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

class SoftwareRaster {
 public:
  // As SDL_RenderGeometry; on a software renderer the triangles it would get wrong are first cut
  // into pieces it draws exactly (the rest go through as they are). Other renderers get the
  // call unchanged.
  static int Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);

  // Whether the triangle, in pixels of a `targetW`×`targetH` picture, with a `texW`×`texH`
  // texture (0×0 for none), overflows the software rasteriser.
  static bool NeedsCut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW, int targetH);
  // Appends the triangle's part inside the picture to `out` as safe triangles.
  static void Cut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW, int targetH,
                  std::vector<SDL_Vertex>& out);
};

}  // namespace engine
