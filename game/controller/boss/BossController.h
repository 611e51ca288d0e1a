// A room's boss: three hit points shown in a bar over it, an energy bar that fills while it
// sees the hero and starts an attack when full, and on each hit a knock-back, a fall and a
// jump to the next of three stations; the third hit kills it where it stands. The goblin,
// octopus and venom bosses derive from it and override the virtual slots below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Image;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
class SphereCollider;
}  // namespace engine

namespace Vantor::Controller {

class BossAnimationController;
class PlayerController;
class RagdollView;

class BossController : public engine::Component {
 public:
  // The bar and the stations are made for this many hit points.
  static constexpr int32_t kMaxHp = 3;

  // Scene-set: only the spotted mark's scale is animated.
  engine::Handle<engine::Animator> animSpotted;
  // The sight trigger: the box when set, else the sphere.
  engine::Handle<engine::BoxCollider> see1Collider;
  engine::Handle<engine::SphereCollider> see2Collider;
  engine::Handle<BossAnimationController> animController;
  engine::Handle<RagdollView> ragdollView;
  engine::Handle<engine::Rigidbody> rigidBody;
  // Its last material slot takes the death material.
  engine::Handle<engine::SkinnedMeshRenderer> mesh;
  // The skeleton root, shrunk away after death.
  engine::Handle<engine::Transform> bones;
  // Local angles facing right (the hero to the right) and facing left.
  engine::Vec3 startRot;
  engine::Vec3 rotateRot;
  int32_t hp = kMaxHp;
  bool isAlive = true;
  // Hit-point and energy bars (fill amounts); the hit-point bar's parent is the boss's canvas.
  engine::Handle<engine::Image> imgHp;
  engine::Handle<engine::Image> imgEnergy;
  // [0] the start, [1] after the first hit, [2] after the second.
  std::vector<engine::Handle<engine::Transform>> posOfBoss;

  // Run-time state.
  engine::Handle<PlayerController> player;
  // 0 not seeing the hero, 1 seeing him.
  int32_t state = 0;
  // Attack energy in seconds.
  float countTime = 0;
  bool isOnHit = false;
  // An attack, a hit or a station jump is running: no energy, no turning.
  bool isAttack = false;
  // 0 normal, 1 knocked back and falling, 2 landed.
  int32_t stateCollisionGroundOnHit = 0;
  // Remaining seconds of the grey fade.
  float countTimeAlive = 0;
  float distanceSee = 0;
  float scaleFactor = 1;
  std::shared_ptr<engine::Material> enemyMar;
  // Play has started; the canvas follows the boss.
  bool onStartGame = false;
  // Seconds one attack lasts; variants change it when they start.
  float timeEffectAttack = 1;
  // Offset from the canvas to the boss.
  engine::Vec3 disCanvas;
  engine::Handle<engine::Collider> seeCollider;

  static void Describe(engine::TypeBuilder<BossController>& t);

  // The virtual slots, in order. 1: the start-up is StartUp() below.
  // 2: engages the hero standing on `playerTransform` (when idle) and shows the spotted mark.
  virtual void SeePlayer(engine::Transform& playerTransform);
  // 3: lets the hero go; the energy gathered so far is kept.
  virtual void PlayerExit();
  // 4: faces the hero.
  virtual void RotateBoss();
  // 5: plays the attack; EndAttack follows `timeEffectAttack` seconds later.
  virtual void Attack();
  // 6
  virtual void EndAttack();
  // 7: a hit; both arguments are ignored by the core. A hit during a hit reaction or after
  // death costs nothing.
  virtual void OnHit(engine::Vec3 direction, bool isPlayer);
  // 8: the after-all-updates step is LateStep() below.
  // 9: the hit time is over.
  virtual void EndOnHit();
  // 10: the jump to the station of the current hit points.
  virtual void MoveToNextPos();
  // 11: runs when the dead boss is switched off; the core does nothing.
  virtual void EndActionDie() {}

  // Switches the sight on; called by the level director when play starts.
  void OnStartGame();
  // The landing test of the contact handlers, for variants with contacts of their own.
  void CheckCollisionGround();
  // The energy in seconds, shown as a fraction of the attack time on the energy bar.
  void SetTimeAttack(float time);

  // What is wrong with this boss's scene data, or empty: the hit points must be kMaxHp and
  // every station set.
  std::string ContentFault() const;
  // The canvas that carries the bars (the hit-point bar's parent), or null.
  engine::Transform* Canvas() const;

 protected:
  void OnBegin() override { StartUp(); }
  void OnTick() override { Step(); }
  void OnLateTick() override { LateStep(); }
  void OnCollisionBegin(const engine::Collision&) override { CheckCollisionGround(); }
  void OnCollisionStay(const engine::Collision&) override { CheckCollisionGround(); }

  // Slot 1.
  virtual void StartUp();
  // Slot 8: the canvas follows the boss without turning with it.
  virtual void LateStep();

  // The hit would be ignored (a hit reaction is running, or the boss is dead).
  bool IgnoresHit() const { return isOnHit || !isAlive; }
  // Once landed and the hit time over (in either order): idle, the jump, the overlay off.
  void OnCheckReState();
  // A boss trace event with the boss's name.
  void TraceEvent(const char* what) const;
  // The hero to report to: the one seen, else the room's hero.
  PlayerController* ReportedHero() const;
  void SetLayer(const char* layer);
  // The station of the current hit points, or null when the scene data has none.
  engine::Transform* NextStation() const;

 private:
  // The per-frame step; not a slot.
  void Step();
  void Die();
  void KnockBack();
  void SetHpBar(int32_t from, int32_t to);
  engine::Routine AttackProcess();
  engine::Routine FallProcess();
  engine::Routine HitTimeProcess();
  engine::Routine JumpProcess();
  engine::Routine DieProcess();

  engine::RoutineHandle attackRoutine_;
  engine::RoutineHandle jumpRoutine_;
  bool markShown_ = false;
};

}  // namespace Vantor::Controller
