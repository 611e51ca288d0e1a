/*
 * Decodes an image file into an SDL surface and normalises it to RGBA32, which the sprite then
 * owns until its destructor frees it.
 */
#include "ui/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::LoadResource(const ResourceFile& file) {
  SDL_Surface* s = IMG_Load(file.file.string().c_str());
  if (!s) {
    Log::Error("Sprite: cannot read '" + file.file.string() + "': " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(s, file.path);
}

std::shared_ptr<const Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is released before the result is checked, so a failed conversion does not leak
    // it.
    SDL_FreeSurface(surface);
    if (!rgba) {
      Log::Error("Sprite: cannot convert '" + name + "': " + SDL_GetError());
      return nullptr;
    }
  }
  // The constructor is private, which rules out make_shared. It receives a non-null surface, and
  // width() and height() rely on that.
  return std::shared_ptr<const Sprite>(new Sprite(rgba, std::move(name)));
}

Sprite::~Sprite() { SDL_FreeSurface(surface_); }
int Sprite::width() const { return surface_->w; }
int Sprite::height() const { return surface_->h; }

}  // namespace engine
