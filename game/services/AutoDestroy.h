// Gives its effect back to the effect pool a fixed time of game time after each switch-on.
#pragma once

#include "scene/Registry.h"

namespace Vantor {

class AutoDestroy : public engine::Component {
 public:
  float time = 0;  // scaled seconds after each activation

  static void Describe(engine::TypeBuilder<AutoDestroy>& t);

 protected:
  void OnActivate() override;
  // A switch-off cancels the pending timer, so the next activation waits the full time.
  void OnDeactivate() override;

 private:
  engine::Routine Release();
};

}  // namespace Vantor
