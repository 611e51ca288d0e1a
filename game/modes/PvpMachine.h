// The PVP duel's scheduler. Only what the level director calls exists so far.
#pragma once

#include "foundation/Singleton.h"
#include "scene/Registry.h"

namespace Vantor {

// TODO: the bot list, the attack queue and the skin picks arrive with the PVP duel.
class PvpMachine : public Singleton<PvpMachine> {
 public:
  static void Describe(engine::TypeBuilder<PvpMachine>&) {}

  // TODO: shows each bot in turn through the camera director; does nothing yet.
  void ShowStartPvp() {}
};

}  // namespace Vantor
