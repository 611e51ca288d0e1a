// Content loaded by resource path ("Levels/Level 1") from the content roots, typed and
// cached. A path can never reach outside the roots; malformed files raise ContentError.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "scene/Object.h"

namespace engine {

class GameObject;

// What a typed loader gets: the file found and the resource path it was asked for.
struct ResourceFile {
  std::filesystem::path file;
  std::string path;
};

class Resources {
 public:
  static constexpr size_t kMaxFileBytes = 16u << 20;
  static constexpr int kMaxJsonDepth = 64;
  static constexpr size_t kMaxTemplateDepth = 16;

  // Content roots, searched in order (extra folders first, the game's content last). New
  // roots empty the cache; the same roots again keep it.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();

  // A resource path is relative, '/'-separated, with no empty, "." or ".." segment, no
  // backslash, colon or control character. On failure `error` says why.
  static bool IsSafePath(std::string_view path, std::string& error);
  // The first existing file for `path` plus one of `extensions` (e.g. ".json"), which also
  // stays inside its root after links are followed.
  static std::optional<ResourceFile> Locate(std::string_view path,
                                            std::initializer_list<std::string_view> extensions);

  // Reads and parses a JSON file, bounded in size and nesting; throws ContentError.
  static nlohmann::json ParseJsonFile(const std::filesystem::path& file);
  // Cached JSON resource; nullptr (logged) when there is none; throws when malformed.
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
  // The file a JSON resource loaded by LoadJson was read from ("" before it is loaded).
  static std::string JsonFile(std::string_view path);

  // A typed resource: T provides `static constexpr std::array kExtensions` and
  // `static std::shared_ptr<const T> LoadResource(const ResourceFile&)`.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path);

  // An object template (kept outside the scene); empty (logged) when there is none.
  static Handle<GameObject> LoadTemplate(std::string_view path);
  // Why building `path` now would recurse ("the template includes itself: 'A' → 'B' → 'A'",
  // or nesting beyond kMaxTemplateDepth); empty when it would not.
  static std::string TemplateCycle(std::string_view path);
  static bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions);

  static void ClearCache();
  // Drops what is cached for one path (every type), so its file is read again.
  static void Forget(std::string_view path);
  // Logs why nothing was found at `path` (an unsafe path, or no such file).
  static void LogMissing(std::string_view path);

 private:
  static std::shared_ptr<const void> Cached(std::type_index type, std::string_view path);
  static void Store(std::type_index type, std::string_view path, std::shared_ptr<const void> v);
  template <class T, size_t... I>
  static std::optional<ResourceFile> LocateWith(std::string_view path, std::index_sequence<I...>);
};

template <class T, size_t... I>
std::optional<ResourceFile> Resources::LocateWith(std::string_view path,
                                                  std::index_sequence<I...>) {
  return Locate(path, {std::string_view(T::kExtensions[I])...});
}

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
  if (auto hit = Cached(std::type_index(typeid(T)), path))
    return std::static_pointer_cast<const T>(hit);
  auto found = LocateWith<T>(path, std::make_index_sequence<T::kExtensions.size()>{});
  if (!found) {
    LogMissing(path);
    return nullptr;
  }
  std::shared_ptr<const T> loaded = T::LoadResource(*found);
  if (loaded) Store(std::type_index(typeid(T)), path, loaded);
  return loaded;
}

}  // namespace engine
