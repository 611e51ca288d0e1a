/*
 * Passes events to a single process-wide writer and does nothing while that is empty.
 */
#include "core/Trace.h"

#include <cmath>

#include "core/TextForm.h"

namespace engine::Trace {

namespace {
Writer g_writer;
}

void SetWriter(Writer writer) { g_writer = std::move(writer); }
bool Enabled() { return static_cast<bool>(g_writer); }
void Emit(std::string_view ev, const nlohmann::json& fields) {
  if (g_writer) g_writer(ev, fields);
}

nlohmann::json Number(float value) {
  // JSON has no NaN or infinity, so they become null.
  if (!std::isfinite(value)) return nullptr;
  return nlohmann::json::parse(FormatFloat(value));
}

}  // namespace engine::Trace
