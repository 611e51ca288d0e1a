/*
 * Describes the light's fields for loading and keeps it registered with its world's RenderSystem
 * while it is active.
 */
#include "render/Light.h"

#include "render/RenderSystem.h"

namespace engine {

Light::~Light() = default;

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows);
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnActivate() { RenderSystem::Of(world()).Register(*this); }
void Light::OnDeactivate() {
  // The system may be absent by now, so it is looked up and tested first.
  if (auto* rs = world().GetSystem<RenderSystem>()) rs->Unregister(*this);
}

ENGINE_COMPONENT(Light)

}  // namespace engine
