// A pile of logs: the first touch blows the touched logs away from the toucher, 0.025 s later
// their neighbours still at rest, and the rest of the pile loosens and falls.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "physics/Rigidbody.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace Vantor::View {
class WoodLogView;
}

namespace Vantor::Controller {

class WoodLogController : public engine::Component {
 public:
  static constexpr float kNeighbourDelay = 0.025f;
  static constexpr float kHideDelay = 3;
  // Our bodies never sleep: slower than this counts as at rest.
  static constexpr float kRestSpeed = 0.05f;

  std::vector<engine::Handle<engine::Rigidbody>> listOnTop;  // resting on the pile
  std::vector<engine::Handle<View::WoodLogView>> woods;      // collected at start, in order
  std::vector<int> listIndexWoodImpact;
  engine::RoutineHandle pushRoutine;
  bool isForce = false;
  engine::Vec3 playerPos;

  static void Describe(engine::TypeBuilder<WoodLogController>& t) {
    t.Field("listOnTop", &WoodLogController::listOnTop);
  }

  // A log of the pile was touched by `player` (the toucher's transform).
  void AddWood(View::WoodLogView& wood, engine::Transform& player);

 protected:
  void OnBegin() override;

 private:
  struct Away {
    engine::Rigidbody* body = nullptr;
    engine::Vec3 direction;  // unit, from the toucher to the log (zero when on it)
    engine::Vec3 point;      // where its push is applied
  };
  Away AwayFromToucher(int k) const;
  engine::Routine Push();
};

}  // namespace Vantor::Controller
