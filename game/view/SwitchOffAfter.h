// Props switch themselves off a few seconds after they broke: a routine the prop starts on
// itself (so it stops with the prop), holding its object by handle.
#pragma once

#include "scene/GameObject.h"
#include "scene/Routine.h"

namespace Vantor::View {

inline engine::Routine SwitchOffAfter(engine::Handle<engine::GameObject> go, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (engine::GameObject* g = go.Get()) g->SetActive(false);
}

}  // namespace Vantor::View
