// The stealth rooms' boss. Only its presence is known so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/World.h"

namespace Vantor::Stealth {

// TODO: the stealth boss's behaviour arrives with the stealth mode; until then it only
// tells whether one is in the room.
class StealthBoss : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StealthBoss>&) {}

  // TODO: raises the alarm and flees once the stealth mode is built; nothing yet.
  void OnAlert() {}

  // The stealth boss of the room, or null when there is none.
  static StealthBoss* Instance() {
    return engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<StealthBoss>()
                                       : nullptr;
  }
};

}  // namespace Vantor::Stealth
