// A foot soldier of the room: sight, facing, timed attacks, falls, and the killing strike
// with ragdoll, blood, grey fade and removal. Shield bearers, throwers, guards derive from it.
#pragma once

#include <memory>
#include <string>

#include "controller/enemy/ENEMY_TYPE.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class Animator;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Vantor::Controller {

class EnemyAnimationController;
class PlayerController;

class EnemyController : public engine::Component {
 public:
  // The depth of the play plane the hero moves in.
  static constexpr float kPlayDepth = -6.9f;

  engine::Handle<engine::GameObject> seeCollider;
  ENEMY_TYPE type = ENEMY_TYPE::NO_WEAPON;
  engine::Handle<EnemyAnimationController> animController;
  // Only its transform's scale is animated.
  engine::Handle<engine::Animator> animSpotted;
  // Hides behind a barrel: a strike destroys the barrel instead of killing it.
  bool isHasBarriel = false;
  engine::Handle<PlayerController> player;
  engine::Handle<engine::SkinnedMeshRenderer> mesh;
  float scaleFactor = 1;
  engine::Handle<engine::Transform> weapon;
  bool useMaterialColorPallet = false;
  bool isTutorial = false;
  bool isAddEnemy = true;
  bool isChangeZ = true;
  bool autoAttack = false;
  int32_t attackTutorial = 0;
  bool isBoss = false;
  // 0 idle, 1 has seen the hero, 2 attacking.
  int32_t state = 0;
  float countTime = 0;
  float _timeStartAttack = 0;
  float _timeDistanceAttack = 0;
  std::string _attackName;
  bool isAlive = true;
  // Remaining seconds of the grey fade.
  float countTimeAlive = 0;
  std::shared_ptr<engine::Material> enemyMar;
  std::shared_ptr<engine::Material> weaponMar;
  bool isFail = false;
  engine::Handle<engine::Rigidbody> rig;
  float countDelayFail = 0;
  float distanceSee = 5;
  bool isPull = false;

  static void Describe(engine::TypeBuilder<EnemyController>& t);

  // Engages the hero standing on `playerTransform` (when idle) and shows the spotted mark.
  virtual void SeePlayer(engine::Transform& playerTransform);
  virtual void PlayerExit();
  // The killing strike; `direction` is the striker's flight (zero for props and hazards).
  virtual void OnHit(engine::Vec3 direction, bool isPlayer);
  virtual void Attack(bool isTrigger);
  virtual void OnDie();
  virtual void OnFail() {}
  virtual void DestroyBarriel();
  virtual void SetPull() {}
  virtual void ChangeDirectionMove() {}
  virtual void CheckScore(int32_t playerScore) { (void)playerScore; }

  // Switches the sight on; the tutorial's first attack comes at once.
  void OnStartGame();
  // Called by the weapon volume: disengages, and hits the hero on `target` if it is one.
  void HitPlayer(engine::Transform& target);
  bool CheckTutorial() const { return isTutorial; }
  void Test();

  // The "_GrayFactor" of the fade with `remaining` seconds of it left.
  static float GrayFactor(float remaining) { return (0.5f - remaining) * 2 * 0.7f + 0.3f; }
  // The kill's blood and hit flash at `body` + (0, 1.5, 0), the blood turned to the side of
  // `alpha`; outside tutorial rooms also a streak count and a HUD kill mark. Bosses share it.
  static void CreateFxBlood(engine::Transform& body, float alpha);
  // A fresh copy of the death material at `path`, or null (logged) when it is missing.
  static std::shared_ptr<engine::Material> NewDeathMaterial(const char* path);

 protected:
  void OnBegin() override;
  void OnTick() override;

  // The start-up of the first slot; subclasses extend it.
  virtual void StartUp();
  // The per-frame step of the seventh slot.
  virtual void Step();
  void CheckFail();
  // The body's (and weapon's) grey fade after death, one frame of it.
  void StepGreyFade();

 private:
  engine::Routine HideProcess(float delay);
  void ApplyDeathMaterials();
  void TraceEvent(const char* what) const;
};

}  // namespace Vantor::Controller
