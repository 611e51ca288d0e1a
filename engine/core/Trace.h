// The run's trace: one JSON object per event. The sim runner installs the writer, which adds
// the time and frame; without a writer events are dropped at the call site's cost of a branch.
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

namespace Trace {
using Writer = std::function<void(std::string_view ev, const nlohmann::json& fields)>;

// Installs (or, with an empty function, removes) the writer.
void SetWriter(Writer writer);
bool Enabled();
// Emits one event; `fields` must be a JSON object (or null for none).
void Emit(std::string_view ev, const nlohmann::json& fields = nullptr);
// A float as the JSON number with the shortest text that reads back the same float
// (0.1f is written 0.1, not 0.10000000149011612).
nlohmann::json Number(float value);
}  // namespace Trace

}  // namespace engine
