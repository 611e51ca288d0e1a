// The round pictures particles are drawn with, made in code once per process: white, the shape
// in the alpha, big enough that nearest-texel sampling on the software target keeps them round
// and soft at any size a particle reaches on a phone screen.
#pragma once

#include "render/Texture.h"
#include "scene/FieldCodec.h"

namespace engine {

// Soft: a round glow fading from the centre (sparks, smoke, fire). Disc: a round drop with a
// soft rim (blood, coins). Square: a flat quad.
enum class ParticleSprite { Soft, Disc, Square };

template <>
struct EnumNames<ParticleSprite> {
  static constexpr std::pair<ParticleSprite, const char*> values[] = {
      {ParticleSprite::Soft, "Soft"}, {ParticleSprite::Disc, "Disc"},
      {ParticleSprite::Square, "Square"}};
};

class ParticleSprites {
 public:
  static constexpr int kSize = 256;
  // The picture for `kind`, or null for Square. Made on first use, kept for the process.
  static const Texture* Get(ParticleSprite kind);
  // Alpha (0..1) of `kind` at `r`, the distance from the centre in quad half-widths.
  static float Alpha(ParticleSprite kind, float r);
};

}  // namespace engine
