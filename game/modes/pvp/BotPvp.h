// A duel opponent: the hero's own controller, pressed and released by a small aim instead of
// the touch screen, attacking when the duel's scheduler gives it the turn.
#pragma once

#include <string>

#include "controller/hero/PlayerController.h"
#include "math/Vec.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class BotPvp : public PlayerController {
 public:
  // The fighter this bot aims at.
  engine::Handle<PlayerController> player;
  // Scaled seconds the aim takes to swing onto the target.
  float TIME_SEE = 0.5f;
  // Aim progress: 0 when an attack starts, 1 when idle.
  float timeSee = 1;
  // Unit direction to the target, taken when the attack starts.
  engine::Vec2 playerLook;
  // An attack is under way; the bot queues itself again when it comes to rest.
  bool isAttack = false;

  static void Describe(engine::TypeBuilder<BotPvp>& t);

  // One attack: press and start the swing. Called by the scheduler only.
  void Attack();

  void ReloadCharacterVer2(int skinId) override;
  void OnCreateModel(int skinId) override;
  void PlayAnimIdle() override;
  void OnHitPvp(engine::Transform& opponent) override;
  void EndOnHit() override;
  void SetStateDie() override;
  // Queues the bot again first, and never stops early while knocked back.
  void EndMove(bool isRotate, bool setLast) override;

  // The room's name for this fighter (its rig's).
  std::string FighterName() const;

  // The aim `t` of the way from pointing right onto `target` (t clamped to [0, 1]).
  static engine::Vec2 SwingAim(engine::Vec2 target, float t);

 protected:
  void OnBegin() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  void StartGame();
  void Requeue();
  void UpdateSwing();
  engine::Routine WallIdleAgain();
  void TraceBot(const char* what, int hpNow) const;
};

}  // namespace Vantor::Controller
