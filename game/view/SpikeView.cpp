#include "view/SpikeView.h"

#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "physics/Collider.h"
#include "services/SoundManager.h"

namespace Vantor::View {

void SpikeView::OnTriggerBegin(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player")) {
    if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Spike");
    if (Controller::PlayerController* hero = Controller::PlayerController::Instance.Get())
      hero->OnHit(transform().position(), false);
  } else if (go.CompareTag("Enemy")) {
    // Not normalised: the body is thrown towards the spikes' side, harder the farther it is.
    if (auto* enemy = go.GetComponent<Controller::EnemyController>())
      enemy->OnHit(transform().position() - enemy->transform().position(), false);
  }
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::SpikeView)
