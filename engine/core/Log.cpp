/*
 * Sends each message to stderr, to the trace and to an optional observer. The level functions all
 * go through Write, and the stderr level and on/off switch affect stderr alone.
 */
#include "core/Log.h"

#include <cstdio>

#include "core/Trace.h"

namespace engine {

namespace {
// Info lines are for the trace and for whoever asks for them; a player's terminal gets the rest.
LogLevel g_stderrLevel = LogLevel::Warning;
bool g_stderrEnabled = true;
std::function<void(LogLevel, std::string_view)> g_observer;
}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace Log {

void Write(LogLevel level, std::string_view message) {
  // Relies on LogLevel being declared from least to most severe.
  if (g_stderrEnabled && level >= g_stderrLevel) {
    // A string_view need not end in a null, so the lengths are passed as precisions, which printf
    // takes as int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
  }
  // Tested first so that the fields are not built when tracing is off.
  if (Trace::Enabled()) {
    Trace::Emit("log", {{"level", LogLevelName(level)}, {"msg", message}});
  }
  // Calling an empty std::function would throw, hence the test.
  if (g_observer) g_observer(level, message);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
LogLevel StderrLevel() { return g_stderrLevel; }
void SetStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }
void SetObserver(std::function<void(LogLevel, std::string_view)> observer) {
  g_observer = std::move(observer);
}

}  // namespace Log
}  // namespace engine
