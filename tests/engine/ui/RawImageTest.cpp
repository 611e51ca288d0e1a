/*
 * Checks that a raw image shows a render texture, whether it is handed over directly or named by a
 * content path. The first test lets a second camera fill a small picture and reads the result back
 * from a 540x960 software target, so a frame has to run before each probe. The second test swaps
 * the resource roots and clears the cache, both shared state, and restores them at the end.
 */
#include <SDL.h>

#include "UiKit.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "support/TempDir.h"
#include "ui/RawImage.h"

using engine::Color;
using engine::Vec2;

namespace {

class RawImageTest : public uitest::UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(540, 960, error)) << error;
  }

  // A camera far from the origin drawing into a 64×64 picture: a red box in the upper half of
  // its view over a clear (transparent) background.
  std::shared_ptr<const engine::RenderTexture> Preview() {
    auto rt = std::make_shared<engine::RenderTexture>(64, 64);
    auto& cam = world.CreateObject("PreviewCamera");
    cam.transform().SetPosition({1000, 0, -10});
    auto* c = cam.AddComponent<engine::Camera>();
    // The camera and the caller share this texture: the camera draws into it and the raw image
    // displays it.
    c->targetTexture = rt;
    c->backgroundColor = {0, 0, 0, 0};
    auto& box = world.CreateObject("Box");
    box.transform().SetPosition({1000, 1.5f, 0});
    // Centred at 1.5 and scaled 3 high, a unit box reaches from the camera's height upwards, which
    // leaves the lower half of the picture clear.
    box.transform().SetLocalScale({20, 3, 1});
    box.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Box;
    auto* r = box.AddComponent<engine::MeshRenderer>();
    r->material().color = Color::Red();
    // Unlit, so the red reaches the picture without depending on any light in the world.
    r->material().lit = false;
    return rt;
  }

  SDL_Color Pixel(int x, int y) {
    SDL_Renderer* r = engine::RenderSystem::Of(world).renderer();
    Uint8 px[4] = {};
    // Turns the UI's y, counted from the bottom, into a row counted from the top.
    SDL_Rect at{x, 960 - 1 - y, 1, 1};
    SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
  }
  static std::string Str(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
};

TEST_F(RawImageTest, ShowsTheCameraPictureUprightOverWhatIsBehind) {
  auto& canvas = MakeCanvas();
  // Created before the raw image, so it is drawn behind it.
  auto& back = Panel(canvas.gameObject(), "Back", {0, 0}, {540, 960});
  back.color = Color::Green();
  auto& rect = Element(canvas.gameObject(), "Preview", {0, 0}, {200, 200});  // x 170..370
  auto* raw = rect.gameObject().AddComponent<engine::RawImage>();
  raw->texture = Preview();
  world.Frame(1.0 / 60);

  // The box fills the upper part of the picture; the clear background lets the panel through.
  SDL_Color top = Pixel(270, 505), bottom = Pixel(270, 440), outside = Pixel(100, 480);
  // The picture covers y 380..580, so 505 is above its middle and 440 below. An upside-down
  // picture would swap the two results.
  EXPECT_TRUE(top.r > 200 && top.g < 40) << Str(top);
  EXPECT_TRUE(bottom.g > 200 && bottom.r < 40) << Str(bottom);
  EXPECT_TRUE(outside.g > 200 && outside.r < 40) << Str(outside);

  // The tint and the alpha apply to the picture as to any graphic.
  raw->color = {1, 1, 1, 0};
  // The new tint shows only after another frame; at alpha 0 the green panel must appear where the
  // box was.
  world.Frame(1.0 / 60);
  SDL_Color hidden = Pixel(270, 505);
  EXPECT_TRUE(hidden.g > 200 && hidden.r < 40) << Str(hidden);
}

TEST_F(RawImageTest, ContentNamesTheRenderTextureTheCameraShares) {
  testsupport::TempDir dir;
  dir.Write("RenderTexture/Preview.json", R"({"width": 32, "height": 32})");
  engine::Resources::SetRoots({dir.path()});
  // Drops whatever was loaded from the earlier roots, so the lookups below go to the temporary
  // directory.
  engine::Resources::ClearCache();
  auto& canvas = MakeCanvas();
  auto& rect = Element(canvas.gameObject(), "Preview", {0, 0}, {100, 100});
  auto* raw = rect.gameObject().AddComponent<engine::RawImage>();
  raw->SetTexturePath("RenderTexture/Preview");
  // Compares pointers, not contents: the image must hold the very object that Load returns for
  // this path, as a camera naming the same path would.
  EXPECT_EQ(raw->texture, engine::Resources::Load<engine::RenderTexture>("RenderTexture/Preview"));
  raw->SetTexturePath("RenderTexture/Missing");
  // A path that cannot be loaded leaves the previous texture in place.
  EXPECT_EQ(raw->texture, engine::Resources::Load<engine::RenderTexture>("RenderTexture/Preview"));
  // The checks above are EXPECTs, which don't end the test, so this reset is reached even when one
  // fails.
  engine::Resources::SetRoots({"content"});
  engine::Resources::ClearCache();
}

}  // namespace
