/*
 * Keeps an image's pixels in memory and makes an SDL texture from them when a renderer first asks.
 * Each object holds one upload at a time, along with the renderer it belongs to. A set of all live
 * objects lets ForgetRenderer find the uploads tied to a renderer that is about to go.
 */
#include "render/Texture.h"

#include <SDL_image.h>

#include <unordered_set>

#include "render/SoftwareRaster.h"
#include "scene/ContentError.h"

namespace engine {

namespace {
std::unordered_set<const Texture*>& Live() {
  // Never freed: cached textures are destroyed during static teardown.
  static auto* live = new std::unordered_set<const Texture*>;
  return *live;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : name_(std::move(name)), surface_(surface) {
  Live().insert(this);
}

Texture::~Texture() {
  Live().erase(this);
  // The texture goes before the surface, because SetPixels left it pointing at those pixels.
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
  // The renderer frees its own textures when destroyed.
  for (const Texture* t : Live())
    if (t->uploadedTo_ == renderer) {
      // Needs the renderer still alive. The surface stays, so For can upload again to another
      // renderer.
      SDL_DestroyTexture(t->texture_);
      t->texture_ = nullptr;
      t->uploadedTo_ = nullptr;
    }
}

std::shared_ptr<const Texture> Texture::LoadResource(const ResourceFile& file) {
  SDL_Surface* s = IMG_Load(file.file.string().c_str());
  if (!s)
    throw ContentError(file.file.string(), "",
                       std::string("not a readable image: ") + IMG_GetError());
  return std::make_shared<Texture>(s, file.path);
}

SDL_Texture* Texture::For(SDL_Renderer* renderer) const {
  if (!renderer || !surface_) return nullptr;
  // Alternating between two renderers uploads again on every switch.
  if (uploadedTo_ != renderer) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    uploadedTo_ = renderer;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SoftwareRaster::SetPixels(texture_, surface_);
  }
  return texture_;
}

}  // namespace engine
