#include "sim/TraceWriter.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "scene/World.h"

namespace engine {

bool TraceWriter::Open(const std::string& target, const World& world, std::string& error) {
  if (target == "-") {
    out_ = stdout;
  } else {
    out_ = std::fopen(target.c_str(), "wb");
    if (!out_) {
      error = "cannot write the trace to '" + target + "': " + std::strerror(errno);
      return false;
    }
    ownsFile_ = true;
  }
  // A line at a time, so a run that crashes or is killed leaves every line up to its end.
  std::setvbuf(out_, nullptr, _IOLBF, 1 << 16);
  const World* w = &world;
  FILE* out = out_;
  Trace::SetWriter([w, out](std::string_view ev, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    // Microseconds are plenty and keep the numbers short.
    line["t"] = std::round(w->unscaledTimeAsDouble() * 1e6) / 1e6;
    line["frame"] = w->frameCount();
    line["ev"] = ev;
    if (fields.is_object())
      for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
  });
  return true;
}

void TraceWriter::Flush() {
  if (out_) std::fflush(out_);
}

TraceWriter::~TraceWriter() {
  if (!out_) return;
  Trace::SetWriter({});
  std::fflush(out_);
  if (ownsFile_) std::fclose(out_);
}

}  // namespace engine
