#include "view/LightingTrapView.h"

#include "foundation/GameData.h"
#include "render/Camera.h"
#include "services/SoundManager.h"

namespace Vantor::View {

namespace {
constexpr const char* kHum = "Electric";
}

bool LightingTrapView::InView() const {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return false;
  const engine::Vec3 p = transform().position();
  for (const engine::Plane& plane : camera->CalculateFrustumPlanes())
    if (plane.GetDistanceToPoint(p) < 0) return false;
  return true;
}

void LightingTrapView::OnBegin() { StartRoutine(Cycle()); }

engine::Routine LightingTrapView::Cycle() {
  // The lightning starts as the room has it; the first switch comes after the first on phase.
  for (;;) {
    if (InView())
      if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play(kHum, true);
    co_await engine::WaitSeconds(GameData::TimeShowLightingTrap());
    if (engine::GameObject* l = lighting.Get()) l->SetActive(false);
    // Sounds stop by name: a trap switching off in view silences every trap's hum.
    if (InView())
      if (auto* sound = CoreSound::SoundManager::Instance()) sound->StopSound(kHum);
    co_await engine::WaitSeconds(GameData::TimeHideLightingTrap());
    if (engine::GameObject* l = lighting.Get()) l->SetActive(true);
  }
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::LightingTrapView)
