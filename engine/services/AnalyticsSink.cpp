#include "services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "services/ServiceConfig.h"

namespace engine {

namespace {

// The save folder keeps the newest events: past the cap the file becomes "<name>.1" (the one
// before it is dropped) and a fresh file starts, so the two never hold much more than twice
// the cap.
void RotateIfFull(const std::filesystem::path& file) {
  const int cap = ServiceConfig::Get().GetInt("analytics.max_bytes", AnalyticsSink::kDefaultMaxBytes);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || cap <= 0 || size < static_cast<std::uintmax_t>(cap)) return;
  std::filesystem::path old = file;
  old += ".1";
  std::filesystem::rename(file, old, ec);
  if (ec) {
    static bool reported = false;
    if (!reported) Log::Error("cannot rotate " + file.string() + ": " + ec.message());
    reported = true;
  }
}

}  // namespace

void AnalyticsSink::Record(std::string_view service, std::string_view name,
                           const nlohmann::json& params) {
  const nlohmann::json p = params.is_object() ? params : nlohmann::json::object();
  Trace::Emit("analytics", {{"service", service}, {"name", name}, {"params", p}});

  const std::filesystem::path dir = LaunchOptions::Get().saveDir;
  if (dir.empty()) return;
  const std::filesystem::path file =
      dir / ServiceConfig::Get().GetString("analytics.file", "analytics.jsonl");
  RotateIfFull(file);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  nlohmann::json line{
      {"time", Clock::UtcNow().ToIso8601()}, {"service", service}, {"name", name}, {"params", p}};
  out << line.dump() << '\n';
  if (!out) {
    // Once per run is enough to tell the user; the game goes on without the file.
    static bool reported = false;
    if (!reported) Log::Error("cannot append analytics events to " + file.string());
    reported = true;
  }
}

}  // namespace engine
