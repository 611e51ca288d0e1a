/*
 * Starts a routine when the component begins, which waits `seconds` on the real or the scaled
 * clock and then asks the world to load `scene`.
 */
#include "scene/SceneSwitch.h"

#include "scene/World.h"

namespace engine {

void SceneSwitch::Describe(TypeBuilder<SceneSwitch>& t) {
  t.Field("scene", &SceneSwitch::scene)
      .Field("seconds", &SceneSwitch::seconds)
      .Field("realTime", &SceneSwitch::realTime);
}

void SceneSwitch::OnBegin() { StartRoutine(Wait()); }

Routine SceneSwitch::Wait() {
  if (realTime)
    co_await WaitRealSeconds(seconds);
  else
    co_await WaitSeconds(seconds);
  world().LoadScene(scene);
}

}  // namespace engine

ENGINE_COMPONENT(engine::SceneSwitch)
