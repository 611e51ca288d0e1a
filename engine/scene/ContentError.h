// The error raised for malformed content: names the file, the JSON pointer and the fault.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string pointer, const std::string& what)
      : std::runtime_error(file + (pointer.empty() ? "" : ": " + pointer) + ": " + what),
        file_(std::move(file)),
        pointer_(std::move(pointer)) {}
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }

 private:
  std::string file_;
  std::string pointer_;
};

}  // namespace engine
