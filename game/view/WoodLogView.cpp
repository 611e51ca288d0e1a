#include "view/WoodLogView.h"

#include "physics/Collider.h"
#include "scene/Layers.h"
#include "services/SoundManager.h"
#include "view/WoodLogController.h"

namespace Vantor::View {

void WoodLogView::OnTriggerBegin(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  // A weight only while it hangs: cut it is on "WeightFail", landed on "Wood".
  if (!go.CompareTag("Player") && go.layer() != engine::Layers::NameToLayer("Weight")) return;
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("WoodBlock");
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  if (auto* pile = parent->gameObject().GetComponent<Controller::WoodLogController>())
    pile->AddWood(*this, go.transform());
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::WoodLogView)
