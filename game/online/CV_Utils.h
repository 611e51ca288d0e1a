// The services layer's logging (every line prefixed "====> Corvel SDK: ") and the int, bool
// and text conversions its stored flags use.
#pragma once

#include <string>
#include <string_view>

namespace CorvelSDK {

class CV_Utils {
 public:
  CV_Utils() = delete;

  static constexpr std::string_view PREFIX = "====> Corvel SDK: ";
  // Log types as the services layer numbers them.
  static constexpr int LOG_ERROR = 0;
  static constexpr int LOG_WARNING = 2;
  static constexpr int LOG_INFO = 3;

  // Type 3 is information, 2 a warning, anything else an error.
  static void Log(std::string_view message, int logType);
  // True exactly for 1.
  static bool IntToBool(int input);
  static int BoolToInt(bool input);
  // True when the input lower-cased is "true".
  static bool StringToBool(std::string_view input);
};

}  // namespace CorvelSDK
