/*
 * Opens fonts on first request and keeps each one per name and size until destruction, so callers
 * borrow the pointer and must not close it. File paths are cached by name alone, which lets a
 * second size skip the search.
 */
#include "ui/UiFonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "core/Log.h"
#include "scene/Resources.h"

namespace engine {

UiFonts::UiFonts() {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("UI: cannot start the font library: ") + TTF_GetError());
}

UiFonts::~UiFonts() {
  // Fonts have to be closed before the library shuts down; null entries are remembered failures.
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

std::optional<std::filesystem::path> UiFonts::Locate(const std::string& name) {
  std::string error;
  if (Resources::IsSafePath("Fonts/" + name, error))
    if (auto found = Resources::Locate("Fonts/" + name, {".ttf"})) return found->file;
  // A slash or ".." could lead out of the system folder, so such names are looked up only as
  // content.
  if (name.find('/') == std::string::npos && name.find("..") == std::string::npos) {
    std::filesystem::path p = std::filesystem::path(kSystemFolder) / (name + ".ttf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

TTF_Font* UiFonts::Get(const std::string& name, int pixelSize) {
  if (!ready_) return nullptr;
  // Clamped before the key is made, so sizes 0 and -5 share the entry of size 1.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_pair(name, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = nullptr;
  auto path = paths_.find(name);
  if (path == paths_.end()) {
    if (auto found = Locate(name)) path = paths_.emplace(name, *found).first;
  }
  if (path != paths_.end()) {
    font = TTF_OpenFont(path->second.string().c_str(), pixelSize);
    if (!font && reported_.insert(name).second)
      Log::Error("UI: cannot open font '" + path->second.string() + "': " + TTF_GetError());
  } else if (reported_.insert(name).second) {
    Log::Error("UI: font '" + name + "' not found (looked for content Fonts/" + name + ".ttf and " +
               kSystemFolder + "/" + name + ".ttf)");
  }
  // Failures are stored as null too, so a missing font is not searched for on every draw at this
  // size.
  open_[key] = font;
  return font;
}

}  // namespace engine
