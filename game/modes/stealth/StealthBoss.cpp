/*
 * Runs the boss from watching to its escape or death. Step asks the cone for the hero until OnLose
 * sets isEnd, which freezes the animation and raises the alarm. OnAlert later starts the Escape
 * routine, which times the alert animation, the hideout door and the lose screen. The run itself
 * is started by an animation event through OnRun, not by the routine.
 */
#include "modes/stealth/StealthBoss.h"

#include "anim/Animator.h"
#include "controller/hero/PlayerController.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "modes/stealth/LineOfSight.h"
#include "modes/stealth/StealthBossAnimationController.h"
#include "modes/stealth/StealthSight.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "ui/OffScreenMarker.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace Vantor::Stealth {

namespace {
constexpr float kHideoutDepth = -3.24f;
constexpr float kRunSeconds = 0.7f;
}  // namespace

StealthBoss::StealthBoss() {
  scaleFactor = 1;
  isAddEnemy = true;
  isChangeZ = true;
  isAlive = true;
  distanceSee = 5;
}

void StealthBoss::Describe(engine::TypeBuilder<StealthBoss>& t) {
  t.Base<Controller::EnemyController>()
      .Field("bossAnimController", &StealthBoss::bossAnimController)
      .Field("lightView", &StealthBoss::lightView)
      .Field("animHideOut", &StealthBoss::animHideOut)
      .Field("surprise", &StealthBoss::surprise)
      .Field("target", &StealthBoss::target)
      .Method("OnAlert", &StealthBoss::OnAlert)
      .Method("OnRight", &StealthBoss::OnRight)
      .Method("OnLeft", &StealthBoss::OnLeft)
      .Method("OnRun", &StealthBoss::OnRun)
      .Method("OnSurprise", &StealthBoss::OnSurprise);
}

void StealthBoss::OnCreate() { instance = this; }

// This replaces the base start-up without calling it, so the body used by OnAlert and the entry in
// the map's enemies are set here.
void StealthBoss::StartUp() {
  rig = GetComponent<engine::Rigidbody>();
  if (auto* map = View::MapView::Instance()) map->AddEnemy(*this);
}

void StealthBoss::Step() {
  if (!isEnd && isAlive)
    if (LineOfSight* cone = lightView.Get())
      if (StealthSight::SeesHero(*cone)) OnLose();
  if (!isAlive) StepGreyFade();
}

// isEnd goes first so that Step raises the alarm only once. isAlive stays true here, unlike for a
// guard, because the boss still has its escape to play.
void StealthBoss::OnLose() {
  isEnd = true;
  LineOfSight* cone = lightView.Get();
  if (cone && cone->transform().childCount() > 0) {
    engine::GameObject& alert = cone->transform().GetChild(0)->gameObject();
    alert.SetLayer(engine::Layers::NameToLayer("Attack"));
    if (auto* alertCone = alert.GetComponent<LineOfSight>())
      alertCone->SetStatus(LineOfSight::Status::Alerted);
  }
  // The main cone stops striking anything, while the child cone keeps its own mask and shows the
  // alerted material.
  if (cone) cone->OffCheckPlayer();
  if (auto* anim = bossAnimController.Get()) anim->Stop();
  StealthSight::RaiseAlarm(gameObject().name, "boss");
  if (auto* map = View::MapView::Instance()) map->ShowAlert();
  if (auto* hero = Controller::PlayerController::Instance.Get()) hero->StopMove();
}

void StealthBoss::HideMarker() {
  if (auto* marker = GetComponent<engine::OffScreenMarker>()) marker->SetEnabled(false);
}

void StealthBoss::OnAlert() {
  HideMarker();
  if (engine::GameObject* t = target.Get()) t->SetActive(false);
  if (engine::Rigidbody* body = rig.Get()) body->SetUseGravity(false);
  StartRoutine(Escape());
}

// Counted from OnAlert, the animation starts at 1 second, the door opens at 1.3 and the lose
// screen comes at 3.3. Handles are looked up again after each wait, since their objects may be
// gone by then.
engine::Routine StealthBoss::Escape() {
  engine::Trace::Emit("stealth", {{"what", "escape"}, {"by", gameObject().name}, {"kind", "boss"}});
  if (LineOfSight* cone = lightView.Get())
    if (cone->transform().childCount() > 0)
      if (auto* r = cone->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>())
        r->SetEnabled(false);
  co_await engine::WaitSeconds(kAlertDelay);
  // OnLose set the animator's speed to 0, so the boss stands frozen until this call sets it
  // running again.
  if (auto* anim = bossAnimController.Get()) anim->OnAlert();
  co_await engine::WaitSeconds(kOpenDelay);
  if (engine::Animator* door = animHideOut.Get()) door->SetTrigger("open");
  co_await engine::WaitSeconds(kLoseDelay);
  if (auto* ui = UI::UIManager::Instance()) ui->ShowLoseScreen();
}

void StealthBoss::OnSurprise() {
  engine::GameObject* s = surprise.Get();
  if (!s) return;
  s->SetActive(true);
  // At most the first two children are played, and fewer children are fine.
  for (int i = 0; i < 2 && i < s->transform().childCount(); ++i)
    if (auto* fx = s->transform().GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>())
      fx->Play();
}

void StealthBoss::OnRun() {
  // The callback holds a copy of the door's handle instead of the boss, so closing the door does
  // not depend on the boss still existing.
  engine::Handle<engine::Animator> door = animHideOut;
  engine::Tweens::LocalMoveZ(transform(), kHideoutDepth, kRunSeconds).OnComplete([door] {
    if (engine::Animator* d = door.Get()) d->SetTrigger("close");
  });
}

// OnRight and OnLeft differ by half a turn about x, which points the cone the opposite way. Each
// sets a fixed angle, so a repeated event changes nothing.
void StealthBoss::OnRight() {
  if (LineOfSight* cone = lightView.Get()) cone->transform().SetLocalEulerAngles({0, 90, 90});
}

void StealthBoss::OnLeft() {
  if (LineOfSight* cone = lightView.Get()) cone->transform().SetLocalEulerAngles({180, 90, 90});
}

void StealthBoss::SetPull() {
  if (engine::GameObject* t = target.Get()) t->SetActive(false);
  if (LineOfSight* cone = lightView.Get()) cone->gameObject().SetActive(false);
}

// Switching off the cone's object takes its child alert cone with it, so neither is drawn over the
// dead boss.
void StealthBoss::OnDie() {
  HideMarker();
  if (LineOfSight* cone = lightView.Get()) cone->gameObject().SetActive(false);
  if (engine::GameObject* t = target.Get()) t->SetActive(false);
}

// Escape reads members after each wait and must not resume on a destroyed boss.
void StealthBoss::OnDestroyed() { StopAllRoutines(); }

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::StealthBoss)
