// The touch-controlled hero: input, aiming, slow motion, moves and landing, combat, model.
// Also the base of the PVP bot and of the Christmas hero, which override its virtual entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/hero/PlayerStates.h"
#include "math/Vec.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Vantor {
class PlayerCheck;
}

namespace Vantor::Controller {

class PlayerAnimationConrtoller;
class EnemyController;

class PlayerController : public engine::Component {
 public:
  // The touch-controlled hero; never a bot.
  static inline engine::Handle<PlayerController> Instance;
  // The level is over for the hero; cleared on every model load.
  static inline bool isGameOver = false;

  // ---- Scene-set: loaded from content ---------------------------------------------------
  engine::Handle<engine::GameObject> trail;
  std::vector<engine::Handle<engine::Transform>> checkPoint;
  engine::Handle<PlayerCheck> playerCheck;
  engine::Handle<engine::Image> imgHp;
  engine::Handle<engine::GameObject> lbName;
  engine::Handle<engine::Animator> animSpotted;
  bool isBot = false;
  bool isSlowMove = false;
  bool isChangeLayer = true;
  engine::Handle<engine::Transform> hitTrans;
  // Children of the hero besides the model; the Christmas hero sets its own at start.
  int numbObjectInPlayer = 4;
  bool noBomAttack = false;

  // ---- PlayerController.cpp: life cycle and time scale ----------------------------------
  bool isStart = false;
  bool isStartGame = false;
  float timeScale = 1;
  float countTimeCheckTimeScale = 0;
  engine::Handle<engine::Transform> cacheParent;

  // ---- .Input: press, release and the chosen move ----------------------------------------
  ACTION_STATE actionState = ACTION_STATE::IDLE;
  bool isInputDown = false;
  float countTimeHover = 0;
  float countTimeSlowmotion = 0;
  engine::Vec3 posClick;
  engine::Vec3 checkClick;
  // Chosen on release, run once by .Flight when the rope arrives.
  std::function<void()> moveAction;

  // ---- .Aiming: the aim and what it points at --------------------------------------------
  float zRotate = 0;
  ROTATE_STATE rotState = ROTATE_STATE::HORIZONTAL;
  engine::Vec2 vectorLookAt{1, 0};
  engine::Vec3 hitPoint;
  engine::Handle<engine::Transform> targetObject;
  engine::Handle<engine::Transform> enemyTarget;
  engine::Handle<engine::Transform> enemyAboutAttack;
  // The rest state on the aimed surface, taken on landing.
  IDLE_STATE nextState = IDLE_STATE::GROUND;

  // ---- .Flight: moves along a surface and through the air --------------------------------
  engine::Vec3 direction;
  bool isMove = false;
  bool isFail = false;
  bool checkCollision = true;
  bool isRotPlayer = true;
  // "Player" or "PlayerMove" (a bot's "PlayerBack"): the layer a move and a hit return to.
  std::string cacheLayer;
  engine::RoutineHandle quickAnimCoroutine;

  // ---- .Landing: surfaces touched, and the revive point ----------------------------------
  IDLE_STATE idleState = IDLE_STATE::GROUND;
  engine::Handle<engine::Transform> lastTarget;
  std::optional<engine::Collision> cacheENV;
  engine::Handle<engine::Transform> cacheLastTarget;
  IDLE_STATE cacheIdle = IDLE_STATE::GROUND;
  engine::Vec3 cachePos;

  // ---- .Combat: strikes, shields, hits, the PVP fade and the level's end -----------------
  // Scene-set start value; a PVP hit takes one.
  int hp = 3;
  bool isShield = false;
  bool isPull = false;
  bool isOnHit = false;
  bool isWin = false;
  bool isShowPerform = false;
  bool canControl = true;
  bool endPvp = false;
  float timeCheckStay = 0;
  float countTimeAlive = 0;
  std::shared_ptr<engine::Material> playerMar;
  engine::RoutineHandle performCoroutine;
  engine::RoutineHandle setStateShileCorountine;

  // ---- .Model: the skin model and its body; ReloadCharacterVer2 resets the other slices --
  engine::Handle<PlayerAnimationConrtoller> animController;
  engine::Handle<engine::Rigidbody> rig;
  std::vector<engine::Handle<engine::CapsuleCollider>> colliders;
  int skinId = 0;

  static void Describe(engine::TypeBuilder<PlayerController>& t);

  ACTION_STATE ActionState() const { return actionState; }
  IDLE_STATE IdleState() const { return idleState; }
  IDLE_STATE GetNextState() const { return nextState; }
  bool CheckMove() const { return isMove; }
  int GetSkinId() const { return skinId; }
  // True while the finger is down or the kill slow motion runs.
  bool CheckIsSlowMotion() const { return isInputDown || isShowPerform; }
  void HideName();

  // Loads the skin model "Player/Player_" + id under the hero and resets the hero's state.
  virtual void ReloadCharacterVer2(int id);
  virtual void OnCreateModel(int id);
  virtual void OnInputDown();
  virtual void OnInputUp();
  virtual void ViewEnemy(engine::Transform& enemy);
  // Rest: IDLE with the pose of `nextState` (airborne rest while aiming in the air).
  virtual void PlayAnimIdle();
  virtual void Revive();
  virtual void OnHit(engine::Vec3 pos, bool isExplosion);
  virtual void SetStateDie();
  void OnTriggerBegin(engine::Collider& other) override;
  virtual void ShowWinScreen();
  // At most 1; also sets the physics step to 0.02 s × the scale. Does nothing for a bot.
  virtual void SetTimeScale(float value);
  virtual void OnHitPvp(engine::Transform& opponent);
  virtual void OnHitAnim(bool onEnable);
  virtual void EndOnHit();

  // Falling off: velocity (0, VelocityFail, 0); the next floor contact lands the hero.
  void Failing();
  // Runs the stored move action once and clears it; called when the rope arrives.
  void OnRopeGoEnd();
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  // Applies a collider shape one frame later; ignored while the hero is inactive.
  void SetRadiusRig(COLLIDER_TYPE type);
  // The attack pose picked from the aim angle's sector of 22.5 degrees.
  void PlayAnimAttack();
  // Presses are ignored for `timePull` seconds.
  void PullItem(float timePull);

  void OnShieldBack();
  void KickTheBox(engine::Transform& box);
  void ShowPerform();
  void CheckEnd();
  void PreCheckEnd();
  void StopMove();
  void OnChangeRotTut3();
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
  // The strike rules of a body contact with an enemy, a boss or a box; not for the stays.
  void StrikeContact(engine::GameObject& other);

  // The class of an aim angle in degrees [0, 360).
  static ROTATE_STATE RotateStateOf(float angle);
  // A move's duration: `distance` ÷ `speed`, at most TimeMaxCharacterMove.
  static float MoveDuration(float distance, float speed);

 protected:
  void OnCreate() override;
  // The start step.
  void OnBegin() override;
  // The frame step.
  void OnTick() override;
  void OnDestroyed() override;
  virtual void EndMove(bool isRotate, bool setLast);
  void RotatePlayer();

 private:
  // Layers and ray masks, looked up once on first use instead of by name at every ray and move.
  struct HeroLayers {
    bool loaded = false;
    int player = -1;
    int playerMove = -1;
    int playerBack = -1;
    int target = -1;
    int noCollision = -1;
    uint32_t surfaceRay = 0;
    uint32_t strikeRay = 0;
    uint32_t lookAheadRay = 0;
    void Load();
    // The index of `cacheLayer`'s name.
    int Of(const std::string& name) const;
  };
  HeroLayers layers_;
  const HeroLayers& Layer();

  // The move a release shoots at `targetObject`, run when the rope arrives.
  std::function<void()> ChooseMove();
  // Thrown off what was hit: pushed `pushX` to the side and as much up, rope and tweens off.
  void KnockBack(float pushX);
  // Camera on the hero, the win traced, the win screen after the shot.
  void StartWin();
  void SetParent();
  void CreateEffectSoundWave();
  // The surface rule of a body contact.
  void CollisionEvent(const engine::Collision& collision);
  // Aiming while the finger is down; false when the frame step ends in it.
  bool UpdateAim();
  void UpdateStrikeLookAhead();
  void ApplyFacing(float facing);
  void SetMoveLayer(bool moving);
  // A release that shoots nothing (a tap, or no surface aimed at): a resting hero keeps its
  // surface and pose; an airborne one falls.
  void RestWithoutShot();
  // Slides along the surface it stands on, on the x axis (floor, ceiling) or the y axis (wall).
  void SlideAlong(bool alongX, float t);
  void Fly(float t);
  void AfterSlide();
  void TraceLanding();
  // The rope's arrival on a rock or a switch.
  void RockAction();
  void SwitchAction();
  // The grey fade of a defeated PVP fighter.
  void CheckGrayMar();
  void StrikeEnemy(EnemyController& enemy);
  void GiveBoxFlight(engine::Transform& box, EnemyController* enemy, bool setTargetLayer);
  void BounceOffShield();
  engine::Routine After(float seconds, std::function<void()> action);
  engine::Routine PerformProcess();
  engine::Routine QuickAnim(float delay, int pose);
  engine::Routine ApplyShapeNextFrame(COLLIDER_TYPE type);
  engine::Routine EndPullAfter(float seconds);
  engine::Routine LoadModelSetUp(engine::Handle<engine::GameObject> model, int id);
  float Facing() const;
  engine::Vec3 Velocity() const;
  void SetVelocity(engine::Vec3 v);
  void SetGravity(bool on);
  bool ModelLoaded() const;
};

}  // namespace Vantor::Controller
