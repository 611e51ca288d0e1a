// The error raised for malformed content: names the file, the JSON pointer and the fault.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string pointer, const std::string& what)
      : std::runtime_error(Printable(file) + (pointer.empty() ? "" : ": " + Printable(pointer)) +
                           ": " + Printable(what)),
        file_(std::move(file)),
        pointer_(Printable(pointer)) {}
  const std::string& file() const { return file_; }
  // The JSON pointer as printed (control characters escaped).
  const std::string& pointer() const { return pointer_; }

  // Control characters written as \u00XX: a key with an escaped NUL would otherwise cut a
  // message short wherever it is printed as a C string.
  static std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u != 0x7f) {
        out += c;
        continue;
      }
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
    return out;
  }

 private:
  std::string file_;
  std::string pointer_;
};

}  // namespace engine
