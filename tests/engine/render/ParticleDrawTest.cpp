// Particles as the software target draws them: round sprites with a soft rim, their size and
// alpha over life, and streaks along their motion.
#include <cmath>

#include "RenderFixture.h"
#include "render/ParticleSystem.h"

namespace rendertest {
namespace {

using engine::ParticleSprite;
using engine::Vec3;

class ParticleDraw : public RenderFixture {
 protected:
  static constexpr float kDepth = 10, kSize = 4;

  void SetUp() override {
    RenderFixture::SetUp();
    AddCamera();
  }

  // One still white particle straight ahead, `kSize` wide (about 83 pixels), just emitted.
  engine::ParticleSystem& One(ParticleSprite sprite) {
    auto& o = world.CreateObject("Particles");
    o.transform().SetPosition({0, 0, kDepth});
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 1;
    ps->startSize = kSize;
    ps->sprite = sprite;
    ps->Emit(1);
    return *ps;
  }

  // Brightness (on the black background) at a point of the view plane at kDepth, in units.
  int Grey(float x, float y) {
    const float ppu = kH * 0.5f / (kDepth * std::tan(30.0f * 3.14159265f / 180));
    const Rgba p = Pixel(int(kW / 2 + x * ppu), int(kH / 2 + y * ppu));
    return (p.r + p.g + p.b) / 3;
  }
  // At `r` half-widths from the middle, along x.
  int At(float r) { return Grey(r * kSize / 2, 0); }
  // A frame step is capped (a third of a second), so long waits take several.
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

TEST_F(ParticleDraw, SpritesAreRoundWithTheirOwnRim) {
  struct Case {
    ParticleSprite sprite;
    int centre, half, rim, corner;  // at r = 0, 0.5, 0.9 and (0.8, 0.8) in half-widths
  };
  const Case cases[] = {
      // (1 − r²)²: 0.56 at half the radius, 0.04 near the rim, nothing outside the circle.
      {ParticleSprite::Soft, 255, 143, 9, 0},
      // Solid to 70 % of the radius, then a smooth rim.
      {ParticleSprite::Disc, 255, 255, 66, 0},
      {ParticleSprite::Square, 255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sprite));
    auto& ps = One(c.sprite);
    world.Frame(0);
    EXPECT_NEAR(At(0), c.centre, 8);
    EXPECT_NEAR(At(0.5f), c.half, 14);
    EXPECT_NEAR(At(0.9f), c.rim, 14);
    EXPECT_NEAR(Grey(0.8f * kSize / 2, 0.8f * kSize / 2), c.corner, 8);
    // Round: the same brightness a quarter turn round.
    EXPECT_NEAR(Grey(0, 0.5f * kSize / 2), At(0.5f), 8);
    world.Destroy(ps.gameObject());
  }
}

TEST_F(ParticleDraw, TheSoftRimFallsOffSmoothly) {
  One(ParticleSprite::Soft);
  world.Frame(0);
  int last = 256, steps = 0;
  for (float r = 0; r <= 1.0f; r += 0.05f) {
    const int g = At(r);
    EXPECT_LE(g, last) << "r " << r;
    steps += g < last ? 1 : 0;
    last = g;
  }
  EXPECT_GE(steps, 15);  // a gradient, not one step from lit to dark
}

TEST_F(ParticleDraw, SizeAndAlphaFollowTheLife) {
  auto& ps = One(ParticleSprite::Disc);
  ps.endSize = 0.5f;
  world.Frame(0);
  EXPECT_NEAR(At(0), 255, 8);
  EXPECT_GT(At(0.6f), 240);
  // Half-way: three quarters of the size, and (no end colour) half the alpha.
  Frames(2, 0.25);
  EXPECT_NEAR(At(0), 128, 10);
  EXPECT_NEAR(At(0.4f), 128, 10);
  EXPECT_LT(At(0.85f), 6);
  Frames(3, 0.2);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_LT(At(0), 6);
}

TEST_F(ParticleDraw, FadeInAndTheEndColour) {
  auto& ps = One(ParticleSprite::Square);
  ps.fadeIn = 0.5f;
  ps.fadeToEndColor = true;
  ps.startColor = {1, 1, 1, 1};
  ps.endColor = {1, 0, 0, 1};
  world.Frame(0.25);  // half-way up the fade-in, a quarter of the way to red
  const int x = kW / 2, y = kH / 2;
  EXPECT_TRUE(Near(Pixel(x, y), {128, 96, 96, 255}, 10));
  Frames(2, 0.25);  // fully in, three quarters red
  EXPECT_TRUE(Near(Pixel(x, y), {255, 64, 64, 255}, 10));
}

TEST_F(ParticleDraw, AStreakRunsBackAlongTheMotion) {
  auto& ps = One(ParticleSprite::Soft);
  ps.Clear();
  ps.startSize = 0.6f;
  ps.startSpeed = 10;
  ps.shapeAngle = 0;  // straight up
  ps.startLifetime = 10;
  ps.stretch = 0.2f;
  ps.Emit(1);
  world.Frame(0.3);  // at y = 3, drawn back to where it was 0.2 s ago (y = 1)
  EXPECT_GT(Grey(0, 2), 60);
  EXPECT_GT(Grey(0, 1.5f), 20);
  EXPECT_LT(Grey(0, 0.2f), 6);
  EXPECT_LT(Grey(0.5f, 2), 6);  // as thin as the particle is wide
  // Just born, it has no way behind it yet: a round dot.
  ps.Clear();
  ps.Emit(1);
  world.Frame(0);
  EXPECT_GT(Grey(0, 0), 200);
  EXPECT_LT(Grey(0, -0.4f), 6);
}

}  // namespace
}  // namespace rendertest
