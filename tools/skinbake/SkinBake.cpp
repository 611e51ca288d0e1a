// Bakes the skin pictures from the shop's preview models with the engine's software renderer:
// content/Img/IconSkin/Char_<id>.png (tile icon), Char_<id>_LOCKED.png (dark silhouette with a
// lock) and content/Img/AvaShop/Player_<id>.png (the unlock screen's full figure), for every
// skin id of both catalogues in Config/GameConfig.
//
//   skinbake [--content DIR] [--out DIR] [--dances DIR] [--check]
// --out defaults to the content folder; --dances also writes a contact sheet of every dance of
// skin 1 (five frames each) to look at; --check writes nothing and fails when a committed
// picture differs from what this would bake.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderSystem.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace fs = std::filesystem;

namespace {

// Renders are made this many times larger and averaged down, for smooth edges.
constexpr int kSupersample = 3;
// Nothing in the models has this exact colour, so it reads back as the empty background.
constexpr Uint8 kKeyR = 255, kKeyG = 0, kKeyB = 255;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // row 0 at the top
  Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
};

struct Framing {
  float centreY;     // world height the picture is centred on
  float halfHeight;  // world units from the centre to the top edge
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "skinbake: %s\n", message.c_str());
  return false;
}

// One picture of `model` as the camera frames it, keyed to transparency and averaged down.
Picture Render(engine::World& world, engine::Camera& camera, int w, int h, const Framing& f) {
  std::string error;
  engine::RenderSystem& rs = engine::RenderSystem::Of(world);
  if (!rs.CreateSoftwareTarget(w * kSupersample, h * kSupersample, error)) {
    Fail(error);
    return {};
  }
  const float fov = 30;
  camera.fieldOfView = fov;
  const float distance = f.halfHeight / std::tan(fov * 0.5f * 3.14159265f / 180);
  camera.transform().SetPosition({0, f.centreY, -distance});
  world.Frame(1.0 / 60);
  rs.DrawFrame();

  SDL_Surface* s = rs.softwareSurface();
  Picture out{w, h, std::vector<Rgba>(size_t(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba sum;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          int px = x * kSupersample + sx, py = y * kSupersample + sy;
          Uint32 v = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
          Uint8 r, g, b, a;
          SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
          if (r == kKeyR && g == kKeyG && b == kKeyB) continue;
          sum.r += r / 255.f;
          sum.g += g / 255.f;
          sum.b += b / 255.f;
          sum.a += 1;
        }
      Rgba& o = out.at(x, y);
      if (sum.a > 0)
        o = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kSupersample * kSupersample)};
    }
  return out;
}

// Signed distance to a rounded box centred at (cx, cy).
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

void Over(Rgba& d, Rgba s, float coverage) {
  float a = s.a * std::clamp(coverage, 0.f, 1.f);
  float oa = a + d.a * (1 - a);
  if (oa <= 0) return;
  d.r = (s.r * a + d.r * d.a * (1 - a)) / oa;
  d.g = (s.g * a + d.g * d.a * (1 - a)) / oa;
  d.b = (s.b * a + d.b * d.a * (1 - a)) / oa;
  d.a = oa;
}

// The figure in one dark tone, with a padlock over its chest.
Picture Locked(const Picture& figure) {
  Picture p = figure;
  for (Rgba& c : p.px)
    if (c.a > 0) c = {0.075f, 0.094f, 0.14f, c.a};
  const float u = p.w / 160.f;
  const float cx = p.w * 0.5f, cy = p.h * 0.56f;
  const Rgba metal{0.68f, 0.72f, 0.78f, 1}, hole{0.075f, 0.094f, 0.14f, 1};
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      // Shackle: a ring's upper half standing on the body.
      float ring = std::abs(std::hypot(fx - cx, fy - (cy - 12 * u)) - 15 * u) - 4.5f * u;
      if (fy < cy - 4 * u) Over(p.at(x, y), metal, 0.5f - ring);
      float body = RoundBox(fx, fy, cx, cy + 10 * u, 24 * u, 19 * u, 6 * u);
      Over(p.at(x, y), metal, 0.5f - body);
      float keyTop = std::hypot(fx - cx, fy - (cy + 6 * u)) - 5.5f * u;
      float keyStem = RoundBox(fx, fy, cx, cy + 14 * u, 2.5f * u, 8 * u, 1.5f * u);
      Over(p.at(x, y), hole, 0.5f - std::min(keyTop, keyStem));
    }
  return p;
}

// One channel may differ by this much (out of 255) between a bake and the committed picture.
constexpr int kCheckTolerance = 2;

// True when `file` holds `p` (within the tolerance); says what differs otherwise.
bool Matches(const Picture& p, const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return Fail(file.string() + " is missing; rerun bake_skins");
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return Fail(SDL_GetError());
  bool same = s->w == p.w && s->h == p.h;
  for (int y = 0; same && y < p.h; ++y)
    for (int x = 0; same && x < p.w; ++x) {
      const Rgba& c = p.px[size_t(y) * p.w + x];
      const Uint8* o = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const float want[4] = {c.r, c.g, c.b, c.a};
      for (int k = 0; k < 4; ++k) {
        const int v = int(std::lround(std::clamp(want[k], 0.f, 1.f) * 255));
        // A fully transparent pixel's colour is not seen.
        if (k < 3 && o[3] == 0 && v == 0) continue;
        if (std::abs(v - int(o[k])) > kCheckTolerance) same = false;
      }
    }
  SDL_FreeSurface(s);
  return same || Fail(file.string() + " differs from what the models bake; rerun bake_skins");
}

bool Save(const Picture& p, const fs::path& file) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return Fail(SDL_GetError());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const Rgba& c = p.px[size_t(y) * p.w + x];
      auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      Uint8* o = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      o[0] = b(c.r);
      o[1] = b(c.g);
      o[2] = b(c.b);
      o[3] = b(c.a);
    }
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok || Fail("cannot write " + file.string() + ": " + IMG_GetError());
}

std::vector<int> SkinIds(const fs::path& content) {
  std::ifstream in(content / "Config/GameConfig.json");
  nlohmann::json j = nlohmann::json::parse(in);
  std::vector<int> ids;
  for (const char* list : {"skinDataMain", "skinDataXmas"})
    for (const auto& s : j.at(list)) ids.push_back(s.at("skinID").get<int>());
  return ids;
}

struct Stage {
  engine::World world;
  engine::Camera* camera = nullptr;

  Stage() {
    auto& cam = world.CreateObject("Camera");
    camera = cam.AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->backgroundColor = {kKeyR / 255.f, kKeyG / 255.f, kKeyB / 255.f, 1};
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({35, -40, 0});
    sun.AddComponent<engine::Light>()->intensity = 0.8f;
  }

  // The model turned three-quarters towards the camera, posed by `state` at `time`.
  engine::GameObject* Pose(int id, const std::string& state, float time) {
    auto tpl = engine::Resources::LoadTemplate("Shop/Player_" + std::to_string(id));
    if (!tpl) return nullptr;
    engine::GameObject& m = world.Instantiate(*tpl);
    m.transform().SetEulerAngles({0, 205, 0});
    if (auto* anim = m.GetComponent<engine::Animator>()) anim->Play(state, -1, time);
    return &m;
  }
};

}  // namespace

int main(int argc, char** argv) {
  fs::path content = fs::path(VANTOR_SOURCE_DIR) / "content";
  fs::path out;
  fs::path dances;
  bool check = false;
  for (int i = 1; i < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--check") {
      check = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) return Fail("option '" + a + "' wants a value"), 2;
    if (a == "--content")
      content = argv[i + 1];
    else if (a == "--out")
      out = argv[i + 1];
    else if (a == "--dances")
      dances = argv[i + 1];
    else
      return Fail("unknown option '" + a + "'"), 2;
  }
  if (out.empty()) out = content;
  engine::Resources::SetRoots({content});

  Stage stage;
  const auto put = check ? Matches : Save;
  bool same = true;
  for (int id : SkinIds(content)) {
    engine::GameObject* m = stage.Pose(id, "Portrait", 0);
    if (!m) return Fail("no preview model Shop/Player_" + std::to_string(id)), 1;
    Picture icon = Render(stage.world, *stage.camera, 160, 160, {1.06f, 0.94f});
    Picture ava = Render(stage.world, *stage.camera, 320, 400, {0.92f, 1.1f});
    std::string n = std::to_string(id);
    if (icon.px.empty() || ava.px.empty()) return 1;
    // A check looks at every picture, so one run names all that are out of date.
    bool ok = put(icon, out / "Img/IconSkin" / ("Char_" + n + ".png"));
    ok = put(Locked(icon), out / "Img/IconSkin" / ("Char_" + n + "_LOCKED.png")) && ok;
    ok = put(ava, out / "Img/AvaShop" / ("Player_" + n + ".png")) && ok;
    if (!ok && !check) return 1;
    same = same && ok;
    stage.world.Destroy(*m);
    stage.world.Frame(1.0 / 60);
  }

  if (check) return same ? 0 : 1;
  if (!dances.empty()) {
    // Five frames across each dance's loop, one dance per row.
    const int cw = 120, ch = 150, frames = 5;
    Picture sheet{cw * frames, ch * 5,
                  std::vector<Rgba>(size_t(cw) * frames * ch * 5, {0.16f, 0.21f, 0.31f, 1})};
    for (int d = 1; d <= 5; ++d)
      for (int f = 0; f < frames; ++f) {
        engine::GameObject* m = stage.Pose(1, "Dance_0" + std::to_string(d), f / float(frames));
        Picture p = Render(stage.world, *stage.camera, cw, ch, {0.9f, 1.02f});
        for (int y = 0; y < ch; ++y)
          for (int x = 0; x < cw; ++x) {
            Rgba c = p.at(x, y);
            Over(sheet.at(f * cw + x, (d - 1) * ch + y), {c.r, c.g, c.b, 1}, c.a);
          }
        stage.world.Destroy(*m);
        stage.world.Frame(1.0 / 60);
      }
    if (!Save(sheet, dances / "dances.png")) return 1;
  }
  return 0;
}
