/*
 * Walks a guard between two markers and raises the alarm when its cone sees the hero. A patrol is
 * a loop: Move tweens one leg, EndLeg flips isMoveRight and turns the pose and cone, and
 * RestartLater pauses before the next Move. Step does the watching once play has begun, and OnLose
 * ends the patrol for good. Tweens and routines both carry the loop, so stopping a guard means
 * stopping both.
 */
#include "modes/stealth/StealthEnemy.h"

#include <cmath>

#include "anim/Animator.h"
#include "controller/enemy/EnemyAnimationController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "scene/Layers.h"
#include "modes/stealth/LineOfSight.h"
#include "modes/stealth/StealthSight.h"
#include "render/SkinnedMeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "view/MapView.h"

namespace Vantor::Stealth {

namespace {

constexpr float kMinLeg = 2;
constexpr float kPause = 0.3f;
constexpr float kIconStill = 0.008f, kIconWalking = 0.005f;
constexpr float kDoubtGrow = 0.3f, kDoubtHold = 1;

engine::Routine DoubtSequence(engine::Handle<engine::Transform> icon) {
  if (engine::Transform* t = icon.Get()) engine::Tweens::Scale(*t, 1.0f, kDoubtGrow);
  co_await engine::WaitSeconds(kDoubtGrow + kDoubtHold);
  if (engine::Transform* t = icon.Get()) engine::Tweens::Scale(*t, 0.0f, kDoubtGrow);
}

}  // namespace

StealthEnemy::StealthEnemy() {
  scaleFactor = 1;
  isAddEnemy = true;
  isChangeZ = true;
  isAlive = true;
  distanceSee = 5;
}

void StealthEnemy::Describe(engine::TypeBuilder<StealthEnemy>& t) {
  t.Base<Controller::EnemyController>()
      .Field("leftLimit", &StealthEnemy::leftLimit)
      .Field("rightLimit", &StealthEnemy::rightLimit)
      .Field("velocity", &StealthEnemy::velocity)
      .Field("isMoveRight", &StealthEnemy::isMoveRight)
      .Field("lightView", &StealthEnemy::lightView)
      .Field("direction", &StealthEnemy::direction)
      .Field("iconDoubt", &StealthEnemy::iconDoubt)
      .Method("ShowDoubt", &StealthEnemy::ShowDoubt)
      .Method("SetEnd", &StealthEnemy::SetEnd);
}

// The distance is signed, negative for a leg to the left. At speed 2, 10 units take 5 seconds,
// while 1 unit would take 0.5 and is stretched to the 2 second minimum.
float StealthEnemy::LegSeconds(float distance, float speed) {
  return std::max(std::fabs(distance) / speed, kMinLeg);
}

// Only x counts, as MoveX changes nothing else; markers that differ just in height give no patrol.
// Both handles are tested before they are dereferenced.
bool StealthEnemy::CanPatrol() const {
  return velocity > 0 && std::isfinite(velocity) && leftLimit && rightLimit &&
         leftLimit->position().x != rightLimit->position().x;
}

void StealthEnemy::StartUp() {
  // The markers stay where the room put them while the guard walks.
  if (engine::Transform* l = leftLimit.Get()) l->SetParent(nullptr, true);
  if (engine::Transform* r = rightLimit.Get()) r->SetParent(nullptr, true);
  EnemyController::StartUp();
  // Zero velocity is the ordinary standing guard and gives no warning; the warning is for a guard
  // with speed whose path is unusable.
  if (velocity > 0) {
    if (CanPatrol()) {
      Move();
      if (isMoveRight)
        OnMove();
      else
        OnMoveBack();
    } else {
      // Legs of no length or no speed would chain or never end: the guard stands.
      engine::Log::Warning("content: guard '" + gameObject().name +
                           "' has a patrol of no length or speed (velocity " +
                           std::to_string(velocity) + "); it stands still");
    }
  }
  if (auto* anim = animController.Get()) anim->RifleIdle();
  if (engine::Transform* icon = iconDoubt.Get()) {
    if (engine::Transform* parent = icon->parent()) {
      // A guard mirrored by a negative z scale would mirror its icon as well, so the icon's parent
      // is flipped back in x.
      const float x = transform().localScale().z > 0 ? kIconStill : -kIconStill;
      parent->SetLocalScale({x, kIconStill, kIconStill});
    }
  }
}

void StealthEnemy::Move() {
  // A restart still waiting would begin a second leg on top of this one.
  StopRoutine(restart_);
  if (!CanPatrol()) return;
  const float s = scaleFactor;
  transform().SetLocalScale({s, s, s});
  if (engine::Transform* icon = iconDoubt.Get())
    if (engine::Transform* parent = icon->parent())
      parent->SetLocalScale({kIconWalking, kIconWalking, kIconWalking});
  const float target = isMoveRight ? rightLimit->position().x : leftLimit->position().x;
  const float seconds = LegSeconds(target - transform().position().x, velocity);
  engine::Tweens::MoveX(transform(), target, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { EndLeg(); });
}

// The guard turns at once and then waits 0.3 seconds before walking. An inactive guard queues no
// further leg, so its patrol ends here.
void StealthEnemy::EndLeg() {
  const bool wasRight = isMoveRight;
  isMoveRight = !isMoveRight;
  if (wasRight)
    OnMoveBack();
  else
    OnMove();
  if (gameObject().activeSelf()) Restart();
}

void StealthEnemy::Restart() { restart_ = StartRoutine(RestartLater()); }

engine::Routine StealthEnemy::RestartLater() {
  co_await engine::WaitSeconds(kPause);
  Move();
}

void StealthEnemy::OnMove() {
  if (auto* anim = animController.Get()) anim->RifledMove();
  if (LineOfSight* cone = lightView.Get()) cone->transform().SetLocalEulerAngles({0, 0, -90});
}

// The body is not turned for the way left: it plays the move-back clip and only the cone swings
// round by half a turn.
void StealthEnemy::OnMoveBack() {
  if (auto* anim = animController.Get()) anim->RifleMoveBack();
  if (LineOfSight* cone = lightView.Get()) cone->transform().SetLocalEulerAngles({180, 0, -90});
}

void StealthEnemy::ChangeDirectionMove() {
  // The old leg has to die before the flip; its completion would call EndLeg and turn the guard a
  // second time. The next leg is measured from wherever the guard stands now.
  engine::Tweens::Kill(gameObject());
  StopRoutine(restart_);
  const bool wasRight = isMoveRight;
  isMoveRight = !isMoveRight;
  if (wasRight)
    OnMoveBack();
  else
    OnMove();
  if (gameObject().activeSelf()) Restart();
}

void StealthEnemy::Step() {
  Controller::PlayerController* hero = Controller::PlayerController::Instance.Get();
  // Patrols run from the scene's start, but nothing is judged before play.
  if (!hero || !hero->isStartGame) return;
  if (isAlive) {
    if (state == 0) CheckFail();
  } else {
    StepGreyFade();
  }
  if (!isEnd && isAlive) {
    if (LineOfSight* cone = lightView.Get())
      if (StealthSight::SeesHero(*cone)) OnLose();
  }
}

void StealthEnemy::OnLose() {
  // With the boss no longer alive there is no alarm, and isEnd stays false, so Step keeps asking.
  if (!StealthSight::BossAlive()) return;
  isEnd = true;
  if (engine::Transform* icon = iconDoubt.Get()) icon->gameObject().SetActive(false);
  if (engine::Animator* spotted = animSpotted.Get())
    engine::Tweens::Scale(spotted->transform(), 1.5f, 0.3f);
  const int attack = engine::Layers::NameToLayer("Attack");
  LineOfSight* cone = lightView.Get();
  if (cone && cone->transform().childCount() > 0) {
    engine::GameObject& alert = cone->transform().GetChild(0)->gameObject();
    alert.SetLayer(attack);
    if (auto* alertCone = alert.GetComponent<LineOfSight>())
      alertCone->SetStatus(LineOfSight::Status::Alerted);
  }
  if (auto* body = mesh.Get()) body->gameObject().SetLayer(attack);
  // This ends a waiting restart and also a doubt sequence halfway through, whose shrink would then
  // never come; the icon was therefore hidden above.
  StopAllRoutines();
  if (cone) cone->OffCheckPlayer();
  engine::Tweens::Kill(gameObject());
  state = 0;
  isAlive = false;
  StealthSight::RaiseAlarm(gameObject().name, "guard");
  Controller::PlayerController* hero = Controller::PlayerController::Instance.Get();
  if (auto* anim = animController.Get()) {
    // A hero at the same x or to the right gets RifleAlert: guard at 2, hero at 5. With the guard
    // at 5 and the hero at 2 it is RifleAlert2, unless the guard stands still and is mirrored by a
    // negative z scale.
    const bool standingLeft = velocity == 0 && transform().localScale().z < 0;
    if ((hero && transform().position().x <= hero->transform().position().x) || standingLeft)
      anim->RifleAlert();
    else
      anim->RifleAlert2();
  }
  if (auto* map = View::MapView::Instance()) map->ShowAlert();
  if (hero) hero->StopMove();
}

void StealthEnemy::ShowDoubt() {
  engine::Transform* icon = iconDoubt.Get();
  if (!icon || !isAlive) return;
  // A second touch starts the icon over from zero. Both the old sequence and its running tween
  // must stop, or they would shrink or resize the new icon midway.
  StopRoutine(doubt_);
  engine::Tweens::Kill(icon->gameObject());
  icon->SetLocalScale({0, 0, 0});
  doubt_ = StartRoutine(DoubtSequence(icon));
  engine::Trace::Emit("stealth", {{"what", "doubt"}, {"by", gameObject().name}, {"kind", "guard"}});
}

void StealthEnemy::HideCone() {
  if (LineOfSight* cone = lightView.Get()) cone->gameObject().SetActive(false);
}

void StealthEnemy::OnHit(engine::Vec3 dir, bool isPlayer) {
  // The icon and cone are hidden before the base class handles the hit, whatever it then decides.
  if (engine::Transform* icon = iconDoubt.Get()) icon->gameObject().SetActive(false);
  HideCone();
  EnemyController::OnHit(dir, isPlayer);
}

void StealthEnemy::SetPull() { HideCone(); }

// The tween and the pending restart are both stopped, since either one alone would carry the
// patrol on.
void StealthEnemy::OnFail() {
  engine::Tweens::Kill(gameObject());
  StopAllRoutines();
  HideCone();
}

void StealthEnemy::OnDestroyed() {
  // RestartLater calls Move on this guard, so its routines end before the base class tears down.
  StopAllRoutines();
  EnemyController::OnDestroyed();
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::StealthEnemy)
