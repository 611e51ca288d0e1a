/*
 * Forwards animation events from the model to the goblin: StartAttack fills his hand and ThrowBomb
 * empties it, so the clip must raise them in that order. Without a linked goblin the events do
 * nothing.
 */
#include "controller/boss/GolbinAnimationHelper.h"

#include "controller/boss/BossGolbin.h"

namespace Vantor::Controller {

void GolbinAnimationHelper::Describe(engine::TypeBuilder<GolbinAnimationHelper>& t) {
  t.Field("boss", &GolbinAnimationHelper::boss)
      .Method("StartAttack", &GolbinAnimationHelper::StartAttack)
      .Method("ThrowBomb", &GolbinAnimationHelper::ThrowBomb)
      .Method("EndAttack", &GolbinAnimationHelper::EndAttack);
}

void GolbinAnimationHelper::StartAttack() {
  if (BossGolbin* b = boss.Get()) b->StartAttack();
}

void GolbinAnimationHelper::ThrowBomb() {
  if (BossGolbin* b = boss.Get()) b->ThrowBomb();
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::GolbinAnimationHelper)
