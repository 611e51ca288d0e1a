// A world with a small software target and helpers to place objects and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "scene/World.h"

namespace rendertest {

struct Rgba {
  // Channels run from 0 to 255 and are held as int, so tests can add and subtract them freely.
  int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 240;

  void SetUp() override {
    std::string error;
    // A fatal failure here makes the framework skip the test body, so tests can rely on a target.
    // A fixture that overrides SetUp has to call this one.
    ASSERT_TRUE(rs().CreateSoftwareTarget(kW, kH, error)) << error;
  }

  engine::RenderSystem& rs() { return engine::RenderSystem::Of(world); }

  // A camera at the origin looking along +z.
  engine::Camera& AddCamera(engine::Vec3 at = {0, 0, 0}, float fov = 60) {
    auto& o = world.CreateObject("Camera");
    o.transform().SetPosition(at);
    auto* c = o.AddComponent<engine::Camera>();
    c->isMain = true;
    c->fieldOfView = fov;
    c->backgroundColor = engine::Color::Black();
    return *c;
  }

  engine::MeshRenderer& AddPrimitive(engine::PrimitiveType type, engine::Vec3 at,
                                     engine::Color color, float scale = 1) {
    auto& o = world.CreateObject("Prim");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({scale, scale, scale});
    o.AddComponent<engine::MeshFilter>()->primitive = type;
    auto* r = o.AddComponent<engine::MeshRenderer>();
    // material() gives this renderer its own copy, so the colour does not spread to other objects.
    // Unlit, it reaches the screen unchanged by lights.
    r->material().color = color;
    r->material().lit = false;
    return *r;
  }

  void Draw() { world.Frame(1.0 / 60); }

  // Pixel at (x, y) with the origin bottom-left, y up.
  Rgba Pixel(int x, int y) {
    SDL_Surface* s = rs().softwareSurface();
    // Surface rows run downwards, so y = 0 reads row 239. The pitch is in bytes and is divided by
    // 4 to count 32-bit pixels. x must stay within 0..159 and y within 0..239.
    Uint32 v = static_cast<Uint32*>(s->pixels)[(kH - 1 - y) * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }

  engine::World world;
};

// Alpha is not compared.
inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 6) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << got.r << "," << got.g << "," << got.b << ") wanted (" << want.r << ","
         << want.g << "," << want.b << ")";
}

}  // namespace rendertest
