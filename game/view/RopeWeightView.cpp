/*
 * Passes the hero's first touch of the rope on to the linked weight, then switches off its own
 * collider.
 */
#include "view/RopeWeightView.h"

#include "physics/Collider.h"

namespace Vantor::Controller {

void RopeWeightView::OnTriggerBegin(engine::Collider& other) {
  if (isCut || !other.gameObject().CompareTag("Player")) return;
  isCut = true;
  if (WeightView* w = weight.Get()) w->CutTheRope();
  if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::RopeWeightView)
