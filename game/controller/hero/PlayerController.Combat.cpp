// The hero's combat entries: strikes, bounces, death, PVP hits, revive, the kill slow motion
// and the end of a level.
#include <cmath>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyBarriel.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerController.h"
#include "controller/RagdollView.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/pvp/PvpMachine.h"
#include "modes/tutorial/TutorialController.h"
#include "modes/stealth/StealthBoss.h"
#include "modes/stealth/StealthEnemy.h"
#include "physics/Collider.h"
#include "physics/SphereCollider.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/CameraController.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/UIManager.h"
#include "view/BoxView.h"
#include "view/CrackingRockController.h"
#include "view/GateSwitchView.h"
#include "view/MapView.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

constexpr float kShieldHold = 0.3f;
constexpr float kWinShotDelay = 1.75f;
constexpr float kKnockBackForce = 150;

void PlaySound(const std::string& name) {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName(name);
}

void TraceHero(const char* what) { engine::Trace::Emit("hero", {{"what", what}}); }

bool IsTutorialRoom() {
  View::MapView* map = View::MapView::Instance();
  return map && map->isTutorial;
}

// Without a map the count is 0, which OnHit takes as a reason to ignore the hit and PreCheckEnd as
// a cleared level.
int CountEnemyAlive() {
  View::MapView* map = View::MapView::Instance();
  return map ? map->CountEnemyAlive() : 0;
}

int CountBot() {
  PvpMachine* pvp = PvpMachine::Instance();
  return pvp ? pvp->CountBot() : 0;
}

}  // namespace

// Both parameters are taken by value so that they live in the coroutine across the wait. With a
// reference, a lambda passed as a temporary would be gone by the time it is called.
engine::Routine PlayerController::After(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds(seconds);
  action();
}

// isFail is read only after the enemy has handled the hit, so a change made during that call
// decides whether the hero stops.
void PlayerController::StrikeEnemy(EnemyController& enemy) {
  if (!isBot) PlaySound("Attack");
  isPull = false;
  enemy.OnHit(direction, true);
  if (!isFail) SetVelocity({});
}

// Ignores contacts after game over, during the stagger of a PVP hit and during a shield bounce. A
// hero thrown back (TURN_BACK) cannot strike an enemy or boss but can still send a box flying.
void PlayerController::StrikeContact(engine::GameObject& other) {
  if (isGameOver || isOnHit || isShield) return;
  const bool turnBack = idleState == IDLE_STATE::TURN_BACK;
  if (other.tag == "Enemy" && !turnBack) {
    if (auto* enemy = other.GetComponentInParent<EnemyController>()) StrikeEnemy(*enemy);
  } else if (other.tag == "Boss" && !turnBack) {
    isPull = false;
    if (auto* boss = other.GetComponentInParent<BossController>()) boss->OnHit(direction, true);
    if (!isFail) SetVelocity({});
  } else if (other.tag == "Box") {
    isPull = false;
    if (enemyTarget) engine::Tweens::Kill(*enemyTarget);
    if (auto* box = other.GetComponent<BoxView>()) box->OnPull();
    EnemyController* enemy = nullptr;
    // enemyTarget may be the box itself or something else without an EnemyController; enemy then
    // stays null and the box flies along the hero's direction.
    if (enemyTarget) enemy = enemyTarget->GetComponent<EnemyController>();
    GiveBoxFlight(other.transform(), enemy, isChangeLayer);
  }
}

// Aims at a point 1 above the enemy's position, or along the hero's direction when there is no
// enemy. With the box at (0, 1, 0) and the enemy at (3, 4, 0) the offset is (3, 4, 0), its length
// 5 and the unit direction (0.6, 0.8, 0). That is scaled by KickSpeed and MoveSpeed, and halved
// for a bot. A zero offset gives zero velocity.
void PlayerController::GiveBoxFlight(engine::Transform& box, EnemyController* enemy,
                                     bool setTargetLayer) {
  Vec3 v = direction * GameData::KickSpeed();
  if (enemy) {
    if (auto* guard = dynamic_cast<Stealth::StealthEnemy*>(enemy)) guard->SetEnd();
    if (setTargetLayer) box.gameObject().SetLayer(Layer().target);
    Vec3 to = enemy->transform().position() + Vec3(0, 1, 0) - box.position();
    float len = to.Length();
    v = (len > 1e-5f ? to / len : Vec3()) * GameData::KickSpeed();
  }
  if (auto* body = box.gameObject().GetComponent<engine::Rigidbody>())
    body->SetVelocity(v * GameData::MoveSpeed() * (isBot ? 0.5f : 1.0f));
}

// Unlike the box case in StrikeContact, the target is not the aimed one: the map picks an enemy
// near the box, using the sphere's radius or 0 if the box has no sphere collider.
void PlayerController::KickTheBox(engine::Transform& box) {
  isPull = false;
  if (enemyTarget) engine::Tweens::Kill(*enemyTarget);
  float radius = 0;
  if (auto* sphere = box.gameObject().GetComponent<engine::SphereCollider>())
    radius = sphere->radius();
  EnemyController* enemy = nullptr;
  if (View::MapView* map = View::MapView::Instance()) enemy = map->CheckNearEnemy(box, radius);
  if (auto* view = box.gameObject().GetComponent<BoxView>()) view->OnKickBox();
  auto* body = box.gameObject().GetComponent<engine::Rigidbody>();
  if (body) body->AddForce({0, 10, 0});
  GiveBoxFlight(box, enemy, true);
}

void PlayerController::BounceOffShield() {
  isShield = true;
  // A bounce during an earlier hold cancels the old timer; otherwise that timer would clear
  // isShield in the middle of the new hold.
  StopRoutine(setStateShileCorountine);
  OnShieldBack();
  // OnTriggerStay bounces again only once this is zero or less, so a shield that still overlaps
  // the hero does not retrigger at once.
  timeCheckStay = kShieldHold;
  PlaySound("Shield");
  setStateShileCorountine = StartRoutine(After(kShieldHold, [this] { isShield = false; }));
}

// Barrel and shield contacts return early because both throw the hero back. Only the shield also
// sets isShield and starts a hold.
void PlayerController::OnTriggerBegin(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  if (o.tag == "Barriel") {
    if (auto* barrel = o.GetComponentInParent<EnemyBarriel>()) barrel->OnHit();
    OnShieldBack();
    return;
  }
  if (o.tag == "Shield") {
    BounceOffShield();
    return;
  }
  if (o.tag == "Enemy" && idleState != IDLE_STATE::TURN_BACK) {
    if (auto* enemy = o.GetComponentInParent<EnemyController>()) StrikeEnemy(*enemy);
  }
  if (o.tag == "Box") KickTheBox(o.transform());
}

void PlayerController::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().tag == "Shield" && timeCheckStay <= 0) BounceOffShield();
}

void PlayerController::OnTriggerEnd(engine::Collider& other) {
  if (other.gameObject().tag == "Shield") isShield = false;
}

// Velocity and tweens are cleared before the force is added, so the push starts from rest and no
// movement tween pulls against it. The upward part is 150 whatever pushX is. TURN_BACK then keeps
// the hero from striking enemies while he is thrown back.
void PlayerController::KnockBack(float pushX) {
  if (animController) animController->OffRope();
  checkCollision = true;
  SetGravity(true);
  SetVelocity({});
  engine::Tweens::Kill(transform());
  if (rig) rig->AddForce({pushX, kKnockBackForce, 0});
  isRotPlayer = false;
  idleState = IDLE_STATE::TURN_BACK;
}

void PlayerController::OnShieldBack() {
  lastTarget = {};
  // Pushes against the horizontal flight: direction.x of 0.6 gives -150, while zero or a negative
  // value gives +150.
  KnockBack(direction.x > 0 ? -kKnockBackForce : kKnockBackForce);
  moveAction = nullptr;
  if (animController) animController->PlayAnimSwing(4, false);
}

// Does nothing unless a StealthBoss exists.
void PlayerController::CreateEffectSoundWave() {
  if (!Stealth::StealthBoss::Instance()) return;
  ControlPool* pool = ControlPool::Instance();
  if (!pool) return;
  engine::Transform* wave = pool->CreatePoolByType(transform(), POOL_TYPE::FX_SOUND_WAVE);
  if (!wave) return;
  // Detached from the hero so that the wave stays where it started; the rotation and scale set
  // next are then world values.
  wave->SetParent(nullptr, true);
  wave->SetLocalEulerAngles({});
  wave->SetLocalScale(engine::Vec3::One());
  wave->SetPosition(transform().position());
  wave->gameObject().SetActive(true);
  for (engine::ParticleSystem* p :
       wave->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    // Keeps the wave at full speed while the time scale is lowered.
    p->useUnscaledTime = true;
    p->Play();
  }
}

// The rock component sits on the parent of the struck surface, whereas SwitchAction looks for its
// gate on the struck object itself. A hero in IDLE or SEE ends his move; in other states he falls.
void PlayerController::RockAction() {
  if (animController) animController->OffRope();
  if (targetObject) {
    if (engine::Transform* parent = targetObject->parent())
      if (auto* rock = parent->gameObject().GetComponent<CrackingRockController>())
        rock->OnHit();
  }
  if (actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE)
    EndMove(false, true);
  else
    Failing();
}

void PlayerController::SwitchAction() {
  if (animController) animController->OffRope();
  if (targetObject) {
    if (auto* gate = targetObject->gameObject().GetComponent<View::GateSwitchView>())
      gate->ChangeState();
  }
  if (actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE)
    EndMove(false, true);
  else
    Failing();
}

// Death outside the PVP hit path. isGameOver is set in the same call, so a second hit before the
// fail screen is ignored.
void PlayerController::OnHit(Vec3 pos, bool /*isExplosion*/) {
  if (CountEnemyAlive() == 0 || isGameOver || endPvp) return;
  PlaySound("DeathGrunt");
  VibrationController::VibrateShort();
  SetStateDie();
  SetTimeScale(1);
  Vec3 u = pos - transform().position();
  float len = u.Length();
  u = len < 1e-5f ? Vec3() : u / len;
  // Throws the hero away from pos sideways and always upwards. A hit from 3 to the right and 4
  // above gives u = (0.6, 0.8) and a force of (-420, 560).
  const Vec3 f(-700 * u.x, std::fabs(700 * u.y), 0);
  if (rig) rig->AddForce(f);
  // The force acts on the hero's body for 0.2 seconds before the ragdoll takes over with the same
  // sideways push.
  StartRoutine(After(0.2f, [this, f] {
    if (animController) {
      animController->ActiveArrow(false);
      animController->OffRope();
    }
    SetVelocity({});
    // The parts start inside the hero's own capsule; it stays where he died and touches
    // nothing, or it would shove them off the floor. A revive restores both.
    if (rig) rig->SetIsKinematic(true);
    gameObject().SetLayer(Layer().noCollision);
    if (auto* doll = gameObject().GetComponentInChildren<RagdollView>())
      doll->ActiveRagdoll(f.x, 1);
  }));
  isGameOver = true;
  TraceHero("die");
  StartRoutine(After(3, [] {
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->ShowFailScreen();
  }));
}

// Shared by both death paths. Tweens and velocity are cleared here, so a caller that wants to push
// the body must add its force afterwards, as OnHit does.
void PlayerController::SetStateDie() {
  if (animController) animController->ActiveArrow(false);
  engine::Tweens::Kill(transform());
  if (animController) animController->OffRope();
  if (trail) trail->SetActive(false);
  SetVelocity({});
  if (animController) animController->PlayAnimDie();
}

// Takes one hit point and then either kills or staggers the hero. Both branches set isOnHit and
// share the timer at the end, which hands over to EndOnHit.
void PlayerController::OnHitPvp(engine::Transform& opponent) {
  if (endPvp || CountBot() == 0) return;
  const int old = hp;
  hp -= 1;
  if (!isBot) engine::Trace::Emit("hero", {{"what", "hit"}, {"hp", hp}});
  if (imgHp) {
    // The tween holds a handle and checks it at each step, since the image may go away during the
    // 0.4 seconds. A drop from 3 to 2 points moves the fill from 1 to about 0.67.
    engine::Handle<engine::Image> bar = imgHp;
    engine::Tweens::To(old / 3.0f, hp / 3.0f, 0.4f, [bar](float v) {
      if (bar) bar->SetFillAmount(v);
    }).SetTarget(bar.Get());
  }
  const float myX = transform().position().x;
  const float otherX = opponent.position().x;
  if (hp < 1) {
    PlaySound("Attack");
    // Blocks further PVP hits and lets CheckGrayMar start fading the body.
    endPvp = true;
    isOnHit = true;
    if (imgHp && imgHp->transform().parent())
      imgHp->transform().parent()->gameObject().SetActive(false);
    SetStateDie();
    if (auto* doll = gameObject().GetComponentInChildren<RagdollView>())
      doll->ActiveRagdoll(otherX < myX ? 1.0f : -1.0f, 0.15f);
    gameObject().SetLayer(Layer().playerBack);
    // The fade's clock: CheckGrayMar counts it down to zero.
    countTimeAlive = 0.5f;
    engine::Renderer* mesh = animController ? animController->GetMesh() : nullptr;
    auto grey = engine::Resources::Load<engine::Material>("Material/PlayerDie");
    if (mesh && grey) {
      // The fade writes to the material every frame, so it works on a copy; the loaded material
      // would carry the change to every other user of it.
      auto copy = std::make_shared<engine::Material>(*grey);
      // Skin 14's mesh has two materials; its second one is the one that fades.
      mesh->SetMaterial(copy, skinId == 14 ? 1 : 0);
      playerMar = copy;
    }
    if (isBot) {
      if (auto* striker = opponent.gameObject().GetComponent<PlayerController>())
        striker->ShowPerform();
      // Two equal waits: after the first the ragdoll is switched off and the model's third child,
      // if there is one, shrinks away; after the second the bot itself is deactivated.
      StartRoutine(After(GameData::TimeShowBotDie(), [this] {
        if (auto* doll = gameObject().GetComponentInChildren<RagdollView>()) doll->DeActiveDoll();
        if (!animController) return;
        engine::Transform& model = animController->transform();
        // Once detached, the model is no longer switched off along with the bot's object.
        model.SetParent(nullptr, true);
        if (model.childCount() > 2) engine::Tweens::Scale(*model.GetChild(2), 0.0f, 0.2f);
        StartRoutine(After(GameData::TimeShowBotDie(), [this] { gameObject().SetActive(false); }));
      }));
    } else {
      isGameOver = true;
      TraceHero("die");
      StartRoutine(After(1, [] {
        if (UI::UIManager* ui = UI::UIManager::Instance()) ui->ShowFailScreen();
      }));
    }
  } else {
    PlaySound("Hit");
    isOnHit = true;
    OnHitAnim(true);
    // Away from the striker; off a wall, away from the wall.
    float x = otherX > myX ? -kKnockBackForce : kKnockBackForce;
    if (idleState == IDLE_STATE::WALL) x = Facing() * -kKnockBackForce;
    KnockBack(x);
    gameObject().SetLayer(Layer().playerBack);
    if (animController) animController->PlayAnimDie();
    StartRoutine(After(0.1f, [this] { lastTarget = {}; }));
  }
  StartRoutine(After(GameData::TimeOnHit(), [this] { EndOnHit(); }));
}

void PlayerController::OnHitAnim(bool onEnable) {
  if (animController) animController->OnHit(onEnable);
}

// Runs after lethal hits too. It puts the hero back on his cached layer and then replays the
// stored collision, so that a surface he is touching is handled again.
void PlayerController::EndOnHit() {
  isOnHit = false;
  OnHitAnim(false);
  gameObject().SetLayer(Layer().Of(cacheLayer));
  if (cacheENV) {
    // A copy, because CollisionEvent may replace or clear cacheENV while it still reads its
    // argument.
    const engine::Collision stored = *cacheENV;
    CollisionEvent(stored);
  }
}

// Active only after a lethal PVP hit. The time is reduced before use, so the last step can pass
// GrayFactor a value slightly below zero.
void PlayerController::CheckGrayMar() {
  if (!endPvp || countTimeAlive <= 0) return;
  countTimeAlive -= world().deltaTime();
  if (playerMar) playerMar->SetFloat("_GrayFactor", EnemyController::GrayFactor(countTimeAlive));
}

// Ends the slow motion begun by ShowPerform. Clearing isShowPerform also lets
// UpdateStrikeLookAhead reset the time scale again.
engine::Routine PlayerController::PerformProcess() {
  co_await engine::WaitSeconds(GameData::TimeSlowmotionWhenKill());
  SetTimeScale(1);
  isShowPerform = false;
  if (animController) animController->UpdateSpeed();
}

// Called on the striker after a kill. In PVP the win starts at once when no bot is left; elsewhere
// CheckEnd decides after a delay.
void PlayerController::ShowPerform() {
  if (isBot || isWin) return;
  View::MapView* map = View::MapView::Instance();
  if (map && map->isPVP) {
    if (CountBot() == 0) {
      map->StopFollow();
      StartWin();
    }
  } else {
    CheckEnd();
  }
  isShowPerform = true;
  SetTimeScale(GameData::SlowKillEnemyFactor());
  // A second kill during the slow motion restarts the wait, so the old routine cannot cut the new
  // one short.
  StopRoutine(performCoroutine);
  performCoroutine = StartRoutine(PerformProcess());
}

// The enemies are counted after the wait, not at the kill. Several kills can leave several checks
// pending; isWin lets only the first successful one start the win.
void PlayerController::CheckEnd() {
  StartRoutine(After(1, [this] {
    if (CountEnemyAlive() > 0 || isWin) return;
    if (auto* tutorial = TutorialController::Instance.Get()) tutorial->HideMiniScreen();
    StartWin();
  }));
}

void PlayerController::StartWin() {
  if (animController) animController->ActiveArrow(false);
  if (auto* cam = CameraController::Instance()) cam->ShowWin(gameObject());
  // Set before the screen appears, so that ShowPerform and pending CheckEnd routines do not start
  // the win again during the 1.75 second delay.
  isWin = true;
  TraceHero("win");
  StartRoutine(After(kWinShotDelay, [this] { ShowWinScreen(); }));
}

// Takes control away once no enemy is left, without waiting for CheckEnd to declare the win.
void PlayerController::PreCheckEnd() {
  if (CountEnemyAlive() == 0 && !isWin) canControl = false;
}

void PlayerController::ShowWinScreen() {
  UI::UIManager* ui = UI::UIManager::Instance();
  if (!ui) return;
  if (IsTutorialRoom())
    ui->ShowEndTutorial();
  else
    ui->ShowWinScreen();
}

// Position, target and resting state come from the cache fields and are restored before the
// character is reloaded and the idle pose is played.
void PlayerController::Revive() {
  transform().SetPosition(cachePos);
  lastTarget = cacheLastTarget;
  idleState = cacheIdle;
  ReloadCharacterVer2(Data::GetSkinPlayer());
  PlayAnimIdle();
  TraceHero("revive");
}

void PlayerController::StopMove() {
  if (rig) rig->SetIsKinematic(true);
  isGameOver = true;
  canControl = false;
  isInputDown = false;
  world().SetTimeScale(1);
  if (auto* cam = CameraController::Instance()) cam->ShowLoseStealth(gameObject());
  engine::Tweens::Kill(transform());
  // Also cancels the pending After callbacks, such as the win and fail screens, and
  // PerformProcess. With that routine gone nothing would end a running slow motion, which is why
  // the time scale is set to 1 above.
  StopAllRoutines();
  if (animController) animController->Stop();
}

// Swings the aim from straight up, (0, 1), to (2.3, 1), about 66 degrees off vertical. For a hero
// who is not a bot, UpdateAim overwrites vectorLookAt from the pointer whenever it runs.
void PlayerController::OnChangeRotTut3() {
  engine::Tweens::To(0.0f, 2.3f, 0.3f, [this](float v) { vectorLookAt = {v, 1}; }).SetTarget(this);
}

}  // namespace Vantor::Controller
