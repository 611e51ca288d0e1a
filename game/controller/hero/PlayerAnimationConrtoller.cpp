/*
 * Drives the hero's poses, aim arrow and web ropes. Pose calls are compared with lastNameAnim;
 * idle, swing and aim triggers usually go through a short queue that OnTick drains, while attacks
 * and aim scrubbing play clips directly. SetRopeEndPoint picks a rope and tweens its tip to the
 * target, OnTick lengthens the segments meanwhile, and arrival raises OnRopeGoEnd; RopePullBack
 * later shortens the rope and may drag an object along. Init has to run first: it detaches the
 * tips and finds the controller on the parent, without which collider shapes are left alone.
 */
#include "controller/hero/PlayerAnimationConrtoller.h"

#include <algorithm>
#include <cmath>

#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "controller/hero/RopeBridge.h"
#include "foundation/GameData.h"
#include "scene/GameObject.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "view/BoxView.h"

using engine::Transform;
using engine::Vec3;

namespace Vantor::Controller {

namespace {

constexpr int kArrowHead = 10;
constexpr int kArrowTail = 11;
constexpr float kQueueHold = 0.25f;
constexpr float kPoseCheckPeriod = 0.5f;
constexpr float kRefireDelay = 0.22f;
constexpr float kHitFlashGap = 0.1f;
constexpr float kRopeRetracted = 0.01f;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

Transform* Tip(RopeBridge* rope) { return rope ? rope->EndPoint.Get() : nullptr; }

void KillTweens(Transform* t) {
  if (t) engine::Tweens::Kill(t->gameObject());
}

void SetRopeShown(RopeBridge* rope, bool shown) {
  if (rope) rope->gameObject().SetActive(shown);
}

}  // namespace

void PlayerAnimationConrtoller::Describe(engine::TypeBuilder<PlayerAnimationConrtoller>& t) {
  t.Field("anim", &PlayerAnimationConrtoller::anim)
      .Field("direction", &PlayerAnimationConrtoller::direction)
      .Field("up", &PlayerAnimationConrtoller::up)
      .Field("arrow", &PlayerAnimationConrtoller::arrow)
      .Field("animHit", &PlayerAnimationConrtoller::animHit)
      .Field("meshRenderer", &PlayerAnimationConrtoller::meshRenderer)
      .Field("ropeL", &PlayerAnimationConrtoller::ropeL)
      .Field("ropeR", &PlayerAnimationConrtoller::ropeR);
}

void PlayerAnimationConrtoller::Init(PlayerCheck* check) {
  playerCheck = check;
  for (RopeBridge* rope : {ropeL.Get(), ropeR.Get()}) {
    // Detached tips keep their place in the world, so a fixed rope end does not swing with the
    // hero's body.
    if (Transform* tip = Tip(rope)) tip->SetParent(nullptr, true);
  }
  OffRope();
  // Only the direct parent is searched, so the model has to sit right under the object that
  // carries the controller.
  if (Transform* parent = transform().parent())
    controller = parent->gameObject().GetComponent<PlayerController>();
  if (anim) anim->Play("Aim_Ground_Idle");
}

void PlayerAnimationConrtoller::OnDestroyed() {
  // The tips were taken out of the model by Init; they go with it.
  for (RopeBridge* rope : {ropeL.Get(), ropeR.Get()}) {
    Transform* tip = Tip(rope);
    // A tip still under the model is destroyed along with it; only a detached one would be left
    // behind.
    if (tip && !tip->IsChildOf(transform())) world().Destroy(tip->gameObject());
  }
}

void PlayerAnimationConrtoller::PlayAnimIdle(int state) {
  std::string name = "idle" + std::to_string(state);
  currentNameAnim = name;
  // A repeated idle changes nothing, not even the arrow, whereas swing, attack and aim calls hide
  // the arrow before this test.
  if (name == lastNameAnim) return;
  ActiveArrow(false);
  lastNameAnim = name;
  PlayAnim(name);
  if (anim) anim->SetSpeed(1);
  SetRopeShown(ropeL.Get(), false);
  SetRopeShown(ropeR.Get(), false);
}

void PlayerAnimationConrtoller::PlayAnimSwing(int state, bool showRope) {
  std::string name = "swing" + std::to_string(state);
  currentNameAnim = name;
  ActiveArrow(false);
  if (name == lastNameAnim) return;
  SetRopeShown(ropeL.Get(), false);
  SetRopeShown(ropeR.Get(), false);
  if (lastNameAnim == "see2") {
    // The wall's aim clip was scrubbed directly, so the "see2" transition never ran and its
    // trigger is still set (or still queued): left alone it takes the swing straight back to
    // the aim pose. The swing played here supersedes whatever the queue holds.
    listCacheAnim.clear();
    if (anim) {
      anim->ResetTrigger("see2");
      anim->Play("Swing_0" + std::to_string(state));
    }
    ApplyNormalShape();
  } else {
    PlayAnim(name);
  }
  if (anim) anim->SetSpeed(1);
  lastNameAnim = name;
  if (showRope) {
    // States 1 to 3 hang from the left rope and 4 from the right; with any other state both stay
    // hidden.
    if (state >= 1 && state <= 3)
      ShowRope(ropeL.Get(), ropeR.Get());
    else if (state == 4)
      ShowRope(ropeR.Get(), ropeL.Get());
  }
}

void PlayerAnimationConrtoller::PlayAnimAttack(int state) {
  std::string name = "attack" + std::to_string(state);
  currentNameAnim = name;
  ActiveArrow(false);
  if (name == lastNameAnim) return;
  lastNameAnim = name;
  // Attacks skip the queue and empty it, so a waiting pose cannot fire in the middle of the
  // strike.
  listCacheAnim.clear();
  if (anim) {
    anim->Rebind();
    anim->Play("Attack_0" + std::to_string(state));
  }
  // The attack shape holds until a later pose or aim update calls ApplyNormalShape.
  if (PlayerController* hero = controller.Get()) {
    if (state == 1)
      hero->SetRadiusRig(COLLIDER_TYPE::ATTACK_1);
    else if (state == 2)
      hero->SetRadiusRig(COLLIDER_TYPE::ATTACK_2);
    else if (state == 3)
      hero->SetRadiusRig(COLLIDER_TYPE::ATTACK_3);
  }
  if (anim) anim->SetSpeed(1);
}

void PlayerAnimationConrtoller::PlayAnimSee(int state) {
  std::string name = "see" + std::to_string(state);
  currentNameAnim = name;
  ActiveArrow(false);
  if (name == lastNameAnim) return;
  lastNameAnim = name;
  PlayAnim(name);
  static const char* const kAimClips[] = {"Aim_Ground", "Aim_Wall", "Aim_Celing", "Aim_Air"};
  // Remembers the clip that StartRecord will scrub. A state outside 1 to 4 keeps the earlier clip
  // name.
  if (state >= 1 && state <= 4) animationName = kAimClips[state - 1];
  targetValue = 0;
  ActiveArrow(true);
  // The ground aim uses the left rope's hand, the same choice SetRopeEndPoint makes for the shot,
  // so the arrow starts where the rope will.
  RopeBridge* holder = state == 1 ? ropeL.Get() : ropeR.Get();
  if (arrow && holder) {
    arrow->SetParent(holder->transform().parent(), true);
    arrow->SetLocalPosition({});
  }
}

void PlayerAnimationConrtoller::PlayAnimDie() {
  // With "die" as the last name, ClipMatchesPose accepts whatever clip is playing, so the pose
  // check does not trigger it again.
  lastNameAnim = "die";
  listCacheAnim.clear();
  if (anim) anim->SetTrigger("die");
}

// The sign of the hero's z scale tells the side; without a controller the hero counts as
// unmirrored.
float PlayerAnimationConrtoller::Facing() const {
  const PlayerController* hero = controller.Get();
  if (!hero) return 1;
  return hero->transform().localScale().z < 0 ? -1.0f : 1.0f;
}

// Shows the aim at an angle in degrees by freezing the animator and jumping to the matching point
// of the aim clip, instead of letting it play.
void PlayerAnimationConrtoller::StartRecord(float value) {
  targetValue = value;
  if (anim) anim->SetSpeed(0);
  if (Transform* a = arrow.Get()) {
    if (Transform* pivot = a->GetChild(0)) pivot->SetLocalEulerAngles({0, 0, value});
    a->SetEulerAngles({0, 0, 0});
    // A mirrored hero mirrors the arrow too; undo it so the arrow points where the hero aims.
    Vec3 s = a->localScale();
    // Taking the absolute value first keeps repeated calls from flipping the arrow back and forth.
    a->SetLocalScale({std::fabs(s.x) * Facing(), s.y, s.z});
  }
  float facing = Facing();
  // The clip spans a full turn, read backwards for a mirrored hero: 90 degrees is 0.25 of the
  // clip, or 0.75 when mirrored.
  float t = facing > 0 ? value / 360.0f : 1.0f - value / 360.0f;
  if (anim && !animationName.empty()) anim->Play(animationName, 0, t);
  ApplyNormalShape();
  // FirePlayAnim compares against this moment to decide whether an idle pose needs a second
  // trigger.
  countTimePlayAnim = world().timeSinceLevelLoad();
}

void PlayerAnimationConrtoller::ActiveArrow(bool active) {
  if (arrow) arrow->gameObject().SetActive(active);
}

// The tail's position moved to the hero's depth, so that aiming stays in the play plane. A missing
// arrow part gives the zero vector, which callers cannot tell from a real origin.
Vec3 PlayerAnimationConrtoller::GetArrowPos() const {
  Transform* pivot = arrow ? arrow->GetChild(0) : nullptr;
  Transform* tail = pivot ? pivot->GetChild(kArrowTail) : nullptr;
  if (!tail) return {};
  Vec3 p = tail->position();
  const PlayerController* hero = controller.Get();
  return {p.x, p.y, hero ? hero->transform().position().z : p.z};
}

Vec3 PlayerAnimationConrtoller::GetDirectorArrow() const {
  Transform* pivot = arrow ? arrow->GetChild(0) : nullptr;
  Transform* head = pivot ? pivot->GetChild(kArrowHead) : nullptr;
  Transform* tail = pivot ? pivot->GetChild(kArrowTail) : nullptr;
  if (!head || !tail) return {};
  // Runs from tail to head with length 1; the early return gives zero length instead.
  return (head->position() - tail->position()).Normalized();
}

void PlayerAnimationConrtoller::OffRope() {
  for (RopeBridge* rope : {ropeL.Get(), ropeR.Get()}) {
    if (!rope) continue;
    // Two kinds of tween are stopped: the shortening of the segments is tied to the rope's object,
    // the flight to the tip's.
    engine::Tweens::Kill(rope->gameObject());
    KillTweens(Tip(rope));
    SetRopeShown(rope, false);
  }
}

// Stops only the tips where they are. The ropes stay visible and a running shortening goes on,
// unlike in OffRope.
void PlayerAnimationConrtoller::OffActionRope() {
  KillTweens(Tip(ropeL.Get()));
  KillTweens(Tip(ropeR.Get()));
}

void PlayerAnimationConrtoller::ShowRope(RopeBridge* shown, RopeBridge* hidden) {
  SetRopeShown(hidden, false);
  SetRopeShown(shown, true);
  // Later rope steps act on this pair, so the choice of hand made here lasts until the next
  // ShowRope.
  _currentRope = shown;
  _otherRope = hidden;
}

float PlayerAnimationConrtoller::RopeSpeed(float distance) {
  return distance < GameData::DistanceCheckRopeFar() ? GameData::SpeedRopeNear()
                                                     : GameData::SpeedRopeFar();
}

void PlayerAnimationConrtoller::SetRopeEndPoint(Vec3 point, IDLE_STATE currentState,
                                                bool isCreateFxWeb) {
  if (currentState == IDLE_STATE::GROUND)
    ShowRope(ropeL.Get(), ropeR.Get());
  else
    ShowRope(ropeR.Get(), ropeL.Get());
  ActiveArrow(false);
  const PlayerController* hero = controller.Get();
  // Bots shoot silently; a missing controller counts as a player.
  if (!hero || !hero->isBot) {
    if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("WebSwing");
  }
  RopeBridge* rope = _currentRope.Get();
  if (!rope || !rope->StartPoint || !rope->EndPoint) return;
  Transform& tip = *rope->EndPoint;
  // Ends an earlier flight before the tip is put back at the hand, or two tweens would pull it at
  // once.
  engine::Tweens::Kill(tip.gameObject());
  Vec3 start = rope->StartPoint->position();
  tip.SetPosition(start);
  // The hidden rope's tip serves as a marker for the target, which CreateFxWeb reads when the shot
  // lands.
  if (Transform* marker = Tip(_otherRope.Get())) marker->SetPosition(point);

  float d = Vec3::Distance(start, point);
  // A shot of 12 units at speed 40 takes 0.3 seconds; if the cap were 0.2, it would take 0.2 and
  // fly faster.
  totalTimeMove = std::min(d / RopeSpeed(d), GameData::TimeMaxRopeMove());
  countTimeMove = 0;
  // The segment length the shot grows towards: 18 units give 0.5. TickRopeShot scales it up from
  // the zero set below.
  ropeLength = d / 36;
  rope->ropeSegLen = 0;

  engine::TweenRef tween;
  PlayerCheck* check = playerCheck.Get();
  // On a moving surface the tip flies in that surface's parent space, so it still lands on the
  // right spot after the surface has shifted.
  Transform* moverSpace = check && check->isMover ? check->transform().parent() : nullptr;
  if (moverSpace) {
    tip.SetParent(moverSpace, true);
    tween = engine::Tweens::LocalMove(tip, moverSpace->InverseTransformPoint(point), totalTimeMove);
  } else {
    tip.SetParent(nullptr, true);
    tween = engine::Tweens::Move(tip, point, totalTimeMove);
  }
  engine::Handle<PlayerAnimationConrtoller> self(this);
  tween.OnComplete([self, isCreateFxWeb] {
    if (!self) return;
    self->OnRopeGoEnd.Invoke();
    // A listener of the event may destroy this component, hence the second check of the handle.
    if (isCreateFxWeb && self) self->CreateFxWeb();
  });
}

void PlayerAnimationConrtoller::CreateFxWeb() {
  PlayerCheck* check = playerCheck.Get();
  RopeBridge* other = _otherRope.Get();
  Transform* space = check ? check->transform().parent() : nullptr;
  ControlPool* pool = ControlPool::Instance();
  if (!space || !other || !other->StartPoint || !other->EndPoint || !pool) return;
  // The web is parented to the surface's parent, so it travels with a moving one.
  Transform* fx = pool->CreatePoolByType(*space, POOL_TYPE::FX_WEB);
  if (!fx) return;
  Vec3 aimed = other->EndPoint->position();
  const PlayerController* hero = controller.Get();
  // The web is turned by 90 degrees for floors and ceilings and left upright for other surfaces.
  bool onPlane =
      hero && (hero->nextState == IDLE_STATE::GROUND || hero->nextState == IDLE_STATE::CELING);
  float z = onPlane ? 90.0f : 0.0f;
  // Tilts by the side of the shot: a target at x 5 seen from a hand at x 2 gives -10, one to the
  // left gives 10.
  float y = aimed.x > other->StartPoint->position().x ? -10.0f : 10.0f;
  fx->SetLocalEulerAngles({0, y, z});
  fx->SetLocalScale({1, 1, 1});
  fx->SetPosition(aimed);
  StartRoutine(ReleaseFxAfter(engine::Handle<Transform>(fx), 1.0f));
}

engine::Routine PlayerAnimationConrtoller::ReleaseFxAfter(engine::Handle<Transform> fx,
                                                          float seconds) {
  co_await engine::WaitSeconds(seconds);
  ControlPool* pool = ControlPool::Instance();
  // The effect may have been destroyed during the wait, so both it and the pool are checked again.
  if (fx && pool) pool->Remove(*fx);
}

// Shortens the current rope over the hero's move of `time` seconds. With an object to pull, it
// also brings the object to where the hero stands now and times the rope to the meeting of the
// two.
void PlayerAnimationConrtoller::RopePullBack(float time, Transform* pullObject) {
  RopeBridge* rope = _currentRope.Get();
  auto retract = [](RopeBridge* r, float seconds) {
    if (!r) return;
    engine::Handle<RopeBridge> handle(r);
    engine::Tweens::To(r->ropeSegLen, kRopeRetracted, seconds, [handle](float v) {
      if (handle) handle->ropeSegLen = v;
    }).SetTarget(r->gameObject());
  };
  if (!pullObject) {
    retract(rope, time);
    return;
  }
  if (auto* enemy = pullObject->gameObject().GetComponent<EnemyController>()) {
    // Shield bearers are not dragged; the rope just comes back as if nothing had been caught.
    if (enemy->type == ENEMY_TYPE::SHIELD) {
      retract(rope, time);
      return;
    }
    enemy->SetPull();
  }
  PlayerController* hero = controller.Get();
  PlayerCheck* check = playerCheck.Get();
  if (!hero || !check) return;
  Vec3 heroPos = hero->transform().position();
  // k is the hero's speed over this move, and the object travels at k times the pull factor.
  // Covering 6 units in 0.5 seconds makes k 12; with a gap of 6 and a factor of 0.5, the two close
  // in on each other in 6 / 18, about 0.33 seconds, while the object alone needs 6 / 6, or 1
  // second, to reach the hero's old place.
  float k = Vec3::Distance(heroPos, check->transform().position()) / time;
  float gap = Vec3::Distance(pullObject->position(), heroPos);
  float pull = GameData::PullSpeed();
  float t1 = gap / (k + k * pull);
  float t2 = gap / (k * pull);
  // A hero already on its spot has no speed to pull with: the pull then takes the move's time.
  if (!std::isfinite(t1)) t1 = time;
  if (!std::isfinite(t2)) t2 = time;
  StartRoutine(HideRopesAfter(t1));

  engine::Handle<BoxView> box(pullObject->gameObject().GetComponent<BoxView>());
  if (box) box->DeActiveTutorial();
  engine::Handle<PlayerController> heroHandle(hero);
  engine::Handle<Transform> pulled(pullObject);
  // The goal is the hero's position at the start of the pull and is not updated as the hero flies.
  // Only a tutorial box is kicked on arrival.
  engine::Tweens::Move(*pullObject, heroPos, t2).OnComplete([heroHandle, pulled, box] {
    if (box && box->CheckTutorial() && heroHandle && pulled) heroHandle->KickTheBox(*pulled);
  });

  if (Transform* tip = Tip(rope)) {
    // The shot's own flight must end before the tip turns back with the pulled object.
    engine::Tweens::Kill(tip->gameObject());
    Transform* moverSpace = check->isMover ? check->transform().parent() : nullptr;
    tip->SetParent(moverSpace, true);
    if (moverSpace)
      engine::Tweens::LocalMove(*tip, moverSpace->InverseTransformPoint(heroPos), t2);
    else
      engine::Tweens::Move(*tip, heroPos, t2);
  }
  hero->PullItem(t2);
  retract(rope, t1);
}

engine::Routine PlayerAnimationConrtoller::HideRopesAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  SetRopeShown(ropeL.Get(), false);
  SetRopeShown(ropeR.Get(), false);
}

// Switches the hit flash, ignoring a repeat of the current state and any change within 0.1 seconds
// of the last. Ignored changes are not kept: on at 2.00 and off at 2.05 leaves it on, until
// another off call comes after 2.10.
void PlayerAnimationConrtoller::OnHit(bool enable) {
  if (enable == isOnHit) return;
  float now = world().timeSinceLevelLoad();
  if (now - cacheTimeHit <= kHitFlashGap) return;
  isOnHit = enable;
  cacheTimeHit = now;
  if (animHit) animHit->SetTrigger(enable ? "OnHit" : "OnNormal");
}

// Prefers the renderer on the first child of animHit; the fallback may be empty, so callers must
// expect null.
engine::Renderer* PlayerAnimationConrtoller::GetMesh() const {
  if (animHit) {
    if (Transform* body = animHit->transform().GetChild(0)) {
      if (auto* r = body->gameObject().GetComponent<engine::Renderer>()) return r;
    }
  }
  return meshRenderer.Get();
}

void PlayerAnimationConrtoller::UpdateSpeed() {
  // A speed of 0 means a frozen aim or a stopped hero, and that is left alone.
  if (anim && anim->speed() != 0) anim->SetSpeed(1);
}

void PlayerAnimationConrtoller::Stop() {
  if (anim) anim->SetSpeed(0);
}

void PlayerAnimationConrtoller::ApplyNormalShape() {
  if (PlayerController* hero = controller.Get()) hero->SetRadiusRig(COLLIDER_TYPE::NORMAL);
}

// The front entry is the trigger already fired and being held, so at most one other waits behind
// it. With "idle1" held and "swing2" waiting, adding "see1" drops "swing2", and the newest request
// wins.
void PlayerAnimationConrtoller::PlayAnim(const std::string& triggerName) {
  listCacheAnim.push_back(triggerName);
  if (listCacheAnim.size() == 1)
    FirePlayAnim(0.15f);
  else if (listCacheAnim.size() == 3)
    listCacheAnim.erase(listCacheAnim.begin() + 1);
}

void PlayerAnimationConrtoller::FirePlayAnim(float threshold) {
  const std::string name = listCacheAnim.front();
  if (anim) {
    // A trigger the animator has not used yet would stay set and could pull it back to the older
    // pose later.
    if (lastPlayAnimName.size() > 2) anim->ResetTrigger(lastPlayAnimName);
    anim->SetTrigger(name);
  }
  lastPlayAnimName = name;
  ApplyNormalShape();
  // A second trigger still waiting for the previous pose must not fire over this one.
  if (cacheCoroutine) StopRoutine(cacheCoroutine);
  cacheCoroutine = {};
  // An aim pose updated just before may still hold the animator; fire the rest pose again.
  if (Contains(name, "idle") && world().timeSinceLevelLoad() - countTimePlayAnim < threshold) {
    actionCache = [this] {
      if (anim) anim->SetTrigger(lastPlayAnimName);
      ApplyNormalShape();
    };
    cacheCoroutine = StartRoutine(RefireAfter(kRefireDelay));
  }
}

engine::Routine PlayerAnimationConrtoller::RefireAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (actionCache) actionCache();
}

// Tells whether the playing clip suits the requested pose. Only idle poses are really compared;
// the rest pass, since their clips may run on into others.
bool PlayerAnimationConrtoller::ClipMatchesPose(const std::string& nameAnim,
                                                const std::string& clipName) {
  if (Contains(nameAnim, "die") || Contains(clipName, "die")) return true;
  if (!Contains(nameAnim, "idle")) return true;
  if (nameAnim == "idle1") return clipName == "Ground_Idle" || clipName == "Ground_Rebounce";
  if (nameAnim == "idle2") return clipName == "Wall_Idle" || clipName == "Wall_Rebounce";
  if (nameAnim == "idle3") return clipName == "Celing_Idle" || clipName == "Celing_Rebounce";
  return false;
}

// Runs on unscaled time, so slow motion does not hold poses back. The front entry is dropped after
// a quarter second and the next one, if any, is fired.
void PlayerAnimationConrtoller::TickQueue(float realDt) {
  if (listCacheAnim.empty()) return;
  countTimeCheck += realDt;
  if (countTimeCheck < kQueueHold) return;
  countTimeCheck = 0;
  listCacheAnim.erase(listCacheAnim.begin());
  if (!listCacheAnim.empty()) FirePlayAnim(kQueueHold);
}

// Nothing is compared between a press and its release, when StartRecord may be holding an aim clip
// on purpose.
void PlayerAnimationConrtoller::TickPoseCheck(float dt) {
  if (engine::Input::pointerPressedThisFrame())
    isCheckAnim = false;
  else if (engine::Input::pointerReleasedThisFrame())
    isCheckAnim = true;
  if (!isCheckAnim) return;
  countTimeCheckAnim += dt;
  if (countTimeCheckAnim < kPoseCheckPeriod) return;
  countTimeCheckAnim = 0;
  if (!anim) return;
  const std::string& clip = anim->GetCurrentClipName(0);
  // Sends the trigger straight to the animator, past the queue, to recover a pose whose first
  // trigger was lost. An empty clip name proves nothing and is skipped.
  if (!clip.empty() && !ClipMatchesPose(lastNameAnim, clip)) anim->SetTrigger(lastNameAnim);
}

void PlayerAnimationConrtoller::TickRopeShot(float dt) {
  if (countTimeMove >= totalTimeMove) return;
  countTimeMove += dt;
  // With ropeLength 0.5, 0.2 seconds into the shot the segments measure 0.1. Growth ends with the
  // flight time, which leaves ropeSegLen free for the shortening tween.
  if (RopeBridge* rope = _currentRope.Get())
    rope->ropeSegLen = std::min(std::max(countTimeMove, 0.0f), 1.0f) * ropeLength;
}

void PlayerAnimationConrtoller::OnTick() {
  TickQueue(world().unscaledDeltaTime());
  TickPoseCheck(world().deltaTime());
  TickRopeShot(world().deltaTime());
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::PlayerAnimationConrtoller)
