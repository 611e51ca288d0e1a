/*
 * Turns what a cone's rays struck into a verdict on the hero, and spreads one alarm to the cones
 * of the current world.
 */
#include "modes/stealth/StealthSight.h"

#include "controller/hero/PlayerController.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "modes/stealth/LineOfSight.h"
#include "modes/stealth/StealthBoss.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace Vantor::Stealth::StealthSight {

using Controller::PlayerController;

bool SeesHero(const LineOfSight& cone) {
  PlayerController* hero = PlayerController::Instance.Get();
  if (!hero || !hero->isStartGame || PlayerController::isGameOver) return false;
  if (!cone.SeeByTag("Player") && !cone.SeeByTag("PlayerMove")) return false;
  // Depth is dropped, and the test is strict: a hero exactly at the minimum distance, or nearer,
  // goes unseen.
  const engine::Vec2 d = hero->transform().position().XY() - cone.transform().position().XY();
  return d.Length() > GameData::DistanceCheckMinStealth();
}

bool BossAlive() {
  StealthBoss* boss = StealthBoss::Instance();
  return boss && boss->isAlive;
}

void RaiseAlarm(const std::string& by, const char* kind) {
  engine::Trace::Emit("stealth", {{"what", "seen"}, {"by", by}, {"kind", kind}});
  // The trace above goes out even without a world; only the blinding needs one.
  if (!engine::World::HasCurrent()) return;
  for (LineOfSight* cone : engine::World::Current().FindObjectsOfType<LineOfSight>(true))
    cone->OffCheckPlayer();
}

}  // namespace Vantor::Stealth::StealthSight
