/*
 * Accumulates unscaled frame time and emits the target's position once the interval is reached.
 */
#include "view/TestPositionTrace.h"

#include "core/Trace.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace Vantor::View {

void TestPositionTrace::OnTick() {
  sinceLast += world().unscaledDeltaTime();
  if (sinceLast < interval || !target || !engine::Trace::Enabled()) return;
  // Restarts from zero, dropping the overshoot: with 0.04 s frames and a 0.1 s interval, lines
  // come every 0.12 s.
  sinceLast = 0;
  const engine::Vec3 p = target->position();
  engine::Trace::Emit(
      "probe",
      {{"name", target->gameObject().name},
       {"pos",
        {engine::Trace::Number(p.x), engine::Trace::Number(p.y), engine::Trace::Number(p.z)}}});
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::TestPositionTrace)
