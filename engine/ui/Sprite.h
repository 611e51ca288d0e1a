// A UI picture loaded from a content PNG ("Img/..."), kept as pixels so any renderer can
// make its own texture of it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "scene/Resources.h"

struct SDL_Surface;

namespace engine {

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  static constexpr std::array kExtensions{".png"};
  // nullptr (logged with the file) when the PNG cannot be read.
  static std::shared_ptr<const Sprite> LoadResource(const ResourceFile& file);
  // Takes ownership of `surface` (any format; converted to RGBA).
  static std::shared_ptr<const Sprite> FromSurface(SDL_Surface* surface, std::string name);

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  int width() const;
  int height() const;
  SDL_Surface* surface() const { return surface_; }
  const std::string& name() const { return name_; }

 private:
  Sprite(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {}
  SDL_Surface* surface_;
  std::string name_;
};

}  // namespace engine
