// The pool's particle effects from content, drawn on the software target as a shot draws them:
// each lights a patch of the picture, and with soft round edges rather than flat blocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace {

constexpr int kW = 160, kH = 240;

TEST(EffectsDraw, EachEffectLoadsAndDrawsSoftRoundParticles) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  for (const char* path : {"Effects/HitSpark", "Effects/Blood", "Effects/Explosion",
                           "Effects/GetMoney", "Effects/WebPuff", "Effects/Candy",
                           "Effects/SoundWave"}) {
    SCOPED_TRACE(path);
    engine::World world;
    auto& rs = engine::RenderSystem::Of(world);
    std::string error;
    ASSERT_TRUE(rs.CreateSoftwareTarget(kW, kH, error)) << error;
    auto* cam = world.CreateObject("Camera").AddComponent<engine::Camera>();
    cam->isMain = true;
    cam->backgroundColor = engine::Color::Black();
    auto tmpl = engine::Resources::LoadTemplate(path);
    ASSERT_TRUE(tmpl);
    world.Instantiate(*tmpl.Get(), {0, 0, 8}, engine::Quat::Identity());
    for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);

    SDL_Surface* s = rs.softwareSurface();
    int lit = 0, partial = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
        const int m = std::max({r, g, b});
        lit += m > 8 ? 1 : 0;
        partial += m > 8 && m < 100 ? 1 : 0;
      }
    EXPECT_GT(lit, 15);
    // Soft rims: a good share of the lit pixels only partly covered.
    EXPECT_GT(partial, lit / 10);
  }
}

}  // namespace
