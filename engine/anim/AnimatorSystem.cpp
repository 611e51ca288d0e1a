/*
 * Keeps a list of animator handles without duplicates and, in each animate phase, advances the
 * ones that are alive and enabled by the frame's scaled or unscaled time.
 */
#include "anim/AnimatorSystem.h"

#include <algorithm>

#include "anim/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AnimatorSystem>()) return *s;
  return world.AddSystem(std::make_unique<AnimatorSystem>(world));
}

void AnimatorSystem::Add(Animator& animator) {
  Handle<Animator> h(animator);
  if (std::find(animators_.begin(), animators_.end(), h) == animators_.end())
    animators_.push_back(h);
}

void AnimatorSystem::Remove(Animator& animator) {
  Handle<Animator> h(animator);
  animators_.erase(std::remove(animators_.begin(), animators_.end(), h), animators_.end());
}

void AnimatorSystem::OnAnimate() {
  // Poses and events may switch objects on and off, which adds and removes animators.
  walking_ = animators_;
  for (Handle<Animator>& h : walking_) {
    Animator* a = h.Get();
    // An animator removed or switched off earlier in this walk is still in the copy, so it is
    // tested right before use. One added meanwhile waits for the next frame.
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? world_.unscaledDeltaTime()
                                                                   : world_.deltaTime());
  }
  walking_.clear();
}

}  // namespace engine
