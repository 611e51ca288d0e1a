// The hero model's poses, aim arrow and web ropes: a component on every skin model. Poses go
// through a small trigger queue so that quick changes are not swallowed by the animator.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "controller/hero/PlayerStates.h"
#include "core/Event.h"
#include "math/Vec.h"
#include "render/Renderer.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

class RopeBridge;

namespace Vantor {
class PlayerCheck;
}

namespace Vantor::Controller {

class PlayerController;

class PlayerAnimationConrtoller : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  // Aim guide, turned by the hero's aiming.
  engine::Handle<engine::Transform> direction;
  // Second guide: direction → up is the strike look-ahead direction.
  engine::Handle<engine::Transform> up;
  // Aim arrow; its first child turns with the angle, that child's children 10 and 11 are the
  // head and tail markers.
  engine::Handle<engine::Transform> arrow;
  // Hit flash with the triggers "OnHit" and "OnNormal"; its first child carries the body mesh.
  engine::Handle<engine::Animator> animHit;
  engine::Handle<engine::Renderer> meshRenderer;
  engine::Handle<RopeBridge> ropeL;
  engine::Handle<RopeBridge> ropeR;
  // Invoked when a rope shot reaches its end point.
  engine::Event<> OnRopeGoEnd;

  std::string animationName;
  float targetValue = 0;
  engine::Handle<PlayerCheck> playerCheck;
  engine::Handle<RopeBridge> _currentRope;
  engine::Handle<RopeBridge> _otherRope;
  std::string currentNameAnim = "idle1";
  std::string lastNameAnim;
  std::string lastPlayAnimName;
  std::vector<std::string> listCacheAnim;
  float countTimeCheck = 0;
  engine::RoutineHandle cacheCoroutine;
  std::function<void()> actionCache;
  engine::Handle<PlayerController> controller;
  float countTimeMove = 0;
  float totalTimeMove = 0;
  float ropeLength = 0;
  float countTimeCheckAnim = 0;
  bool isCheckAnim = false;
  bool isOnHit = false;
  float cacheTimeHit = 0;
  float countTimePlayAnim = 0;

  static void Describe(engine::TypeBuilder<PlayerAnimationConrtoller>& t);

  engine::Transform* Direction() const { return direction.Get(); }
  engine::Transform* Up() const { return up.Get(); }

  // Keeps the probe, frees both rope tips, hides the ropes, finds the hero on the parent and
  // plays "Aim_Ground_Idle".
  void Init(PlayerCheck* check);
  void PlayAnimIdle(int state);
  void PlayAnimSwing(int state, bool showRope);
  void PlayAnimAttack(int state);
  void PlayAnimSee(int state);
  void PlayAnimDie();
  // The aim pose for an angle in degrees: the aim clip frozen at value ÷ 360 (mirrored when
  // the hero faces −1), the arrow turned to the angle.
  void StartRecord(float value);
  void ActiveArrow(bool active);
  // The tail marker's (x, y) at the hero's depth: the origin of the aiming rays.
  engine::Vec3 GetArrowPos() const;
  // Unit vector from the tail marker to the head marker; zero when they coincide.
  engine::Vec3 GetDirectorArrow() const;
  // Hides both ropes and stops their tips' tweens.
  void OffRope();
  // Stops the tips' tweens.
  void OffActionRope();
  // Shoots the rope at `point`; OnRopeGoEnd fires when the tip arrives.
  void SetRopeEndPoint(engine::Vec3 point, IDLE_STATE currentState, bool isCreateFxWeb);
  // Retracts the rope over `time`, bringing `pullObject` (an enemy or box) to the hero.
  void RopePullBack(float time, engine::Transform* pullObject);
  void OnHit(bool enable);
  // The body mesh under animHit (PVP colours).
  engine::Renderer* GetMesh() const;
  // Animator speed back to 1 if it is running.
  void UpdateSpeed();
  // Animator speed 0.
  void Stop();
  // Queues a trigger: the first fires at once, each next one 0.25 real seconds after the one
  // before, and of three waiting the middle one is dropped.
  void PlayAnim(const std::string& triggerName);

  // Speed of a rope shot of `distance`: the near speed only strictly below the far distance.
  static float RopeSpeed(float distance);
  // Whether the clip the animator plays shows the pose `nameAnim` asks for.
  static bool ClipMatchesPose(const std::string& nameAnim, const std::string& clipName);

 protected:
  void OnTick() override;
  void OnDestroyed() override;

 private:
  void FirePlayAnim(float threshold);
  void ApplyNormalShape();
  void ShowRope(RopeBridge* shown, RopeBridge* hidden);
  void TickQueue(float realDt);
  void TickPoseCheck(float realDt);
  void TickRopeShot(float dt);
  void CreateFxWeb();
  float Facing() const;
  engine::Routine RefireAfter(float seconds);
  engine::Routine HideRopesAfter(float seconds);
  engine::Routine ReleaseFxAfter(engine::Handle<engine::Transform> fx, float seconds);
};

}  // namespace Vantor::Controller
