// The save folder of a sim run that names none: made fresh under the system temp folder and
// removed when the run ends, also when it ends in a crash or a kill signal it can catch.
#pragma once

#include <filesystem>

namespace engine {

class ScratchSave {
 public:
  ScratchSave();
  ~ScratchSave();
  ScratchSave(const ScratchSave&) = delete;
  ScratchSave& operator=(const ScratchSave&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
