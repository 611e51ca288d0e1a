/*
 * Keeps an offscreen picture's size and format, and makes its SDL texture lazily for whichever
 * renderer asks. One texture is held at a time, so asking with another renderer replaces it. A set
 * of living instances lets ForgetRenderer reach each one before a renderer is destroyed. Loading
 * from JSON checks the fields and format before building the object.
 */
#include "render/RenderTexture.h"

#include <algorithm>
#include <unordered_set>

#include "core/Log.h"

namespace engine {

namespace {

// Formats() reads UNKNOWN as "not supported", so giving a format a layout here is what enables it.
Uint32 SdlFormat(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::ARGB32:
      return SDL_PIXELFORMAT_ARGB8888;
    case RenderTextureFormat::RGB565:
      return SDL_PIXELFORMAT_RGB565;
    case RenderTextureFormat::ARGB4444:
      return SDL_PIXELFORMAT_ARGB4444;
    case RenderTextureFormat::ARGB1555:
      return SDL_PIXELFORMAT_ARGB1555;
    case RenderTextureFormat::R8:
      return SDL_PIXELFORMAT_RGB332;
    default:
      return SDL_PIXELFORMAT_UNKNOWN;
  }
}

std::unordered_set<const RenderTexture*>& Live() {
  // Never freed: cached textures are destroyed during static teardown.
  static auto* live = new std::unordered_set<const RenderTexture*>;
  return *live;
}

}  // namespace

const std::vector<RenderTextureFormatInfo>& RenderTexture::Formats() {
  static const std::vector<RenderTextureFormatInfo> formats = [] {
    std::vector<RenderTextureFormatInfo> out;
    for (auto& [f, n] : EnumNames<RenderTextureFormat>::values)
      out.push_back({f, n, SdlFormat(f) != SDL_PIXELFORMAT_UNKNOWN});
    return out;
  }();
  return formats;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
  for (auto& info : Formats())
    if (info.format == format) return info.supported;
  return false;
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  if (!SupportsFormat(format_)) {
    Log::Warning("RenderTexture: unsupported format, using ARGB32");
    format_ = RenderTextureFormat::ARGB32;
  }
  // Registered by address, which stays valid because the class can't be copied; the destructor
  // takes it out again.
  Live().insert(this);
}

RenderTexture::~RenderTexture() {
  Live().erase(this);
  if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* RenderTexture::For(SDL_Renderer* renderer) const {
  if (!renderer) return nullptr;
  if (createdOn_ != renderer) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer, SdlFormat(format_), SDL_TEXTUREACCESS_TARGET, width_, height_);
    // Recorded even when creation failed, so later calls return null at once instead of retrying
    // and logging every frame.
    createdOn_ = renderer;
    if (!texture_)
      Log::Warning(std::string("RenderTexture: cannot draw into a texture: ") + SDL_GetError());
    else
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  return texture_;
}

// Clearing createdOn_ as well makes the next For() create a new texture, even if a later renderer
// happens to get the same address.
void RenderTexture::ForgetRenderer(SDL_Renderer* renderer) {
  for (const RenderTexture* t : Live())
    if (t->createdOn_ == renderer) {
      if (t->texture_) SDL_DestroyTexture(t->texture_);
      t->texture_ = nullptr;
      t->createdOn_ = nullptr;
    }
}

std::shared_ptr<const RenderTexture> RenderTexture::LoadResource(const ResourceFile& file) {
  nlohmann::json j = Resources::ParseJsonFile(file.file);
  LoadContext ctx;
  ctx.file = file.file.string();
  if (!j.is_object()) ctx.Fail("a render texture is an object with \"width\" and \"height\"");
  // Starting at 0 makes a missing width or height fall under the range check below.
  int w = 0, h = 0;
  RenderTextureFormat f = RenderTextureFormat::ARGB32;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Ties an error to the key being read, for as long as this iteration lasts.
    PointerScope at(ctx, it.key());
    if (it.key() == "width")
      FieldCodec<int>::Load(*it, w, ctx);
    else if (it.key() == "height")
      FieldCodec<int>::Load(*it, h, ctx);
    else if (it.key() == "format")
      FieldCodec<RenderTextureFormat>::Load(*it, f, ctx);
    else
      ctx.Fail("unknown render texture field");
  }
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
    ctx.Fail("width and height must be between 1 and 4096");
  if (!SupportsFormat(f)) {
    PointerScope at(ctx, "format");
    ctx.Fail("format is not supported for drawing (see the supported list)");
  }
  auto t = std::make_shared<RenderTexture>(w, h, f);
  t->name = file.path;
  return t;
}

}  // namespace engine
