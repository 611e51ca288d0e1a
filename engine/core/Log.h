// Engine log: one function per level, to stderr and to the trace.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Lower-case level name as it appears in the trace ("info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Messages below this level are not printed to stderr (they still reach the trace and the
// observer). The default is Warning.
void SetStderrLevel(LogLevel level);
LogLevel StderrLevel();
// Off: nothing is printed to stderr at any level (a tool replaying one room thousands of times
// shows its content's complaints once). On by default; SetStderrLevel leaves it alone.
void SetStderrEnabled(bool enabled);

// Extra observer for tests; pass an empty function to remove it.
void SetObserver(std::function<void(LogLevel, std::string_view)> observer);
}  // namespace Log

}  // namespace engine
