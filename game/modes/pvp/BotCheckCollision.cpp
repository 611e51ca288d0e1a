#include "modes/pvp/BotCheckCollision.h"

#include "modes/pvp/BotPvp.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"

namespace Vantor::Controller {

void BotCheckCollision::OnTriggerBegin(engine::Collider& other) {
  engine::GameObject& fighter = other.gameObject();
  if (!fighter.CompareTag("Player")) return;
  engine::Transform* parent = transform().parent();
  BotPvp* bot = parent ? parent->gameObject().GetComponent<BotPvp>() : nullptr;
  // A defeated bot's body lingers a while; it neither strikes nor is struck. Nor does a bot
  // just hit (on "PlayerBack"): a flier meeting a resting bot touches both volumes in one
  // step, and would otherwise cost it two hit points at once.
  if (!bot || bot->endPvp) return;
  if (bot->gameObject().layer() == engine::Layers::NameToLayer("PlayerBack")) return;
  const int layer = fighter.layer();
  if (layer == engine::Layers::NameToLayer("Player")) {
    if (auto* struck = fighter.GetComponent<PlayerController>()) struck->OnHitPvp(transform());
  } else if (layer == engine::Layers::NameToLayer("PlayerMove")) {
    bot->OnHitPvp(fighter.transform());
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BotCheckCollision)
