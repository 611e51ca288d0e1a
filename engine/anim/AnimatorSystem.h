// Advances every active animator once a frame in the world's animate phase (after tweens).
#pragma once

#include <vector>

#include "scene/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}
  // The world's animator system, installed on first use.
  static AnimatorSystem& Of(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void OnAnimate() override;

 private:
  World& world_;
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animator>> walking_;  // the list as it was when the phase began
};

}  // namespace engine
