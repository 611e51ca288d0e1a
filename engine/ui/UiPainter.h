// Draws UI pieces through an SDL_Renderer: coloured and textured quads and fans, and text
// runs. Takes UI pixels (origin bottom-left, y up, engine::Input's screen size) and maps
// them to the target. Keeps the textures it made for sprites and strings.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "math/Color.h"
#include "math/Vec.h"
#include "ui/UiRect.h"

namespace engine {

class Sprite;
class UiFonts;

class UiPainter {
 public:
  explicit UiPainter(UiFonts& fonts) : fonts_(fonts) {}
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Starts a pass onto `renderer` of `width`×`height` pixels for a UI screen of
  // `uiWidth`×`uiHeight` pixels. `freshTarget` says the renderer may be new even at a
  // known address, so textures made before are not used again.
  void Begin(SDL_Renderer& renderer, int width, int height, int uiWidth, int uiHeight,
             bool freshTarget = false);
  void End();

  // Clip to a UI rectangle, or none.
  void SetClip(const UiRect* clip);

  void FillRect(const UiRect& r, Color c);
  // `uv` is the part of the sprite, in 0..1 with v up.
  void DrawSprite(const Sprite* sprite, const UiRect& r, const UiRect& uv, Color tint);
  // A fan around `points[0]`; `uvs` match the points (v up). A null sprite fills plain.
  void DrawFan(const Sprite* sprite, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
               Color tint);
  // A texture of the current renderer (a camera's picture) stretched over `r`; `uv` as above.
  void DrawTexture(SDL_Texture* texture, const UiRect& r, const UiRect& uv, Color tint);
  // Text drawn with its top-left corner at `topLeft` (UI pixels).
  void DrawText(const std::string& font, int pixelSize, const std::string& text, Vec2 topLeft,
                Color c);

  UiFonts& fonts() { return fonts_; }
  // The renderer of the pass in progress, null outside Begin/End.
  SDL_Renderer* renderer() const { return renderer_; }
  int textTexturesCached() const { return static_cast<int>(texts_.size()); }

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> owner;
    SDL_Texture* texture = nullptr;
  };
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    // Kept with the texture: the headless picture draws text straight from these pixels.
    std::unique_ptr<SDL_Surface, FreeSurface> pixels;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* TextureOf(const Sprite* sprite);
  void FanWith(SDL_Texture* tex, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
               Color tint);
  SDL_FPoint ToTarget(Vec2 p) const;
  SDL_Color ToSdl(Color c) const;
  void ForgetRenderer();
  void EvictTexts();

  UiFonts& fonts_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Renderer* lastRenderer_ = nullptr;
  float sx_ = 1, sy_ = 1;
  int targetH_ = 0, uiH_ = 0;
  uint64_t pass_ = 0;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::unordered_map<std::string, TextTexture> texts_;
};

}  // namespace engine
