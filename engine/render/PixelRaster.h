// Our own triangle filler for pictures we draw without a GPU. SDL's software renderer walks
// every pixel of a triangle's bounding box through per-pixel blend calls, which made a drawn
// room cost a third of a frame; this one fills each row's span at once, plain colour spans
// without interpolation, and keeps the same conventions: pixel centres at +0.5, texels picked
// by nearest, colour × vertex colour, "blend" as source-over.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

class PixelRaster {
 public:
  // A 32-bit ARGB picture and the rectangle of it that may be written (pixels, y down).
  struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    SDL_Rect clip{};
  };
  // A 32-bit texture's pixels, any channel order (read through the format's shifts).
  struct Source {
    const uint8_t* pixels = nullptr;
    int pitch = 0;  // in bytes
    int w = 0, h = 0;
    uint8_t rShift = 0, gShift = 0, bShift = 0, aShift = 0;
    bool hasAlpha = false;
    uint8_t modR = 255, modG = 255, modB = 255, modA = 255;
  };

  // Whether `s` can be sampled (32 bits a pixel, unlocked, no RLE); fills `out` if so.
  static bool SourceOf(SDL_Surface* s, Source& out);

  // Fills the triangles (three vertices each, or by `indices`) in order. `blend` is
  // source-over; without it colours are written as they are. False, with nothing drawn, for a
  // bad index or a corner too far out to compute exactly (cut such triangles first).
  static bool Draw(const Target& target, const Source* texture, bool blend,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount);

 private:
  static void Triangle(const Target& target, const Source* texture, bool blend,
                       const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
};

}  // namespace engine
