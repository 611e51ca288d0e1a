/*
 * Starts a timer on each activation and, when it runs out, hands this transform to ControlPool;
 * without a pool nothing happens.
 */
#include "services/AutoDestroy.h"

#include "services/ControlPool.h"

namespace Vantor {

void AutoDestroy::Describe(engine::TypeBuilder<AutoDestroy>& t) {
  t.Field("time", &AutoDestroy::time);
}

void AutoDestroy::OnActivate() { StartRoutine(Release()); }

void AutoDestroy::OnDeactivate() { StopAllRoutines(); }

engine::Routine AutoDestroy::Release() {
  co_await engine::WaitSeconds(time);
  if (ControlPool* pool = ControlPool::Instance()) pool->Remove(transform());
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::AutoDestroy)
