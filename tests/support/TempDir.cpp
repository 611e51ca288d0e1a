/*
 * Each object draws random numbers until one names a folder that did not exist, since
 * create_directories returns false for an existing one; destruction deletes the whole tree and
 * ignores errors.
 */
#include "support/TempDir.h"

#include <random>

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    auto p = std::filesystem::temp_directory_path() / ("vantor-test-" + std::to_string(rd()));
    if (std::filesystem::create_directories(p)) {
      path_ = p;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
  auto p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

}  // namespace testsupport
