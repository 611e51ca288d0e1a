// World-space canvases: placed by their transform, drawn by each camera that sees them after
// its world, square to the camera and upright whatever their parents do, and deaf to the
// pointer.
#include <SDL.h>

#include <cmath>

#include "UiKit.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "scene/Resources.h"
#include "support/TempDir.h"
#include "ui/RawImage.h"
#include "ui/TouchArea.h"
#include "ui/UiFonts.h"
#include "ui/UiEvents.h"
#include "ui/WorldCanvas.h"

using engine::Canvas;
using engine::Image;
using engine::Resources;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kW = 540, kH = 960;

// A boss-like carrier with a bar canvas above it: 200×40 units at 0.01 world units each, a
// grey back and a red fill a quarter full, a green mark left of the bar and a name under it,
// authored turned (0, 180, 180) as boss content is.
constexpr const char* kCarrier = R"({
  "name": "Carrier",
  "children": [{
    "name": "Bars",
    "position": [0, 1.5, 0],
    "rotation": [0, 180, 180],
    "scale": [0.01, 0.01, 0.01],
    "components": [
      {"$type": "Canvas", "renderMode": "WorldSpace"},
      {"$type": "RectTransform", "sizeDelta": [200, 40]}
    ],
    "children": [
      {"name": "Back", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"$type": "Image", "color": "#808080"},
        {"$type": "Button"}]},
      {"name": "Fill", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"$type": "Image", "color": "#FF0000", "type": "Filled", "fillMethod": "Horizontal",
         "fillAmount": 0.25}]},
      {"name": "Mark", "components": [
        {"$type": "RectTransform", "anchoredPosition": [-115, 0], "sizeDelta": [20, 40]},
        {"$type": "Image", "color": "#00FF00"}]},
      {"name": "Name", "components": [
        {"$type": "RectTransform", "anchoredPosition": [0, -45], "sizeDelta": [200, 40]},
        {"$type": "Text", "text": "BOSS", "fontSize": 36, "color": "#FFFFFF"}]}
    ]
  }]
})";

class WorldCanvasTest : public uitest::UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    Resources::SetRoots({dir.path()});
    dir.Write("Test/Carrier.json", kCarrier);
    std::string error;
    ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(kW, kH, error)) << error;
    engine::UiSystem::Of(world);
    auto& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    camera = cam.AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->backgroundColor = engine::Color::Black();
    auto tpl = Resources::LoadTemplate("Test/Carrier");
    ASSERT_TRUE(tpl);
    carrier = &world.Instantiate(*tpl);
    bars = &carrier->transform().Find("Bars")->gameObject();
    fill = bars->transform().Find("Fill")->gameObject().GetComponent<Image>();
  }
  void TearDown() override {
    Resources::SetRoots({"content"});
    UiTest::TearDown();
  }

  SDL_Color Pixel(float x, float y) {
    Uint8 px[4] = {};
    SDL_Rect at{int(std::lround(x)), kH - 1 - int(std::lround(y)), 1, 1};
    SDL_RenderReadPixels(engine::RenderSystem::Of(world).renderer(), &at, SDL_PIXELFORMAT_RGBA32,
                         px, 4);
    return {px[0], px[1], px[2], px[3]};
  }
  static bool Near(SDL_Color c, int r, int g, int b, int tol = 8) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
  }
  static bool Red(SDL_Color c) { return Near(c, 255, 0, 0); }
  static bool Grey(SDL_Color c) { return Near(c, 128, 128, 128); }
  static bool Black(SDL_Color c) { return Near(c, 0, 0, 0); }

  // Where the bar's centre lands on the picture, and its size in pixels, as the camera
  // projects the canvas's position: 2 × 0.4 world units at the canvas's depth.
  Vec2 Centre() const {
    Vec3 s = camera->WorldToScreenPoint(bars->transform().position());
    return {s.x, s.y};
  }
  Vec2 PixelSize() const {
    float z = camera->View().ToView(bars->transform().position()).z;
    float ppu = camera->View().PixelsPerUnit(z);
    return {2 * ppu, 0.4f * ppu};
  }

  // The bar drawn as authored: wider than tall, the fill on its left quarter, grey beyond, the
  // mark on its left and the name (white glyphs) under it.
  // `overBlack`: nothing else drawn around it, so its outline can be checked too.
  void ExpectUprightBar(const std::string& what, bool overBlack = true) {
    Vec2 c = Centre(), size = PixelSize();
    float left = c.x - size.x / 2;
    EXPECT_TRUE(Red(Pixel(left + size.x * 0.1f, c.y))) << what << ": the fill starts on the left";
    EXPECT_TRUE(Grey(Pixel(left + size.x * 0.4f, c.y))) << what << ": a quarter only";
    EXPECT_TRUE(Grey(Pixel(left + size.x * 0.9f, c.y))) << what << ": empty on the right";
    const float k = size.x / 200;  // pixels per canvas unit
    EXPECT_TRUE(Near(Pixel(c.x - 115 * k, c.y), 0, 255, 0)) << what << ": the mark on the left";
    if (!overBlack) return;
    EXPECT_TRUE(Black(Pixel(c.x + 115 * k, c.y))) << what << ": nothing on the right";
    EXPECT_TRUE(Black(Pixel(c.x, c.y + size.y))) << what << ": not turned on its side";
    int white = 0, whiteAbove = 0;
    for (float y = -65; y < -25; y += 1)
      for (float x = -100; x < 100; x += 1) {
        white += Near(Pixel(c.x + x * k, c.y + y * k), 255, 255, 255, 40);
        whiteAbove += Near(Pixel(c.x + x * k, c.y - y * k), 255, 255, 255, 40);
      }
    if (!engine::UiFonts::Locate(engine::UiFonts::kDefaultFont)) return;
    EXPECT_GT(white, 100) << what << ": the name under the bar";
    EXPECT_EQ(whiteAbove, 0) << what << ": nothing above it";
  }

  testsupport::TempDir dir;
  engine::Camera* camera = nullptr;
  engine::GameObject* carrier = nullptr;
  engine::GameObject* bars = nullptr;
  Image* fill = nullptr;
};

TEST_F(WorldCanvasTest, SitsWhereItsTransformIsAtItsWorldScale) {
  world.Frame(1.0 / 60);
  // 60° field of view over 960 pixels: 83.1 pixels per unit at 10 units.
  Vec2 c = Centre();
  EXPECT_NEAR(c.x, 270, 0.5);
  EXPECT_NEAR(c.y, 480 + 1.5f * 83.14f, 0.5);
  ExpectUprightBar("at rest");

  engine::WorldCanvas::Placement p;
  ASSERT_TRUE(engine::WorldCanvas::Place(*bars->GetComponent<Canvas>(), *camera, camera->View(), p));
  EXPECT_NEAR(p.rect.width, 2 * 83.14f, 0.5);
  EXPECT_NEAR(p.rect.height, 0.4f * 83.14f, 0.5);
  EXPECT_NEAR(p.ppu.x, 0.8314f, 0.01);

  // Twice the scale, twice the size; twice as far, half the size.
  carrier->transform().SetLocalScale({2, 2, 2});
  world.Frame(1.0 / 60);
  EXPECT_NEAR(PixelSize().x * 2, 4 * 83.14f, 1);
  Vec2 big = Centre();
  EXPECT_TRUE(Red(Pixel(big.x - 4 * 83.14f / 2 + 10, big.y)));
  EXPECT_TRUE(Grey(Pixel(big.x + 4 * 83.14f / 2 - 10, big.y)));
  carrier->transform().SetLocalScale({1, 1, 1});
  carrier->transform().SetPosition({0, -1.5f, 10});
  world.Frame(1.0 / 60);
  ASSERT_TRUE(engine::WorldCanvas::Place(*bars->GetComponent<Canvas>(), *camera, camera->View(), p));
  EXPECT_NEAR(p.rect.width, 83.14f, 0.5);
  EXPECT_NEAR(p.rect.center().y, 480, 0.5);

  // A new target (maybe at the old renderer's address) draws the label with textures of its own.
  std::string error;
  ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(kW, kH, error)) << error;
  carrier->transform().SetPosition({0, 0, 0});
  world.Frame(1.0 / 60);
  ExpectUprightBar("on a new target");
}

TEST_F(WorldCanvasTest, FollowsAMovingParent) {
  world.Frame(1.0 / 60);
  Vec2 before = Centre();
  for (int i = 1; i <= 3; ++i) {
    carrier->transform().SetPosition({-0.6f * i, 0.5f * i, 0});
    world.Frame(1.0 / 60);
    Vec2 now = Centre();
    EXPECT_NEAR(now.x, before.x - 0.6f * 83.14f * i, 1);
    ExpectUprightBar("moved " + std::to_string(i));
  }
  EXPECT_TRUE(Black(Pixel(before.x + 40, before.y))) << "nothing left where it was";
}

TEST_F(WorldCanvasTest, StaysUprightAndUnmirroredWhateverItsParentsDo) {
  struct Case {
    const char* what;
    Vec3 parentAngles;
    Vec3 parentScale;
  } cases[] = {
      {"turned to face left", {0, 180, 0}, {1, 1, 1}},
      {"mirrored", {0, 0, 0}, {-1, 1, 1}},
      {"mirrored and turned", {0, 180, 0}, {-1, 1, 1}},
      {"upside down", {0, 0, 180}, {1, 1, 1}},
      {"tilted", {0, 30, 20}, {1, -1, 1}},
      {"half turned", {0, 90, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    carrier->transform().SetEulerAngles(c.parentAngles);
    carrier->transform().SetLocalScale(c.parentScale);
    world.Frame(1.0 / 60);
    ExpectUprightBar(c.what);
  }
}

TEST_F(WorldCanvasTest, DrawsItsFillAmount) {
  Vec2 size;
  for (float amount : {0.f, 0.5f, 1.f}) {
    fill->SetFillAmount(amount);
    world.Frame(1.0 / 60);
    Vec2 c = Centre();
    size = PixelSize();
    float left = c.x - size.x / 2;
    for (float at : {0.05f, 0.45f, 0.55f, 0.95f}) {
      SDL_Color px = Pixel(left + size.x * at, c.y);
      EXPECT_TRUE(at < amount ? Red(px) : Grey(px)) << "fill " << amount << " at " << at;
    }
  }
}

TEST_F(WorldCanvasTest, DrawnAfterItsCamerasWorldAndUnderTheScreenUi) {
  // A box between the camera and the bar does not hide it...
  auto& box = world.CreateObject("Box");
  box.transform().SetPosition({0, 1.5f, -3});
  box.transform().SetLocalScale({6, 2, 1});
  box.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Box;
  box.AddComponent<engine::MeshRenderer>();
  world.Frame(1.0 / 60);
  ExpectUprightBar("behind a box", false);
  EXPECT_FALSE(Black(Pixel(Centre().x, Centre().y + PixelSize().y))) << "the box is drawn";
  // ...but a screen panel over it does.
  auto& screen = MakeCanvas("Hud");
  auto& panel = Panel(screen.gameObject(), "Cover", {0, 0}, {kW, kH});
  panel.color = {0, 0, 1, 1};
  world.Frame(1.0 / 60);
  Vec2 c = Centre();
  EXPECT_TRUE(Near(Pixel(c.x - PixelSize().x * 0.4f, c.y), 0, 0, 255));
}

TEST_F(WorldCanvasTest, TakesNoPointer) {
  // The back carries a button; a full-screen touch area sits behind all UI, and one inside the
  // world canvas must not hear the finger either.
  bool clicked = false, underTouched = false, insideTouched = false;
  bars->transform().Find("Back")->gameObject().GetComponent<engine::Button>()->clicked.Add(
      [&] { clicked = true; });
  auto& game = world.CreateObject("Game");
  game.AddComponent<engine::TouchArea>()->pointerDown.Add([&](Vec2) { underTouched = true; });
  auto& inside = world.CreateObject("Inside", &bars->transform());
  inside.AddComponent<engine::TouchArea>()->pointerDown.Add([&](Vec2) { insideTouched = true; });
  world.Frame(1.0 / 60);
  Vec2 at = Centre();
  EXPECT_EQ(ui().HitTest(at).target, nullptr);
  Finger(at, true);
  EXPECT_FALSE(engine::UiEvents::IsPointerOverUi(world));
  Finger(at, false);
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(underTouched) << "the press goes through to the game";
  EXPECT_FALSE(insideTouched);
  std::string error;
  EXPECT_FALSE(engine::UiEvents::Click(world, "Carrier/Bars/Back", error));
  EXPECT_NE(error.find("world-space canvas"), std::string::npos) << error;
  EXPECT_FALSE(clicked);
}

TEST_F(WorldCanvasTest, OnlyTheCamerasThatSeeItDrawIt) {
  bars->SetLayer(5);
  struct Case {
    const char* what;
    int cullingMask;
    Vec3 carrierAt;
    bool drawn;
  } cases[] = {
      {"its layer in the mask", 1 << 5, {0, 0, 0}, true},
      {"its layer not in the mask", ~(1 << 5), {0, 0, 0}, false},
      {"behind the camera", -1, {0, 0, -20}, false},
      {"past the far plane", -1, {0, 0, 2000}, false},
      {"off to the side", -1, {40, 0, 0}, false},
  };
  engine::WorldCanvas::Placement p;
  for (const Case& c : cases) {
    camera->cullingMask = c.cullingMask;
    carrier->transform().SetPosition(c.carrierAt);
    world.Frame(1.0 / 60);
    EXPECT_EQ(engine::WorldCanvas::Place(*bars->GetComponent<Canvas>(), *camera, camera->View(), p),
              c.drawn)
        << c.what;
    // Wherever the canvas would land, nothing of it is on the picture.
    if (!c.drawn) {
      int coloured = 0;
      for (int y = 0; y < kH; y += 4)
        for (int x = 0; x < kW; x += 4) coloured += !Black(Pixel(x, y));
      EXPECT_EQ(coloured, 0) << c.what;
    } else {
      ExpectUprightBar(c.what);
    }
  }
}

TEST_F(WorldCanvasTest, EachCameraDrawsItAtItsOwnPlace) {
  // A second camera into a texture, looking from the side: it draws the bar into its own
  // picture, square to itself, while the main one still draws it on the screen.
  auto rt = std::make_shared<engine::RenderTexture>(256, 256);
  auto& side = world.CreateObject("Side Camera");
  side.transform().SetPosition({-10, 1.5f, 0});
  side.transform().SetEulerAngles({0, 90, 0});
  auto* cam2 = side.AddComponent<engine::Camera>();
  cam2->targetTexture = rt;
  cam2->backgroundColor = engine::Color::Black();
  // Its picture shown in the screen's lower-left corner, one texture pixel per screen pixel.
  auto& screen = MakeCanvas("Hud");
  auto& view = Element(screen.gameObject(), "SideView", {0, 0}, {256, 256});
  view.anchorMin = view.anchorMax = view.pivot = {0, 0};
  view.gameObject().AddComponent<engine::RawImage>()->texture = rt;
  world.Frame(1.0 / 60);
  ExpectUprightBar("main camera");
  engine::WorldCanvas::Placement p;
  ASSERT_TRUE(engine::WorldCanvas::Place(*bars->GetComponent<Canvas>(), *cam2, cam2->View(), p));
  EXPECT_NEAR(p.rect.center().x, 128, 0.5);
  EXPECT_NEAR(p.rect.center().y, 128, 0.5);
  EXPECT_NEAR(p.rect.width, 2 * 256 * 0.5f / (10 * std::tan(3.14159265f / 6)), 0.5);
  EXPECT_TRUE(Red(Pixel(128 - p.rect.width * 0.4f, 128))) << "side view: fill on the left";
  EXPECT_TRUE(Grey(Pixel(128 + p.rect.width * 0.4f, 128))) << "side view: empty on the right";
  EXPECT_TRUE(Black(Pixel(128, 128 + p.rect.height))) << "side view: upright";
}

}  // namespace
