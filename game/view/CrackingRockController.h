// A rock that a rope shot shatters: its pieces (the direct children) tumble away and the rock
// is gone 3 s later. It sits on the parent of the hero's "Rock" target.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class CrackingRockController : public engine::Component {
 public:
  static constexpr float kHideDelay = 3;

  static void Describe(engine::TypeBuilder<CrackingRockController>&) {}

  void OnHit();

 protected:
  void OnBegin() override;
};

}  // namespace Vantor::Controller
