// A bot's strike volume (a trigger on a child of the bot): a fighter at rest that it touches
// is struck; a fighter flying into it strikes the bot.
#pragma once

#include "physics/Collider.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class BotCheckCollision : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BotCheckCollision>&) {}

  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor::Controller
