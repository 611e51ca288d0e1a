/*
 * Runs a boss through sight, charging, attack, hits and death. Step fills the energy once the hero
 * is seen and attacks when it is full; OnHit breaks that off and leads to KnockBack or Die. After
 * a knock-back, landing and the end of the hit time meet in OnCheckReState, which sends the boss
 * to its next station, and the end of that jump lets it charge again. The flags isAttack, isOnHit
 * and isAlive and the ground state keep these phases apart. StartUp has to come first, as it sets
 * the sight range, scale and canvas offset the rest use.
 */
#include "controller/boss/BossController.h"

#include "anim/Animator.h"
#include "controller/boss/BossAnimationController.h"
#include "controller/CameraShake.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "controller/RagdollView.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Material.h"
#include "render/SkinnedMeshRenderer.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "view/MapView.h"

namespace Vantor::Controller {

namespace {

constexpr float kMarkScale = 1.5f;
constexpr float kMarkSeconds = 0.3f;
constexpr float kHpBarSeconds = 0.4f;
// The knock-back: one step of this force, then a short rise before gravity takes it down.
constexpr float kKnockSide = 150;
constexpr float kKnockUp = 300;
constexpr float kRiseSeconds = 0.2f;
// The pause between landing and the jump to the next station, and the jump itself.
constexpr float kJumpDelay = 0.45f;
constexpr float kJumpHeight = 3;
constexpr float kJumpSeconds = 0.5f;
// The body shows for this long after death, shrinks, and is removed as long again later.
constexpr float kDieShow = 2;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDieCrossFade = 0.2f;
// The canvas turned half round about y and z, so it never takes the boss's facing.
constexpr engine::Vec3 kCanvasAngles{0, 180, 180};

PlayerController* Hero() { return PlayerController::Instance.Get(); }

void PlaySound(const char* name) {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName(name);
}

}  // namespace

void BossController::Describe(engine::TypeBuilder<BossController>& t) {
  t.Field("animSpotted", &BossController::animSpotted)
      .Field("see1Collider", &BossController::see1Collider)
      .Field("see2Collider", &BossController::see2Collider)
      .Field("animController", &BossController::animController)
      .Field("ragdollView", &BossController::ragdollView)
      .Field("rigidBody", &BossController::rigidBody)
      .Field("mesh", &BossController::mesh)
      .Field("bones", &BossController::bones)
      .Field("startRot", &BossController::startRot)
      .Field("rotateRot", &BossController::rotateRot)
      .Field("hp", &BossController::hp)
      .Field("imgHp", &BossController::imgHp)
      .Field("imgEnergy", &BossController::imgEnergy)
      .Field("posOfBoss", &BossController::posOfBoss)
      .Method("OnStartGame", &BossController::OnStartGame);
}

// Describes what is wrong with the boss's hp and stations, or returns an empty string when both
// fit. Only the first kMaxHp entries are looked at: an empty handle there counts as missing, and
// extra entries are ignored.
std::string BossController::ContentFault() const {
  std::string fault;
  if (hp != kMaxHp) {
    fault = "has hp " + std::to_string(hp) + "; a boss has " + std::to_string(kMaxHp);
  }
  int stations = 0;
  for (int i = 0; i < kMaxHp && i < static_cast<int>(posOfBoss.size()); ++i) {
    stations += posOfBoss[i] ? 1 : 0;
  }
  if (stations < kMaxHp) {
    if (!fault.empty()) fault += ", and ";
    fault += "has " + std::to_string(stations) + " of its " + std::to_string(kMaxHp) + " stations";
  }
  return fault;
}

// The canvas has no field of its own: it is found as the parent of the hp bar, so it is null
// without a bar. This still works after StartUp has detached the canvas from the boss.
engine::Transform* BossController::Canvas() const {
  engine::Image* bar = imgHp.Get();
  return bar != nullptr ? bar->transform().parent() : nullptr;
}

void BossController::StartUp() {
  if (const std::string fault = ContentFault(); !fault.empty()) {
    engine::Log::Error("boss '" + gameObject().name + "' " + fault);
  }
  // The box wins when both colliders are set. The range is the volume's full depth: the z size of
  // a box, or the diameter of a sphere, so a radius of 4 gives 8.
  if (engine::BoxCollider* box = see1Collider.Get()) {
    seeCollider = box;
    distanceSee = box->size().z;
  } else if (engine::SphereCollider* sphere = see2Collider.Get()) {
    seeCollider = sphere;
    distanceSee = 2 * sphere->radius();
  }
  // The sight stays off until OnStartGame, so the boss notices nobody before the game begins.
  if (engine::Collider* see = seeCollider.Get()) see->gameObject().SetActive(false);
  if (auto* map = View::MapView::Instance()) map->AddBoss(*this);
  // Kept because RotateBoss rewrites the whole scale on each turn; y is the axis it never mirrors.
  scaleFactor = transform().localScale().y;
  if (engine::Animator* spotted = animSpotted.Get()) spotted->transform().SetLocalScale({0, 0, 0});

  if (!posOfBoss.empty()) {
    // Detached with its world position kept, so this station does not travel along with the boss.
    if (engine::Transform* start = posOfBoss[0].Get()) start->SetParent(nullptr, true);
  }
  if (engine::Transform* canvas = Canvas()) {
    // The offset runs from canvas to boss, which is why it is subtracted whenever the canvas is
    // placed.
    disCanvas = transform().position() - canvas->position();
    canvas->SetParent(nullptr, true);
    canvas->SetLocalEulerAngles(kCanvasAngles);
    canvas->SetPosition(transform().position() - disCanvas);
  }
}

void BossController::LateStep() {
  if (!onStartGame) return;
  if (engine::Transform* canvas = Canvas()) canvas->SetPosition(transform().position() - disCanvas);
}

void BossController::OnStartGame() {
  if (engine::Collider* see = seeCollider.Get()) see->gameObject().SetActive(true);
  onStartGame = true;
}

// The hero is looked up and the sighting traced only on the change from state 0 to 1, but the
// mark's growth is started anew on each call, after the tween already running on it is killed.
void BossController::SeePlayer(engine::Transform& playerTransform) {
  if (state == 0) {
    player = playerTransform.gameObject().GetComponentInParent<PlayerController>();
    state = 1;
    TraceEvent("see");
  }
  if (engine::Animator* spotted = animSpotted.Get()) {
    engine::Tweens::Kill(spotted->gameObject());
    engine::Tweens::Scale(spotted->transform(), kMarkScale, kMarkSeconds);
  }
  markShown_ = true;
}

// Forgets the hero but leaves countTime alone, so a charge already begun goes on to its attack.
void BossController::PlayerExit() {
  player.Reset();
  state = 0;
  // After a game over this runs every frame: the mark's shrink is started once, not anew.
  if (!markShown_) return;
  markShown_ = false;
  if (engine::Animator* spotted = animSpotted.Get()) {
    engine::Tweens::Kill(spotted->gameObject());
    engine::Tweens::Scale(spotted->transform(), 0.0f, kMarkSeconds);
  }
}

void BossController::Step() {
  PlayerController* hero = Hero();
  if (hero == nullptr || !hero->isStartGame) return;
  if (PlayerController::isGameOver) {
    PlayerExit();
    return;
  }
  // Energy once started keeps filling after the hero has left the sight.
  if ((state == 1 || countTime > 0) && isAlive && !isOnHit && !isAttack) {
    SetTimeAttack(countTime + world().deltaTime());
    // Attack sets isAttack, which closes the condition above, so one full charge starts one
    // attack.
    if (countTime >= GameData::TimeBossAttack()) Attack();
  }
  if (state > 0 && isAlive) {
    if (PlayerController* known = player.Get()) {
      // Losing the hero is decided by distance here, measured between the two origins. A hero
      // exactly at distanceSee is still seen.
      if ((known->transform().position() - transform().position()).Length() > distanceSee) {
        PlayerExit();
        return;
      }
    }
  }
  engine::Rigidbody* body = rigidBody.Get();
  // A kinematic body means a station jump is under way, and the boss keeps its facing through it.
  // A boss without a body may still turn.
  if (!isOnHit && !isAttack && (body == nullptr || !body->isKinematic())) RotateBoss();
  // Die sets this timer to kFadeSeconds and it runs out here. The last step can pass a value
  // slightly below zero to GrayFactor: 0.01 left and a 0.016 s frame give -0.006.
  if (!isAlive && countTimeAlive > 0) {
    countTimeAlive -= world().deltaTime();
    if (enemyMar) enemyMar->SetFloat("_GrayFactor", EnemyController::GrayFactor(countTimeAlive));
  }
}

// Keeps the timer and the energy bar in step; the bar is full when the time reaches
// TimeBossAttack.
void BossController::SetTimeAttack(float time) {
  countTime = time;
  if (engine::Image* bar = imgEnergy.Get()) bar->SetFillAmount(time / GameData::TimeBossAttack());
}

// Faces the hero it has seen, or the current one if none is known. Facing left pairs rotateRot
// with a mirrored z scale, and a hero at the very same x counts as left.
void BossController::RotateBoss() {
  PlayerController* known = player.Get() != nullptr ? player.Get() : Hero();
  if (known == nullptr) return;
  const float s = scaleFactor;
  if (known->transform().position().x > transform().position().x) {
    transform().SetLocalScale({s, s, s});
    transform().SetLocalEulerAngles(startRot);
  } else {
    transform().SetLocalScale({s, s, -s});
    transform().SetLocalEulerAngles(rotateRot);
  }
}

void BossController::Attack() {
  isAttack = true;
  TraceEvent("attack");
  if (BossAnimationController* animation = animController.Get()) animation->PlayerAnimAttack(false);
  attackRoutine_ = StartRoutine(AttackProcess());
}

// The attack ends after timeEffectAttack seconds, not on an event of the clip, so that time has to
// suit the clip's length.
engine::Routine BossController::AttackProcess() {
  co_await engine::WaitSeconds(timeEffectAttack);
  EndAttack();
}

void BossController::EndAttack() {
  isAttack = false;
  // Emptying the energy also stops the charge if the hero is out of sight, because Step goes on
  // without a sighting only while countTime is above 0.
  SetTimeAttack(0);
  if (BossAnimationController* animation = animController.Get()) animation->PlayAnimIdle();
}

// Takes one hp whatever the blow. With 2 hp left the boss drops to 1 and is knocked back; with 1
// left it drops to 0 and dies.
void BossController::OnHit(engine::Vec3 direction, bool isPlayer) {
  (void)direction;
  (void)isPlayer;
  if (IgnoresHit()) return;
  const int32_t before = hp;
  --hp;
  SetHpBar(before, hp);
  engine::Trace::Emit("boss", {{"what", "hit"}, {"name", gameObject().name}, {"hp", hp}});
  isOnHit = true;
  // Held through the knock-back and the jump, so no energy fills until the jump's end clears it.
  isAttack = true;
  // A hit cuts a running attack short (its end must not clear the hit's isAttack), and a
  // station jump still waiting to start.
  StopRoutine(attackRoutine_);
  StopRoutine(jumpRoutine_);
  SetTimeAttack(0);
  if (BossAnimationController* animation = animController.Get()) animation->PlayAnimDie();
  if (hp < 1) {
    Die();
  } else {
    KnockBack();
  }
}

void BossController::SetHpBar(int32_t from, int32_t to) {
  engine::Image* bar = imgHp.Get();
  if (bar == nullptr) return;
  // The tween may outlive the bar, so it holds a handle and looks the image up at each step. Its
  // target is the bar's object, which keeps it apart from the tweens killed on the boss itself.
  engine::Handle<engine::Image> target(bar);
  const float max = static_cast<float>(kMaxHp);
  engine::Tweens::To(static_cast<float>(from) / max, static_cast<float>(to) / max, kHpBarSeconds,
                     [target](float v) {
                       if (engine::Image* image = target.Get()) image->SetFillAmount(v);
                     })
      .SetTarget(bar->gameObject());
}

void BossController::Die() {
  PlaySound("Attack");
  isAlive = false;
  VibrationController::VibrateShort();
  if (engine::Transform* canvas = Canvas()) canvas->gameObject().SetActive(false);
  if (CameraShake* shake = CameraShake::Instance()) shake->shakeDuration = GameData::TimeCameraShake();
  // Taken once, so ShowPerform and PreCheckEnd reach the same hero.
  PlayerController* reported = ReportedHero();
  if (reported) reported->ShowPerform();

  engine::Rigidbody* body = rigidBody.Get();
  if (body) {
    body->SetUseGravity(true);
    body->SetIsKinematic(true);
  }
  if (engine::Collider* see = seeCollider.Get()) see->gameObject().SetActive(false);
  // Ends a station jump in flight, which would otherwise carry the dead body on and, on landing,
  // make it movable and put it back on the "Boss" layer.
  engine::Tweens::Kill(gameObject());
  if (engine::Animator* spotted = animSpotted.Get()) spotted->gameObject().SetActive(false);
  SetLayer("EnemyDie");

  if (body) body->SetVelocity({0, 0, 0});
  // The body stays where it died (kinematic); its own collider would hold the ragdoll's parts
  // up around it.
  if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(false);
  // The parts are pushed right at full strength, wherever the blow came from.
  if (RagdollView* ragdoll = ragdollView.Get()) ragdoll->ActiveRagdoll(1, 1);
  EnemyController::CreateFxBlood(transform(), transform().localScale().z);

  countTimeAlive = kFadeSeconds;
  if (engine::SkinnedMeshRenderer* skin = mesh.Get()) {
    enemyMar = EnemyController::NewDeathMaterial("Material/BossDie");
    if (enemyMar) {
      // Only the last material slot is replaced: with three materials that is index 2. An empty
      // list gives -1, which is turned into slot 0.
      const int last = static_cast<int>(skin->sharedMaterials.size()) - 1;
      skin->SetMaterial(enemyMar, last < 0 ? 0 : last);
    }
  }
  if (reported) reported->PreCheckEnd();
  TraceEvent("die");
  StartRoutine(DieProcess());
}

// The skeleton starts shrinking 2 s after death and the object is switched off at 4 s. The hero is
// looked up again at the end, since a game over in between makes PlayerExit forget the one that
// was seen.
engine::Routine BossController::DieProcess() {
  co_await engine::WaitSeconds(kDieShow);
  if (engine::Transform* skeleton = bones.Get()) engine::Tweens::Scale(*skeleton, 0.0f, kShrinkSeconds);
  co_await engine::WaitSeconds(kDieShow);
  gameObject().SetActive(false);
  EndActionDie();
  if (PlayerController* reported = ReportedHero()) reported->CheckEnd();
}

// Throws the boss away from the hero and starts two timers, one for the fall and one for the hit
// time. The jump to the next station waits for both.
void BossController::KnockBack() {
  PlaySound("Hit");
  if (BossAnimationController* animation = animController.Get()) animation->OnHit(true);
  engine::Rigidbody* body = rigidBody.Get();
  if (body) body->SetVelocity({0, 0, 0});
  // A jump tween left running would keep setting the position against the push below.
  engine::Tweens::Kill(gameObject());
  // A hit (an explosion's) can cut a station jump short: the body must fall again.
  if (body) body->SetIsKinematic(false);
  SetLayer("PlayerBack");
  PlayerController* known = ReportedHero();
  const bool heroRight =
      known != nullptr && known->transform().position().x > transform().position().x;
  // A hero on the right gives a push of (-150, 300, 0). With the hero on the left, or no hero at
  // all, the boss goes right.
  if (body) body->AddForce({heroRight ? -kKnockSide : kKnockSide, kKnockUp, 0});
  StartRoutine(FallProcess());
  StartRoutine(HitTimeProcess());
}

engine::Routine BossController::FallProcess() {
  co_await engine::WaitSeconds(kRiseSeconds);
  // Ground contact counts only from here on. During the rise the state is not yet 1, so touching
  // the floor at take-off is not taken for the landing.
  stateCollisionGroundOnHit = 1;
  if (engine::Rigidbody* body = rigidBody.Get()) body->SetUseGravity(true);
}

engine::Routine BossController::HitTimeProcess() {
  co_await engine::WaitSeconds(GameData::TimeOnHit());
  EndOnHit();
}

void BossController::CheckCollisionGround() {
  if (stateCollisionGroundOnHit != 1) return;
  // The state moves on to 2, so further contacts of the same landing are ignored.
  stateCollisionGroundOnHit = 2;
  OnCheckReState();
}

void BossController::EndOnHit() {
  isOnHit = false;
  OnCheckReState();
}

// Called from both the landing and the end of the hit time; whichever comes second gets through.
// If the boss lands first, isOnHit holds it here until EndOnHit calls again.
void BossController::OnCheckReState() {
  if (isOnHit || stateCollisionGroundOnHit != 2) return;
  BossAnimationController* animation = animController.Get();
  if (animation) animation->PlayAnimIdle();
  MoveToNextPos();
  if (animation) animation->OnHit(false);
}

// The routine is kept so that OnHit can stop a jump still in its delay.
void BossController::MoveToNextPos() { jumpRoutine_ = StartRoutine(JumpProcess()); }

engine::Routine BossController::JumpProcess() {
  co_await engine::WaitSeconds(kJumpDelay);
  if (BossAnimationController* animation = animController.Get()) animation->PlayAnimJump();
  // Physics must not pull at the body while the tween moves it; the landing below gives it back.
  if (engine::Rigidbody* body = rigidBody.Get()) body->SetIsKinematic(true);
  // A boss without the station (a content fault, logged at start-up) lands where it stands.
  engine::Transform* station = NextStation();
  const engine::Vec3 to = station != nullptr ? station->position() : transform().position();
  // The boss may be gone by the time the tween completes, so the callback holds a handle instead
  // of `this`.
  engine::Handle<BossController> self(this);
  engine::Tweens::JumpTo(transform(), to, kJumpHeight, 1, kJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        BossController* boss = self.Get();
        if (boss == nullptr) return;
        if (engine::Rigidbody* body = boss->rigidBody.Get()) body->SetIsKinematic(false);
        // Makes the boss ready again: the ground state waits for the next knock-back, and the
        // cleared isAttack lets Step charge and turn.
        boss->stateCollisionGroundOnHit = 0;
        boss->isAttack = false;
        if (BossAnimationController* animation = boss->animController.Get()) animation->PlayAnimIdle();
        boss->SetLayer("Boss");
      });
}

// The index counts the hits taken: after the first, hp is kMaxHp - 1 and the boss goes to entry 1.
// Entry 0 is therefore no target after a hit. An index past the list, or an empty entry, gives
// null.
engine::Transform* BossController::NextStation() const {
  const int index = kMaxHp - hp;
  if (index < 0 || index >= static_cast<int>(posOfBoss.size())) return nullptr;
  return posOfBoss[index].Get();
}

// Prefers the hero the boss has seen and falls back to the current one, so a kill from out of
// sight is still reported. Null only when there is neither.
PlayerController* BossController::ReportedHero() const {
  return player.Get() != nullptr ? player.Get() : Hero();
}

void BossController::SetLayer(const char* layer) {
  gameObject().SetLayer(engine::Layers::NameToLayer(layer));
}

void BossController::TraceEvent(const char* what) const {
  engine::Trace::Emit("boss", {{"what", what}, {"name", gameObject().name}});
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossController)
