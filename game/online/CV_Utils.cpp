/*
 * Builds prefixed log lines, routes them by type, and converts between the flag forms that CV_Data
 * and NimbusManager store.
 */
#include "online/CV_Utils.h"

#include "core/Log.h"
#include "core/TextForm.h"

namespace CorvelSDK {

void CV_Utils::Log(std::string_view message, int logType) {
  std::string line(PREFIX);
  line += message;
  if (logType == LOG_INFO)
    engine::Log::Info(line);
  else if (logType == LOG_WARNING)
    engine::Log::Warning(line);
  else
    engine::Log::Error(line);
}

bool CV_Utils::IntToBool(int input) { return input == 1; }

int CV_Utils::BoolToInt(bool input) { return input ? 1 : 0; }

// Only the word itself counts: "TRUE" is true, while "1" and " true" are false.
bool CV_Utils::StringToBool(std::string_view input) {
  return engine::ToLowerInvariant(input) == "true";
}

}  // namespace CorvelSDK
