// An offscreen picture a camera can draw into (the picture-in-picture view), shown elsewhere
// by the UI. Content: "RenderTexture/Name" JSON; one cached instance per path, so the camera
// and the image that shows it share it.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "scene/FieldCodec.h"
#include "scene/Resources.h"

namespace engine {

enum class RenderTextureFormat {
  ARGB32,
  RGB565,
  ARGB4444,
  ARGB1555,
  R8,
  ARGBHalf,
  ARGBFloat,
  RFloat,
  RGHalf,
  Depth,
  Shadowmap
};

struct RenderTextureFormatInfo {
  RenderTextureFormat format;
  const char* name;
  bool supported;
};

template <>
struct EnumNames<RenderTextureFormat> {
  static constexpr std::pair<RenderTextureFormat, const char*> values[] = {
      {RenderTextureFormat::ARGB32, "ARGB32"},
      {RenderTextureFormat::RGB565, "RGB565"},
      {RenderTextureFormat::ARGB4444, "ARGB4444"},
      {RenderTextureFormat::ARGB1555, "ARGB1555"},
      {RenderTextureFormat::R8, "R8"},
      {RenderTextureFormat::ARGBHalf, "ARGBHalf"},
      {RenderTextureFormat::ARGBFloat, "ARGBFloat"},
      {RenderTextureFormat::RFloat, "RFloat"},
      {RenderTextureFormat::RGHalf, "RGHalf"},
      {RenderTextureFormat::Depth, "Depth"},
      {RenderTextureFormat::Shadowmap, "Shadowmap"}};
};

class RenderTexture {
 public:
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<const RenderTexture> LoadResource(const ResourceFile& file);

  // An unsupported format falls back to ARGB32 (logged).
  RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  RenderTextureFormat format() const { return format_; }

  // The drawable texture on `renderer`, created on first use; null if the renderer cannot
  // draw into textures.
  SDL_Texture* For(SDL_Renderer* renderer) const;
  // Every format with whether pictures of it can be drawn here (formats with an 8-bit or
  // packed SDL pixel layout; float, depth and shadow-map formats are not).
  static const std::vector<RenderTextureFormatInfo>& Formats();
  static bool SupportsFormat(RenderTextureFormat format);
  // Call before destroying a renderer.
  static void ForgetRenderer(SDL_Renderer* renderer);

 private:
  int width_, height_;
  RenderTextureFormat format_;
  mutable SDL_Renderer* createdOn_ = nullptr;
  mutable SDL_Texture* texture_ = nullptr;
};

}  // namespace engine
