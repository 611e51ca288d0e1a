// The trigger volume of the hero's sound wave: a guard it touches shows its doubt icon.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Stealth {

class SoundWaveCollider : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SoundWaveCollider>&) {}

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor::Stealth
