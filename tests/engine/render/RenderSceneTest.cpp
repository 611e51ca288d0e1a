/*
 * Loads a scene from the repository's content, runs it for half a second in a larger software
 * target and checks colours where known objects project. The content roots are set before the
 * world is used, and the cache is cleared on both sides of the test. The finished frame is also
 * saved as a PNG.
 */
#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "scene/Resources.h"

namespace rendertest {
namespace {

class RenderSceneTest : public RenderFixture {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({std::filesystem::path(VANTOR_SOURCE_DIR) / "content"});
    engine::Resources::ClearCache();
    RenderFixture::SetUp();
  }
  void TearDown() override { engine::Resources::ClearCache(); }
};

TEST_F(RenderSceneTest, ContentTestSceneDrawsAndSaves) {
  std::string error;
  // Replaces the fixture's 160x240 target. Pixel() flips rows with kH and would read the wrong
  // ones here, so the lambda below uses 959.
  ASSERT_TRUE(rs().CreateSoftwareTarget(540, 960, error)) << error;
  auto tmpl = engine::Resources::LoadTemplate("Test/Render/Scene");
  ASSERT_TRUE(tmpl);
  world.Instantiate(*tmpl);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  EXPECT_GT(rs().trianglesLastFrame(), 200);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](engine::Vec3 p) {
    engine::Vec3 s = cam->WorldToScreenPoint(p);
    SDL_Surface* surf = rs().softwareSurface();
    Uint32 v = static_cast<Uint32*>(surf->pixels)[(959 - int(s.y)) * (surf->pitch / 4) + int(s.x)];
    Uint8 r, g, b;
    SDL_GetRGB(v, surf->format, &r, &g, &b);
    return Rgba{r, g, b, 255};
  };
  Rgba ball = at(world.Find("RenderTest/Ball")->transform().position());
  EXPECT_GT(ball.b, ball.r + 60);
  Rgba crate = at(world.Find("RenderTest/Crate")->transform().position());
  EXPECT_GT(crate.r, crate.b + 60);
  Rgba grey = at(world.Find("RenderTest/Grey Crate")->transform().position());
  EXPECT_LT(std::abs(grey.r - grey.b), 8);  // a red material faded fully to grey
  Rgba rope = at({-0.55f, 1.6f, -6.9f});
  // Above 660 in total means an average over 220 per channel, which is nearly white.
  EXPECT_GT(rope.r + rope.g + rope.b, 3 * 220);
  const std::string png = "/tmp/vantor_render_scene.png";
  ASSERT_TRUE(rs().SaveFrame(png, error)) << error;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace rendertest
