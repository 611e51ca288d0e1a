// Open TrueType fonts by name and pixel size. A name is looked up as content
// "Fonts/<name>.ttf" first, then among the system's DejaVu fonts.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class UiFonts {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";
  static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

  UiFonts();
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  // nullptr when the font is missing or unreadable (logged once per name).
  TTF_Font* Get(const std::string& name, int pixelSize);
  static std::optional<std::filesystem::path> Locate(const std::string& name);

 private:
  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::map<std::string, std::filesystem::path> paths_;
  std::set<std::string> reported_;
};

}  // namespace engine
