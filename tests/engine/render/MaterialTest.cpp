/*
 * Checks materials from two sides: how they and render textures load from JSON content, and how
 * renderers share or copy them. The loading tests write small files to a temporary directory,
 * point the content roots at it and expect either a shared object or a ContentError that names the
 * faulty file. The roots and the cache are static, so those tests clear the cache before loading
 * and again at the end. The renderer test needs a world and uses the render fixture, but it
 * compares materials and draws no frame.
 */
#include <filesystem>
#include <functional>

#include "RenderFixture.h"
#include "render/RenderTexture.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "support/TempDir.h"

namespace rendertest {
namespace {

using engine::Material;

TEST(MaterialTest, LoadsFromContentAndRejectsBadFields) {
  testsupport::TempDir dir;
  dir.Write("Material/Glass.json",
            R"({"color": "#FF000080", "lit": false, "floats": {"_GrayFactor": 0.25}})");
  // The misspelt key must be an error: if unknown keys were skipped, the file would load as a
  // plain material and hide the typo.
  dir.Write("Material/Typo.json", R"({"colour": "#FF0000"})");
  dir.Write("Material/BadFloat.json", R"({"floats": {"_GrayFactor": "lots"}})");
  engine::Resources::SetRoots({dir.path()});
  engine::Resources::ClearCache();
  auto glass = engine::Resources::Load<Material>("Material/Glass");
  ASSERT_TRUE(glass);
  EXPECT_EQ(glass->name, "Material/Glass");
  EXPECT_FALSE(glass->lit);
  // The last two hex digits are alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(glass->color.a, 128 / 255.0f, 1e-3);
  EXPECT_FLOAT_EQ(glass->GetFloat("_GrayFactor"), 0.25f);
  EXPECT_FLOAT_EQ(glass->GetFloat("_Missing", 7), 7);
  EXPECT_EQ(engine::Resources::Load<Material>("Material/Glass"), glass);  // cached, shared
  for (const char* bad : {"Material/Typo", "Material/BadFloat"}) {
    try {
      engine::Resources::Load<Material>(bad);
      // Reached when the load does not throw. The failure is not fatal, so the other bad file is
      // still tried.
      ADD_FAILURE() << bad;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(e.file().find(bad), std::string::npos);
      EXPECT_FALSE(e.pointer().empty()) << e.what();
    }
  }
  engine::Resources::ClearCache();
}

TEST(MaterialTest, BrokenTexturesAndRenderTexturesNameTheFault) {
  testsupport::TempDir dir;
  dir.Write("Sprites/Broken.png", "not a picture");
  dir.Write("Material/Broken.json", R"({"texture": "Sprites/Broken"})");
  dir.Write("Material/Missing.json", R"({"texture": "Sprites/Nowhere"})");
  dir.Write("RenderTexture/Half.json", R"({"width": 64, "height": 64, "format": "ARGBHalf"})");
  dir.Write("RenderTexture/Huge.json", R"({"width": 64, "height": 100000})");
  dir.Write("RenderTexture/Typo.json", R"({"width": 64, "hieght": 64})");
  dir.Write("RenderTexture/Good.json", R"({"width": 64, "height": 32, "format": "RGB565"})");
  engine::Resources::SetRoots({dir.path()});
  engine::Resources::ClearCache();
  // Each case gives a load that must throw, the file its message must name and words that must
  // also appear in it. A texture that cannot be decoded is reported against the picture itself,
  // while one that cannot be found is reported against the material that asks for it.
  struct Case {
    std::function<void()> load;
    const char* file;
    const char* words;
  } cases[] = {
      {[] { engine::Resources::Load<Material>("Material/Broken"); }, "Broken.png", "image"},
      {[] { engine::Resources::Load<Material>("Material/Missing"); }, "Missing.json",
       "Sprites/Nowhere"},
      {[] { engine::Resources::Load<engine::RenderTexture>("RenderTexture/Half"); }, "Half.json",
       "not supported"},
      {[] { engine::Resources::Load<engine::RenderTexture>("RenderTexture/Huge"); }, "Huge.json",
       "4096"},
      {[] { engine::Resources::Load<engine::RenderTexture>("RenderTexture/Typo"); }, "Typo.json",
       "unknown"},
  };
  for (const Case& c : cases) {
    try {
      c.load();
      ADD_FAILURE() << c.file;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  // A valid file loads under the same roots, which shows that the cases above fail for their own
  // faults and not for the setup.
  auto good = engine::Resources::Load<engine::RenderTexture>("RenderTexture/Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width(), 64);
  EXPECT_EQ(good->format(), engine::RenderTextureFormat::RGB565);
  engine::Resources::ClearCache();
}

TEST(MaterialTest, GrayFactorBlendsTowardsLuma) {
  Material m;
  m.color = {1, 0, 0, 0.5f};
  EXPECT_EQ(m.Shade(engine::Color::White()), engine::Color(1, 0, 0, 0.5f));
  // At 1 each colour channel becomes the luma, 0.299 for pure red, and alpha stays at 0.5.
  m.SetFloat("_GrayFactor", 1);
  engine::Color g = m.Shade(engine::Color::White());
  EXPECT_NEAR(g.r, 0.299f, 1e-5);
  EXPECT_NEAR(g.g, 0.299f, 1e-5);
  EXPECT_FLOAT_EQ(g.a, 0.5f);
  // Without the clamp red would come out as 1 + 3 · (0.299 - 1) = -1.103.
  m.SetFloat("_GrayFactor", 3);  // clamped
  EXPECT_NEAR(m.Shade(engine::Color::White()).r, 0.299f, 1e-5);
}

class RendererMaterialTest : public RenderFixture {};

TEST_F(RendererMaterialTest, MaterialCopiesBelongToOneRenderer) {
  auto shared = std::make_shared<Material>();
  shared->name = "Material/Shared";
  shared->color = engine::Color::Red();
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  auto* ra = a.AddComponent<engine::MeshRenderer>();
  auto* rb = b.AddComponent<engine::MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  // This has to come before the first call of material(), because that call gives the renderer its
  // own copy and DrawMaterial then returns the copy.
  EXPECT_EQ(&ra->DrawMaterial(0), shared.get());
  // Writing through material() changes the copy alone: b still draws red, the shared material
  // stays red, and sharedMaterial() goes on returning the original.
  ra->material().color = engine::Color::Blue();
  EXPECT_EQ(ra->material().name, "Material/Shared (Instance)");
  EXPECT_EQ(ra->DrawMaterial(0).color, engine::Color::Blue());
  EXPECT_EQ(rb->DrawMaterial(0).color, engine::Color::Red());
  EXPECT_EQ(shared->color, engine::Color::Red());
  EXPECT_EQ(ra->sharedMaterial(), shared.get());
  // Slots past the list reuse the last material.
  EXPECT_EQ(&rb->DrawMaterial(3), shared.get());
  // A new shared material replaces the copy.
  auto other = std::make_shared<Material>();
  ra->SetSharedMaterial(other);
  EXPECT_EQ(&ra->DrawMaterial(0), other.get());
  // A copy made elsewhere can be handed over.
  auto copy = std::make_shared<Material>(*shared);
  copy->color = engine::Color::Green();
  rb->SetMaterial(copy);
  EXPECT_EQ(&rb->DrawMaterial(0), copy.get());
  // The material handed over already counts as the renderer's own, so material() returns it and
  // makes no second copy.
  EXPECT_EQ(&rb->material(), copy.get());
  // No material at all draws white.
  auto* rc = world.CreateObject("C").AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(rc->DrawMaterial(0).color, engine::Color::White());
}

}  // namespace
}  // namespace rendertest
