// Parses content text into JSON, bounded in nesting, with every fault a ContentError that
// names the file, the JSON pointer reached and the line and column.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
 public:
  // Throws ContentError naming `file`.
  static nlohmann::json Parse(std::string_view text, const std::string& file, int maxDepth);
  // "line L, column C" of a byte offset, which is what a designer can find in an editor.
  static std::string Where(std::string_view text, size_t byte);
};

}  // namespace engine
