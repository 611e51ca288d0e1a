/*
 * Compares the touching collider's tag with a small table and stores the kind of the first match.
 * A collider with none of the three tags changes nothing, so state keeps its last kind, or GROUND
 * before any match.
 */
#include "modes/tutorial/PointCheck.h"

#include <string>
#include <utility>

#include "core/Log.h"
#include "physics/Collider.h"

namespace Vantor {

void PointCheck::Describe(engine::TypeBuilder<PointCheck>& t) {
  t.Field("state", &PointCheck::state);
}

void PointCheck::OnTriggerBegin(engine::Collider& other) {
  using Controller::IDLE_STATE;
  static constexpr std::pair<const char*, IDLE_STATE> kSurfaces[] = {
      {"Ground", IDLE_STATE::GROUND}, {"Wall", IDLE_STATE::WALL}, {"Celing", IDLE_STATE::CELING}};
  for (const auto& [tag, kind] : kSurfaces) {
    if (!other.gameObject().CompareTag(tag)) continue;
    engine::Log::Info(tag);
    state = kind;
    return;
  }
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::PointCheck)
