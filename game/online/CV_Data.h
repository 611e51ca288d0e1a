// Reads of the remote flags: the value the last fetch stored under the variable's name, or
// the asset's default before any fetch. A name with no definition (or no asset loaded yet)
// logs a warning and reads as 0, false or no text.
#pragma once

#include <optional>
#include <string>

namespace CorvelSDK {

class CV_Data {
 public:
  CV_Data() = delete;

  static int GetIntData(const std::string& key);
  // True exactly when the stored (or default) int is 1.
  static bool GetBoolData(const std::string& key);
  static std::optional<std::string> GetStringData(const std::string& key);
};

}  // namespace CorvelSDK
