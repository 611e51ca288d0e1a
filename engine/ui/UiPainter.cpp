/*
 * Turns quads, fans and strings into triangles for the renderer given to Begin, which also sets
 * the scale from UI to target pixels. Shapes go through FanWith, text builds its own quad, and
 * both end in SoftwareRaster::Draw. Sprite textures are cached by sprite address, text textures by
 * font, size and string; both sets belong to one renderer and are forgotten when it changes.
 * Outside Begin and End renderer_ is null and drawing calls do nothing.
 */
#include "ui/UiPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "render/SoftwareRaster.h"
#include "ui/Sprite.h"
#include "ui/UiFonts.h"

namespace engine {

namespace {
// Text textures unused for this many passes are dropped (changing labels such as timers
// would otherwise pile up).
constexpr uint64_t kTextKeepPasses = 120;
}  // namespace

void UiPainter::Begin(SDL_Renderer& renderer, int width, int height, int uiWidth, int uiHeight,
                      bool freshTarget) {
  // Compared before lastRenderer_ is overwritten below, or a change of renderer would go
  // unnoticed.
  if (&renderer != lastRenderer_ || freshTarget) ForgetRenderer();
  renderer_ = lastRenderer_ = &renderer;
  uiWidth = std::max(uiWidth, 1);
  uiHeight = std::max(uiHeight, 1);
  // A target 1280 wide for a UI 640 wide gives a scale of 2; the sizes were raised to at least 1
  // to avoid dividing by zero.
  sx_ = float(width) / uiWidth;
  sy_ = float(height) / uiHeight;
  targetH_ = height;
  uiH_ = uiHeight;
  ++pass_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UiPainter::End() {
  if (!renderer_) return;
  // Clipping is renderer state and would otherwise carry over to whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
  EvictTexts();
  renderer_ = nullptr;
}

void UiPainter::ForgetRenderer() {
  // Textures of another renderer are not ours to free any more: that renderer owns them.
  sprites_.clear();
  // The text surfaces are still freed here, by their unique_ptr; only the textures are left alone.
  texts_.clear();
}

void UiPainter::EvictTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last drawn in pass 10 goes at the end of pass 131, as 121 is the first difference
    // above 120.
    if (pass_ - it->second.lastUsed > kTextKeepPasses) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Flips y: with a UI height of 600, y = 600 maps to the target's top row, 0.
SDL_FPoint UiPainter::ToTarget(Vec2 p) const { return {p.x * sx_, (uiH_ - p.y) * sy_}; }

SDL_Color UiPainter::ToSdl(Color c) const {
  // Clamped first, since a value above 1 would wrap in a Uint8; 0.5 becomes 128.
  auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void UiPainter::SetClip(const UiRect* clip) {
  if (!renderer_) return;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // After the flip the rectangle's upper edge, yMax, is the smaller target y, so it gives the
  // top-left corner.
  SDL_FPoint a = ToTarget({clip->x, clip->yMax()});
  SDL_FPoint b = ToTarget({clip->xMax(), clip->y});
  // Rounds outwards so partly covered pixels stay visible: edges at 10.3 and 20.2 give x 10 and
  // width 11.
  SDL_Rect r{int(std::floor(a.x)), int(std::floor(a.y)), 0, 0};
  r.w = std::max(0, int(std::ceil(b.x)) - r.x);
  r.h = std::max(0, int(std::ceil(b.y)) - r.y);
  // An empty clip rect would mean "no clipping" to SDL.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* UiPainter::TextureOf(const Sprite* sprite) {
  if (!sprite || !renderer_) return nullptr;
  auto it = sprites_.find(sprite);
  // The sprite this texture was made from is gone, so the entry is dropped and a new texture is
  // made below.
  if (it != sprites_.end() && it->second.owner.expired()) {
    SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
    it = sprites_.end();
  }
  if (it != sprites_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, sprite->surface());
  if (!t) {
    Log::Error("UI: cannot make a texture of '" + sprite->name() + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SoftwareRaster::SetPixels(t, sprite->surface());
  // The weak owner detects a sprite freed and another allocated at the same address.
  sprites_[sprite] = {sprite->weak_from_this(), t};
  return t;
}

void UiPainter::FillRect(const UiRect& r, Color c) {
  // The centre comes first, then the corners with the first one repeated to close the fan: six
  // points, four triangles.
  std::vector<Vec2> pts{r.center(),           {r.x, r.y},      {r.xMax(), r.y},
                        {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}};
  DrawFan(nullptr, pts, {}, c);
}

void UiPainter::DrawSprite(const Sprite* sprite, const UiRect& r, const UiRect& uv, Color tint) {
  std::vector<Vec2> pts{r.center(),           {r.x, r.y},      {r.xMax(), r.y},
                        {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}};
  std::vector<Vec2> uvs{uv.center(),       {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()},
                        {uv.x, uv.yMax()}, {uv.x, uv.y}};
  DrawFan(sprite, pts, uvs, tint);
}

void UiPainter::DrawFan(const Sprite* sprite, const std::vector<Vec2>& points,
                        const std::vector<Vec2>& uvs, Color tint) {
  // FanWith relies on at least three points, as its unsigned size minus 2 would wrap for fewer. If
  // the sprite's texture cannot be made, the fan is filled plain.
  if (!renderer_ || points.size() < 3 || tint.a <= 0) return;
  FanWith(TextureOf(sprite), points, uvs, tint);
}

void UiPainter::DrawTexture(SDL_Texture* texture, const UiRect& r, const UiRect& uv, Color tint) {
  if (!renderer_ || !texture || tint.a <= 0) return;
  std::vector<Vec2> pts{r.center(),           {r.x, r.y},      {r.xMax(), r.y},
                        {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}};
  std::vector<Vec2> uvs{uv.center(),       {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()},
                        {uv.x, uv.yMax()}, {uv.x, uv.y}};
  FanWith(texture, pts, uvs, tint);
}

void UiPainter::FanWith(SDL_Texture* tex, const std::vector<Vec2>& points,
                        const std::vector<Vec2>& uvs, Color tint) {
  SDL_Color col = ToSdl(tint);
  std::vector<SDL_Vertex> v(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    v[i].position = ToTarget(points[i]);
    v[i].color = col;
    // Texture rows run from the top while v runs up, hence 1 - v. Points without a uv keep (0, 0).
    if (tex && i < uvs.size()) v[i].tex_coord = {uvs[i].x, 1 - uvs[i].y};
  }
  std::vector<int> idx;
  idx.reserve((points.size() - 2) * 3);
  // Each triangle joins point 0 to two neighbours: six points give 0 1 2, 0 2 3, 0 3 4 and 0 4 5,
  // the 12 indices reserved.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    idx.push_back(0);
    idx.push_back(int(i));
    idx.push_back(int(i + 1));
  }
  SoftwareRaster::Draw(renderer_, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void UiPainter::DrawText(const std::string& font, int pixelSize, const std::string& text,
                         Vec2 topLeft, Color c) {
  if (!renderer_ || text.empty() || c.a <= 0) return;
  // The separator keeps font "A1" at size 2 apart from font "A" at size 12. Colour is not part of
  // the key.
  std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = fonts_.Get(font, pixelSize);
    if (!f) return;
    // Rendered white once; colour and alpha are applied per draw, so fades reuse it.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    TextTexture tt;
    tt.texture = SDL_CreateTextureFromSurface(renderer_, s);
    // Owned from here on, so the surface is also freed by the early return below. Moving the entry
    // into the map keeps its address.
    tt.pixels.reset(s);
    tt.w = s->w;
    tt.h = s->h;
    if (!tt.texture) return;
    SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
    SoftwareRaster::SetPixels(tt.texture, s);
    it = texts_.emplace(std::move(key), std::move(tt)).first;
  }
  // Marks the text as in use, which holds off EvictTexts.
  it->second.lastUsed = pass_;
  // Coloured by the corners (white pixels × colour), as sprites are.
  const SDL_Color col = ToSdl(c);
  const SDL_FPoint p = ToTarget(topLeft);
  // The text was rendered at its size in UI pixels, so it is stretched by the same scale as
  // positions. The quad grows downwards because target y does.
  const float w = it->second.w * sx_, h = it->second.h * sy_;
  const SDL_Vertex quad[4] = {{{p.x, p.y}, col, {0, 0}},
                              {{p.x + w, p.y}, col, {1, 0}},
                              {{p.x + w, p.y + h}, col, {1, 1}},
                              {{p.x, p.y + h}, col, {0, 1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SoftwareRaster::Draw(renderer_, it->second.texture, quad, 4, kQuad, 6);
}

}  // namespace engine
