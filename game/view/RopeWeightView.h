// The rope a weight hangs on: the hero touching it cuts the weight down, once.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"
#include "view/WeightView.h"

namespace Vantor::Controller {

class RopeWeightView : public engine::Component {
 public:
  engine::Handle<WeightView> weight;
  bool isCut = false;

  static void Describe(engine::TypeBuilder<RopeWeightView>& t) {
    t.Field("weight", &RopeWeightView::weight);
  }

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor::Controller
