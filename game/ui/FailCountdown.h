// The fail panel's count-down to the final loss, ticking with the "Clock" sound.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Text;
}

namespace Vantor::UI {

class ResultScreen;

class FailCountdown : public engine::Component {
 public:
  engine::Handle<engine::Text> lbCount;
  engine::Handle<ResultScreen> resultScreen;
  int seconds = 5;  // of game time, so a revive video (time frozen) holds it

  static void Describe(engine::TypeBuilder<FailCountdown>& t);

 protected:
  // Each showing of the panel counts from the start; hiding it (a revive) stops the count.
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Routine CountDown();
};

}  // namespace Vantor::UI
