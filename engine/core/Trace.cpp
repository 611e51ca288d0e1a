#include "core/Trace.h"

namespace engine::Trace {

namespace {
Writer g_writer;
}

void SetWriter(Writer writer) { g_writer = std::move(writer); }
bool Enabled() { return static_cast<bool>(g_writer); }
void Emit(std::string_view ev, const nlohmann::json& fields) {
  if (g_writer) g_writer(ev, fields);
}

}  // namespace engine::Trace
