// A picture from content ("Sprites/Name" → .png), kept as pixels and uploaded to each renderer
// that draws it.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "scene/Resources.h"

namespace engine {

class Texture {
 public:
  static constexpr std::array kExtensions{".png"};
  static std::shared_ptr<const Texture> LoadResource(const ResourceFile& file);
  // Takes ownership of `surface`.
  explicit Texture(SDL_Surface* surface, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  SDL_Surface* surface() const { return surface_; }
  // The texture for `renderer`, created on first use (and again after a renderer change).
  SDL_Texture* For(SDL_Renderer* renderer) const;
  // Call before destroying a renderer: forgets every texture uploaded to it.
  static void ForgetRenderer(SDL_Renderer* renderer);

 private:
  std::string name_;
  SDL_Surface* surface_ = nullptr;
  mutable SDL_Renderer* uploadedTo_ = nullptr;
  mutable SDL_Texture* texture_ = nullptr;
};

}  // namespace engine
