// Sits on the goblin's animated model and passes its attack clip's events to the goblin.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class BossGolbin;

class GolbinAnimationHelper : public engine::Component {
 public:
  engine::Handle<BossGolbin> boss;

  static void Describe(engine::TypeBuilder<GolbinAnimationHelper>& t);

  void StartAttack();
  void ThrowBomb();
  // The clip's end; the core's timer ends the attack.
  void EndAttack() {}
};

}  // namespace Vantor::Controller
