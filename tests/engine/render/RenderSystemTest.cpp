/*
 * Draws small scenes through the whole render path and reads single pixels back. A typical test
 * adds a camera, places objects, calls Draw and compares pixels with the expected colour; several
 * then change one setting and draw again, so each check depends on the state left by the steps
 * before it. With the camera 10 units away, one unit at z = 0 covers about 20.8 pixels at the
 * default 60 degree field of view and 12 pixels at 90. Pixel positions in the tests follow from
 * these scales.
 */
#include <filesystem>

#include "RenderFixture.h"
#include "render/LineRenderer.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vec3;

class RenderSystemTest : public RenderFixture {};

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(RenderSystemTest, DrawsAMeshWhereTheCameraProjectsIt) {
  engine::Camera& cam = AddCamera({0, 0, -10});
  AddPrimitive(PrimitiveType::Box, {2, 0, 0}, Color::Red());
  Draw();
  Vec3 s = cam.WorldToScreenPoint({2, 0, 0});
  EXPECT_TRUE(Near(Pixel(int(s.x), int(s.y)), kRed));
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));  // the picture centre is empty
  // The front face is nearer than the centre and so looks larger: its right edge at x = 2.5 falls
  // near pixel 134.7. The probe at 2.6 plus two pixels reads column 138, just outside.
  Vec3 edge = cam.WorldToScreenPoint({2.6f, 0, -0.5f});
  EXPECT_TRUE(Near(Pixel(int(edge.x) + 2, int(s.y)), kBlack));
}

TEST_F(RenderSystemTest, NearerGeometryCoversFartherWhateverTheOrderAdded) {
  AddCamera({0, 0, -10});
  for (bool nearFirst : {true, false}) {
    engine::World::Current();
    std::vector<engine::GameObject*> made;
    auto add = [&](float z, Color c) {
      made.push_back(&AddPrimitive(PrimitiveType::Quad, {0, 0, z}, c, 3).gameObject());
    };
    if (nearFirst) {
      add(0, Color::Red());
      add(5, Color::Blue());
    } else {
      add(5, Color::Blue());
      add(0, Color::Red());
    }
    Draw();
    EXPECT_TRUE(Near(Pixel(80, 120), kRed)) << "near first: " << nearFirst;
    // Both quads go, and a frame runs, before the second turn, so that turn sees nothing but its
    // own pair.
    for (auto* o : made) world.Destroy(*o);
    Draw();
  }
}

TEST_F(RenderSystemTest, MeshSetFromCodeIsDrawnAsEdited) {
  engine::Camera& cam = AddCamera({0, 0, -10}, 90);
  auto& cone = world.CreateObject("Cone");
  auto* filter = cone.AddComponent<engine::MeshFilter>();
  auto* r = cone.AddComponent<engine::MeshRenderer>();
  r->material().lit = false;
  // The second shape mirrors x but keeps the same indices, which reverses its winding. With
  // culling on, one of the two shapes would vanish.
  r->material().doubleSided = true;
  r->material().color = Color::Red();
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
  engine::Mesh& m = filter->mesh();
  m.SetVertices({{0, 0, 0}, {4, 1, 0}, {4, -1, 0}});
  m.SetTriangles({0, 1, 2});
  Draw();
  Vec3 inside = cam.WorldToScreenPoint({3, 0, 0});
  EXPECT_TRUE(Near(Pixel(int(inside.x), int(inside.y)), kRed));
  // Ten pixels left of the tip, which sits at the picture centre.
  EXPECT_TRUE(Near(Pixel(70, 120), kBlack));
  // Swept to the other side next frame.
  m.SetVertices({{0, 0, 0}, {-4, 1, 0}, {-4, -1, 0}});
  Draw();
  EXPECT_TRUE(Near(Pixel(int(inside.x), int(inside.y)), kBlack));
  Vec3 left = cam.WorldToScreenPoint({-3, 0, 0});
  EXPECT_TRUE(Near(Pixel(int(left.x), int(left.y)), kRed));
}

TEST_F(RenderSystemTest, AMaterialBeyondTheSubmeshesIsDrawnOverTheLastOne) {
  engine::Camera& cam = AddCamera({0, 0, -10});
  engine::MeshRenderer& r = AddPrimitive(PrimitiveType::Box, {0, 0, 0}, Color::Red(), 2);
  auto overlay = std::make_shared<engine::Material>();
  overlay->color = Color(0, 0, 1, 0.5f);
  overlay->lit = false;
  // Slot 0 has to exist so that the overlay lands in slot 1, one past the box's single submesh.
  // Half of red plus half of blue gives about 128 in both channels.
  r.sharedMaterials.resize(1);
  r.sharedMaterials.push_back(overlay);
  Draw();
  Vec3 s = cam.WorldToScreenPoint({0, 0, 0});
  const Rgba mixed = Pixel(int(s.x), int(s.y));
  EXPECT_NEAR(mixed.r, 128, 8) << "the red below shows through the half-clear blue";
  EXPECT_NEAR(mixed.b, 128, 8);
}

TEST_F(RenderSystemTest, SortingOrderBeatsDepth) {
  AddCamera({0, 0, -10});
  AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 3);
  // Farther away but twice as large, so it covers the centre as well; order 1 draws it after the
  // red quad.
  AddPrimitive(PrimitiveType::Quad, {0, 0, 5}, Color::Blue(), 6).sortingOrder = 1;
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlue));
}

TEST_F(RenderSystemTest, BackFacesAreSkippedUnlessDoubleSided) {
  AddCamera({0, 0, -10});
  engine::MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 3);
  // The quad's front faces -z, towards the camera, so half a turn about y shows its back.
  quad.transform().SetRotation(engine::Quat::Euler(0, 180, 0));
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
  quad.material().doubleSided = true;
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kRed));
  // A mirrored object keeps its front faces.
  quad.material().doubleSided = false;
  quad.transform().SetRotation({});
  // A negative scale reverses the winding on screen although the quad still faces the camera.
  // Culling has to allow for that, or the mirrored quad would disappear.
  quad.transform().SetLocalScale({-3, 3, 3});
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kRed));
}

TEST_F(RenderSystemTest, GeometryCrossingTheNearPlaneIsClipped) {
  engine::Camera& cam = AddCamera({0, 0, -1});
  cam.nearClipPlane = 0.5f;
  // A long floor strip running from behind the camera to far ahead, seen from above.
  AddPrimitive(PrimitiveType::Box, {0, -1, 5}, Color::Red(), 1)
      .transform()
      .SetLocalScale({1, 0.2f, 20});
  // The strip spans z = -5 to 15 with the camera at z = -1, so some corners lie behind it and have
  // no usable projection. They must be cut at the near plane before the divide by depth. Pixel row
  // 5 looks down at the floor, row 200 above the horizon.
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 5), kRed));
  EXPECT_TRUE(Near(Pixel(80, 200), kBlack));
}

TEST_F(RenderSystemTest, HugeFacesReachingFarOffScreenStillFillIt) {
  AddCamera({0, 0, -1});
  // The corners lie 50000 units out at depth 1, more than ten million pixels from the centre, so
  // screen coordinates have to survive such values.
  AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 1e5f);
  Draw();
  for (auto [x, y] : {std::pair{0, 0}, {80, 120}, {159, 239}})
    EXPECT_TRUE(Near(Pixel(x, y), kRed)) << x << "," << y;
}

TEST_F(RenderSystemTest, LightShadesFacesByHowTheyFaceIt) {
  AddCamera({0, 0, -10});
  engine::MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::White(), 4);
  quad.material().lit = true;
  // Ambient and direct light add up: 0.2 from behind gives 51, and 0.2 + 0.5 at half intensity
  // gives 0.7 · 255, about 179. Full light reaches 1.2 and saturates.
  rs().ambientColor = {0.2f, 0.2f, 0.2f, 1};
  auto& sun = world.CreateObject("Sun");
  auto* light = sun.AddComponent<engine::Light>();
  // Shining straight into the quad's front (+z, away from the camera): full light.
  Draw();
  Rgba full = Pixel(80, 120);
  EXPECT_GT(full.r, 250);
  // Shining from behind it: ambient only.
  sun.transform().SetRotation(engine::Quat::Euler(0, 180, 0));
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), {51, 51, 51, 255}, 2));
  // Half intensity, head on.
  sun.transform().SetRotation({});
  light->intensity = 0.5f;
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), {179, 179, 179, 255}, 2));
  light->gameObject().SetActive(false);
  Draw();
  EXPECT_GT(Pixel(80, 120).r, 250);  // no light: unshaded
}

TEST_F(RenderSystemTest, GrayFactorFadesTheDrawnColour) {
  AddCamera({0, 0, -10});
  engine::MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 4);
  quad.material().SetFloat("_GrayFactor", 1);
  Draw();
  Rgba p = Pixel(80, 120);
  EXPECT_TRUE(Near(p, {76, 76, 76, 255}, 2));  // luma of pure red
  // Half-way between red and its luma of 76: (255 + 76) / 2 is about 166 for red, and 76 / 2 = 38
  // for the other two channels.
  quad.material().SetFloat("_GrayFactor", 0.5f);
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), {166, 38, 38, 255}, 2));
}

TEST_F(RenderSystemTest, CullingMaskAndInactiveObjectsHideRenderers) {
  engine::Camera& cam = AddCamera({0, 0, -10});
  engine::MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 4);
  quad.gameObject().SetLayer(5);
  // Clears bit 5 and keeps the other layers; -1 below sets every bit again. isVisible() follows
  // the result of the last draw, so it is read after Draw.
  cam.cullingMask = ~(1 << 5);
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
  EXPECT_FALSE(quad.isVisible());
  cam.cullingMask = -1;
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kRed));
  EXPECT_TRUE(quad.isVisible());
  quad.SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
  quad.SetEnabled(true);
  quad.gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndClearWithTheirColour) {
  engine::Camera& back = AddCamera({0, 0, -10});
  back.backgroundColor = Color::Blue();
  back.depth = 0;
  engine::Camera& front = AddCamera({0, 0, -10});
  // With no clear, the front camera leaves the blue of the back camera in the corner. Once it
  // clears to green the corner turns green, which shows that it draws second.
  front.clearFlags = engine::CameraClearFlags::Nothing;
  front.depth = 1;
  front.cullingMask = 1 << 3;
  AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 2).gameObject().SetLayer(3);
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kRed));
  EXPECT_TRUE(Near(Pixel(5, 5), kBlue));
  front.clearFlags = engine::CameraClearFlags::SolidColor;
  front.backgroundColor = Color::Green();
  Draw();
  EXPECT_TRUE(Near(Pixel(5, 5), {0, 255, 0, 255}));
}

TEST_F(RenderSystemTest, CameraWithATargetDrawsIntoItsTextureOnly) {
  engine::Camera& screen = AddCamera({0, 0, -10});
  engine::Camera& pip = AddCamera({0, 0, -10});
  pip.isMain = false;
  pip.backgroundColor = Color::Blue();
  auto target = std::make_shared<engine::RenderTexture>(32, 32);
  pip.targetTexture = target;
  Draw();
  EXPECT_TRUE(Near(Pixel(5, 5), kBlack));
  // Show the picture through an overlay, as the UI does.
  rs().AddOverlay(0, [&](SDL_Renderer& r, int, int) {
    // SDL counts rows from the top, so this rectangle is the bottom-left corner: x and y from 0 to
    // 31 in the terms of Pixel(). Column 40 lies outside it.
    SDL_Rect dst{0, kH - 32, 32, 32};
    SDL_RenderCopy(&r, target->For(&r), nullptr, &dst);
  });
  Draw();
  EXPECT_TRUE(Near(Pixel(5, 5), kBlue));
  EXPECT_TRUE(Near(Pixel(40, 5), kBlack));
  (void)screen;
}

TEST_F(RenderSystemTest, RenderTextureFormatsAreListedWithSupport) {
  const auto& formats = engine::RenderTexture::Formats();
  ASSERT_FALSE(formats.empty());
  EXPECT_TRUE(engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::ARGB32));
  EXPECT_TRUE(engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::RGB565));
  EXPECT_FALSE(engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::ARGBHalf));
  EXPECT_FALSE(engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::Depth));
  // Every format said to be supported really can be drawn into.
  for (const auto& f : formats) {
    if (!f.supported) continue;
    engine::RenderTexture t(8, 8, f.format);
    EXPECT_EQ(t.format(), f.format) << f.name;
    SDL_Texture* tex = t.For(rs().renderer());
    ASSERT_NE(tex, nullptr) << f.name;
    EXPECT_EQ(SDL_SetRenderTarget(rs().renderer(), tex), 0) << f.name << ": " << SDL_GetError();
    // Returns to the default target before t goes out of scope at the end of the turn.
    SDL_SetRenderTarget(rs().renderer(), nullptr);
  }
}

TEST_F(RenderSystemTest, OverlaysDrawAfterTheSceneInOrder) {
  AddCamera({0, 0, -10});
  AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::Red(), 10);
  std::vector<int> calls;
  auto fill = [&](int tag, SDL_Color c) {
    // The tag and colour are captured by value because they are parameters of fill and end when it
    // returns. The list is captured by reference, so it must outlive each Draw.
    return [&calls, tag, c](SDL_Renderer& r, int w, int h) {
      calls.push_back(tag);
      SDL_SetRenderDrawColor(&r, c.r, c.g, c.b, c.a);
      SDL_Rect all{0, 0, w, h / 2};
      SDL_RenderFillRect(&r, &all);
    };
  };
  int green = rs().AddOverlay(5, fill(5, {0, 255, 0, 255}));
  // Added second but called first: the order number decides, not the order of adding.
  rs().AddOverlay(-1, fill(-1, {0, 0, 255, 255}));
  Draw();
  EXPECT_EQ(calls, (std::vector<int>{-1, 5}));
  EXPECT_TRUE(Near(Pixel(80, 200), {0, 255, 0, 255}));  // top half: the later overlay
  EXPECT_TRUE(Near(Pixel(80, 40), kRed));
  rs().RemoveOverlay(green);
  calls.clear();
  Draw();
  EXPECT_EQ(calls, (std::vector<int>{-1}));
  EXPECT_TRUE(Near(Pixel(80, 200), kBlue));
}

TEST_F(RenderSystemTest, DisabledSystemDrawsNothingAndSaveNeedsAFrame) {
  AddCamera({0, 0, -10});
  std::string error;
  // Nothing has been drawn yet, so there is no picture to save and the message has to say so.
  EXPECT_FALSE(rs().SaveFrame("/tmp/never.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos);
  rs().SetEnabled(false);
  Draw();
  EXPECT_EQ(rs().framesDrawn(), 0);
  rs().SetEnabled(true);
  Draw();
  EXPECT_EQ(rs().framesDrawn(), 1);
  EXPECT_FALSE(rs().SaveFrame("/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST_F(RenderSystemTest, SoftwareTargetRejectsBadSizes) {
  std::string error;
  EXPECT_FALSE(rs().CreateSoftwareTarget(0, 100, error));
  EXPECT_NE(error.find("0x100"), std::string::npos);
  // The width is fine here; the height alone must be enough to refuse the target.
  EXPECT_FALSE(rs().CreateSoftwareTarget(100, 100000, error));
}

TEST_F(RenderSystemTest, LineRendererDrawsARibbonOfItsWidth) {
  engine::Camera& cam = AddCamera({0, 0, -10}, 90);
  auto& o = world.CreateObject("Line");
  auto* line = o.AddComponent<engine::LineRenderer>();
  line->positions = {{-3, 0, 0}, {3, 0, 0}};
  line->startWidth = line->endWidth = 1;  // 12 px at depth 10
  line->startColor = line->endColor = Color::Red();
  Draw();
  EXPECT_TRUE(Near(Pixel(80, 120), kRed));
  // The ribbon reaches 6 pixels to each side of row 120, so row 125 is inside and row 128 outside.
  EXPECT_TRUE(Near(Pixel(80, 125), kRed));
  EXPECT_TRUE(Near(Pixel(80, 128), kBlack));
  // Local space follows the object.
  line->useWorldSpace = false;
  // The same positions now count from the object, which lifts the line by 5 · 12 = 60 pixels to
  // row 180.
  o.transform().SetPosition({0, 5, 0});
  Draw();
  Vec3 s = cam.WorldToScreenPoint({0, 5, 0});
  EXPECT_TRUE(Near(Pixel(80, int(s.y)), kRed));
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
}

TEST_F(RenderSystemTest, LineCornersAreJoinedWithoutGaps) {
  AddCamera({0, 0, -10}, 90);
  auto* line = world.CreateObject("Rope").AddComponent<engine::LineRenderer>();
  line->positions = {{-3, -3, 0}, {0, 0, 0}, {3, -3, 0}};  // a right-angled peak at (80, 120)
  line->startWidth = line->endWidth = 1;                   // 6 px each side
  line->startColor = line->endColor = Color::Red();
  Draw();
  // Straight above the peak lies outside both segments' own rectangles; the mitre covers it.
  EXPECT_TRUE(Near(Pixel(80, 126), kRed));
  // At a right angle the joint reaches 6 · √2, about 8.5 pixels, above and below the peak. Row 126
  // is therefore covered, while row 110 lies under the inner corner at about 111.5.
  EXPECT_TRUE(Near(Pixel(80, 110), kBlack));
}

TEST_F(RenderSystemTest, DebugLinesShowOnlyWhileSwitchedOn) {
  AddCamera({0, 0, -10}, 90);
  auto& dd = rs().debugDraw();
  int calls = 0;
  dd.AddProvider([&](engine::DebugDraw& d) {
    ++calls;
    d.AddLine({-5, 0, 0}, {5, 0, 0}, Color::Green());
  });
  // While switched off, a line is dropped at once and not kept for later, so switching on does not
  // bring it back.
  dd.AddLine({-5, 0, 0}, {5, 0, 0}, Color::Green());
  EXPECT_TRUE(dd.pending().empty());
  Draw();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Near(Pixel(80, 120), kBlack));
  dd.SetEnabled(true);
  Draw();
  // The provider runs once per drawn frame, and the lines it adds are used up by that frame.
  EXPECT_EQ(calls, 1);
  // The line runs along the pixel boundary at y = 120; either row may take it.
  EXPECT_TRUE(Near(Pixel(80, 120), {0, 255, 0, 255}) || Near(Pixel(80, 119), {0, 255, 0, 255}));
  EXPECT_TRUE(dd.pending().empty());
}

TEST_F(RenderSystemTest, TexturedQuadSamplesItsPicture) {
  AddCamera({0, 0, -10}, 90);
  // Left half red, right half blue (SDL's software triangles mis-sample 2-texel pictures).
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  // The pixels are treated as one array of 256: a row is 16 · 4 = 64 bytes with no padding, so i %
  // 16 is the column.
  for (int i = 0; i < 256; ++i)
    static_cast<Uint32*>(s->pixels)[i] = i % 16 < 8 ? 0xFFFF0000 : 0xFF0000FF;
  auto tex = std::make_shared<engine::Texture>(s, "two");
  engine::MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::White(), 8);
  quad.material().texture = tex;
  Draw();
  // The quad is 8 · 12 = 96 pixels wide, from column 32 to 128, with the seam at 80. Both probes
  // stay 20 pixels clear of it.
  EXPECT_TRUE(Near(Pixel(60, 120), kRed, 40));
  EXPECT_TRUE(Near(Pixel(100, 120), kBlue, 40));
}

}  // namespace
}  // namespace rendertest
