/*
 * Copies the body's x onto this object at each physics tick, keeping its own y and z; without a
 * body nothing moves.
 */
#include "ui/ShadowShop.h"

ENGINE_COMPONENT(Vantor::UI::ShadowShop)

namespace Vantor::UI {

void ShadowShop::Describe(engine::TypeBuilder<ShadowShop>& t) {
  t.Field("body", &ShadowShop::body);
}

void ShadowShop::OnPhysicsTick() {
  engine::Transform* b = body.Get();
  if (!b) return;
  engine::Vec3 p = transform().position();
  p.x = b->position().x;
  transform().SetPosition(p);
}

}  // namespace Vantor::UI
