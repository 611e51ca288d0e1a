// The kill-streak banners and announcer voice of one level attempt.
#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

class FxComboView : public Singleton<FxComboView> {
 public:
  static constexpr float kBannerSeconds = 3.0f;
  // How far in front of the main camera a banner's sparks burst.
  static constexpr float kSparkDistance = 12.0f;

  // The streak banners in streak order; each is switched on, played and switched off.
  std::vector<engine::Handle<engine::ParticleSystem>> particles;
  int combo = 0;
  engine::Handle<engine::ParticleSystem> lastParticle;

  static void Describe(engine::TypeBuilder<FxComboView>& t);

  // Counts one kill; from the second on it shows a banner and plays the announcer.
  void OnCombo();

  // The banner shown for kill number `combo` out of `banners`, or -1 for none.
  static int BannerIndex(int combo, int banners);
  // The announcer's sound for kill number `combo`; empty for the first kill.
  static std::string SoundName(int combo);

 private:
  engine::Routine HideAfterDelay();
};

}  // namespace Vantor
