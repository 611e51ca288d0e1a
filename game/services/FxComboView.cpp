/*
 * Counts kills in `combo` and turns the count into a banner index and a sound name. Each new
 * banner replaces the one in `lastParticle` and restarts the hide timer, so a banner stays up for
 * the full time only if no further kill follows. The sound is chosen separately and needs no
 * banner.
 */
#include "services/FxComboView.h"

#include <algorithm>

#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "services/SoundManager.h"

namespace Vantor {

void FxComboView::Describe(engine::TypeBuilder<FxComboView>& t) {
  t.Field("particles", &FxComboView::particles).Method("OnCombo", &FxComboView::OnCombo);
}

int FxComboView::BannerIndex(int combo, int banners) {
  // The second kill gets banner 0. With 5 banners, kill 5 gives index 3, kill 6 gives 4, and later
  // kills stay at 4. The first kill, or an empty list, gives -1.
  return combo <= banners ? combo - 2 : banners - 1;
}

std::string FxComboView::SoundName(int combo) {
  static const char* const kNames[] = {"DoubleKill",  "TripleKill", "UltraKill",   "Rampage",
                                       "Unstoppable", "WickedSick", "MonsterKill", "Godlike"};
  if (combo < 2) return {};
  // Nine is the last kill with its own name (index 7); higher counts repeat it. The check above
  // keeps the index from going negative.
  return kNames[std::min(combo, 9) - 2];
}

void FxComboView::OnCombo() {
  ++combo;
  const int index = BannerIndex(combo, static_cast<int>(particles.size()));
  if (index >= 0) {
    if (engine::ParticleSystem* last = lastParticle.Get()) last->gameObject().SetActive(false);
    // The banners are screen text; their sparks are world particles, so they burst where the
    // camera looks at that moment.
    if (engine::Camera* cam = engine::Camera::Main(world())) {
      const engine::Transform& eye = cam->transform();
      transform().SetPosition(eye.position() + eye.forward() * kSparkDistance);
    }
    if (engine::ParticleSystem* banner = particles[index].Get()) {
      banner->gameObject().SetActive(true);
      banner->Play();
    }
    lastParticle = particles[index];
    // Stops the previous banner's timer, which would otherwise hide this one too early.
    StopAllRoutines();
    StartRoutine(HideAfterDelay());
  }
  const std::string sound = SoundName(combo);
  if (!sound.empty())
    if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance())
      sounds->PlaySoundByName(sound);
}

engine::Routine FxComboView::HideAfterDelay() {
  co_await engine::WaitSeconds(kBannerSeconds);
  if (engine::ParticleSystem* last = lastParticle.Get()) last->gameObject().SetActive(false);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::FxComboView)
