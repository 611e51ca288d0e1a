#include "render/ParticleSprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Texture* Make(ParticleSprite kind) {
  const int n = ParticleSprites::kSize;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < n; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < n; ++x) {
      // Texel centres, in half-widths from the middle.
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float a = ParticleSprites::Alpha(kind, std::sqrt(dx * dx + dy * dy));
      row[x] = Uint32(std::lround(a * 255)) << 24 | 0xFFFFFF;
    }
  }
  return new Texture(s, kind == ParticleSprite::Soft ? "(particle soft)" : "(particle disc)");
}

}  // namespace

float ParticleSprites::Alpha(ParticleSprite kind, float r) {
  if (r >= 1) return kind == ParticleSprite::Square ? 1 : 0;
  switch (kind) {
    case ParticleSprite::Soft: {
      // A bright middle that falls off smoothly to nothing at the rim.
      const float q = 1 - r * r;
      return q * q;
    }
    case ParticleSprite::Disc:
      // Solid to 70 % of the radius, then a smooth rim.
      if (r <= 0.7f) return 1;
      {
        const float t = (r - 0.7f) / 0.3f;
        return 1 - t * t * (3 - 2 * t);
      }
    case ParticleSprite::Square:
      return 1;
  }
  return 1;
}

const Texture* ParticleSprites::Get(ParticleSprite kind) {
  // Kept for the whole process (never freed, like the resource cache's textures), so no
  // renderer or world owns them.
  static const Texture* const soft = Make(ParticleSprite::Soft);
  static const Texture* const disc = Make(ParticleSprite::Disc);
  switch (kind) {
    case ParticleSprite::Soft:
      return soft;
    case ParticleSprite::Disc:
      return disc;
    case ParticleSprite::Square:
      return nullptr;
  }
  return nullptr;
}

}  // namespace engine
