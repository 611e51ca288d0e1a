// The hero's surface probe: finds the spot the hero will occupy on an aimed surface.
#pragma once

#include <cstdint>

#include "controller/hero/PlayerStates.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor {

class ReferenceENV;

class PlayerCheck : public engine::Component {
 public:
  // Put the probe (and the hero at start) at local depth -6.9.
  bool ChangeZ = true;
  bool isMover = false;
  // The moving platform's surface object the probe's spot lies on.
  engine::Handle<engine::Transform> mover;

  static void Describe(engine::TypeBuilder<PlayerCheck>& t);

  // Moves the probe to where the hero would sit when attached at `point` and returns the
  // resting state there (GROUND when no surface is near). `recheck` has no effect.
  Controller::IDLE_STATE OnCheckLimit(engine::Vec3 point, bool recheck);
  // Marks `hit` as the mover when its parent is tagged "Mover"; the other arguments are unused.
  void CheckMover(engine::Transform& hit, ReferenceENV* env, bool recheck);

 protected:
  void OnCreate() override;

 private:
  engine::Handle<engine::Transform> cacheParent;
  // The surfaces' ray mask, looked up on the first probe.
  uint32_t surfaceMask_ = 0;
  bool surfaceMaskLoaded_ = false;
};

}  // namespace Vantor
