/*
 * Runs the goblin's attack and his fall from and return to the board. StartAttack puts a pooled
 * bomb in the hand; ThrowBomb releases it with a second one, and each homes once its tween ends. A
 * counted hit unparents board and goblin, and LateStep keeps the board under him until Remount
 * rebuilds the chain of root, board and goblin. MoveToNextPos then moves the root, which carries
 * both. The flag updatePos marks the trailing board, isMove the travel.
 */
#include "controller/boss/BossGolbin.h"

#include "anim/Animator.h"
#include "controller/boss/GolbinBomb.h"
#include "controller/hero/PlayerController.h"
#include "core/Ease.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/POOL_TYPE.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

// The fallen board's shove, off to the side and up.
constexpr Vec3 kBoardFallForce{100, 100, 0};

GolbinBomb* BombOf(engine::Transform& t) {
  return t.gameObject().GetComponentInChildren<GolbinBomb>(true);
}

}  // namespace

void BossGolbin::Describe(engine::TypeBuilder<BossGolbin>& t) {
  t.Base<BossController>()
      .Field("contentBoss", &BossGolbin::contentBoss)
      .Field("board", &BossGolbin::board)
      .Field("animBoard", &BossGolbin::animBoard)
      .Field("contentBomb", &BossGolbin::contentBomb)
      .Field("boardMesh", &BossGolbin::boardMesh)
      .Method("StartAttack", &BossGolbin::StartAttack)
      .Method("ThrowBomb", &BossGolbin::ThrowBomb);
}

void BossGolbin::StartUp() {
  BossController::StartUp();
  timeEffectAttack = kAttackSeconds;
}

// Turns by mirroring the root in x instead of rotating. A hero at x 5 and the goblin at 3 give
// scale 1; an equal x gives -1.
void BossGolbin::RotateBoss() {
  engine::Transform* root = contentBoss.Get();
  PlayerController* hero = PlayerController::Instance.Get();
  if (!root || !hero) return;
  const bool right = hero->transform().position().x > transform().position().x;
  root->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
}

void BossGolbin::Attack() { BossController::Attack(); }

void BossGolbin::EndAttack() { BossController::EndAttack(); }

void BossGolbin::LateStep() {
  BossController::LateStep();
  if (!updatePos) return;
  if (engine::Transform* b = board.Get()) {
    Vec3 at = b->position();
    // Only x follows; the board keeps its own height, so the goblin can drop back onto it.
    at.x = transform().position().x;
    b->SetPosition(at);
  }
}

void BossGolbin::StartAttack() {
  // Only into an empty hand: an armed bomb already held is never dropped for a new one.
  if (bomb) return;
  ControlPool* pool = ControlPool::Instance();
  engine::Transform* hand = contentBomb.Get();
  if (!pool || !hand) return;
  engine::Transform* held = pool->CreatePoolByType(*hand, POOL_TYPE::GOLBIN_BOMB);
  if (!held) return;
  held->SetLocalPosition({});
  held->SetLocalRotation(engine::Quat::Identity());
  bomb = *held;
  if (GolbinBomb* b = BombOf(*held)) b->SetBoss(*this);
}

// For a bomb at (0,0,0) and a target at (3,4,0) the distance is 5 and the reach point
// (0.24,0.32,0), so the ends are (0.24,1.32,0) and (0.24,-0.68,0). With both points equal the
// direction is zero and the ends lie straight above and below.
std::pair<Vec3, Vec3> BossGolbin::PairTargets(Vec3 from, Vec3 target) {
  const Vec3 to = target - from;
  const float distance = to.Length();
  const Vec3 d = distance > 0.00001f ? to / distance : Vec3();
  const Vec3 p = from + d * kThrowReach;
  return {p + Vec3(0, kThrowSplit, 0), p - Vec3(0, kThrowSplit, 0)};
}

void BossGolbin::ThrowBomb() {
  engine::Transform* first = bomb.Get();
  if (!first) return;
  // Empties the hand first, so a repeated throw event does nothing and the next StartAttack can
  // take a new bomb.
  bomb = {};
  ControlPool* pool = ControlPool::Instance();
  engine::Transform* hand = contentBomb.Get();
  first->SetParent(nullptr, true);
  first->SetRotation(engine::Quat::Identity());
  first->SetLocalScale({1, 1, 1});  // not mirrored with the turned goblin
  const Vec3 from = first->position();
  engine::Transform* second =
      pool && hand ? pool->CreatePoolByType(*hand, POOL_TYPE::GOLBIN_BOMB) : nullptr;
  if (second) {
    second->SetParent(nullptr, true);
    second->SetPosition(from);
    second->SetRotation(engine::Quat::Identity());
    second->SetLocalScale({1, 1, 1});
    if (GolbinBomb* b = BombOf(*second)) b->SetBoss(*this);
  }
  PlayerController* hero = PlayerController::Instance.Get();
  const Vec3 target = hero ? hero->transform().position() : from;
  const auto [up, down] = PairTargets(from, target);
  const float speed = GameData::BombSpeed1();
  // The upper path sets the time for both bombs, so they arrive together even when the lower path
  // differs in length. A speed of zero gives no flight time instead of a division by zero.
  const float seconds = speed > 0 ? (up - from).Length() / speed : 0;
  ThrowOne(*first, up, seconds);
  if (second) ThrowOne(*second, down, seconds);
}

void BossGolbin::ThrowOne(engine::Transform& thrown, Vec3 to, float seconds) {
  // Each bomb starts homing when its own flight out ends.
  engine::Handle<GolbinBomb> homing(BombOf(thrown));
  engine::Tweens::Kill(thrown);
  engine::Tweens::Move(thrown, to, seconds).SetEase(engine::Ease::Linear).OnComplete([homing] {
    if (GolbinBomb* b = homing.Get()) b->isThrow = true;
  });
}

void BossGolbin::OnHit(Vec3 direction, bool isPlayer) {
  (void)isPlayer;
  // Only a hit the core counts unseats it: one inside the hit time or on the way to the next
  // station leaves it on its board.
  if (isMove || IgnoresHit()) return;
  if (engine::Animator* hover = animBoard.Get()) hover->SetEnabled(false);
  if (engine::Transform* b = board.Get()) b->SetParent(nullptr, true);
  transform().SetParent(nullptr, true);
  updatePos = true;
  // Runs after the detaching, so the knock-back leaves the board behind, and before the hp test,
  // which needs the count after this hit.
  BossController::OnHit(direction, false);
  if (hp < 1) DropBoard();
}

void BossGolbin::DropBoard() {
  engine::Transform* b = board.Get();
  if (!b) return;
  engine::GameObject& o = b->gameObject();
  // A second death hit finds the body already there.
  if (o.GetComponent<engine::Rigidbody>()) return;
  // Otherwise LateStep would keep pulling the falling board back to the goblin's x.
  updatePos = false;
  if (auto* box = o.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  o.SetLayer(engine::Layers::NameToLayer("Ragdoll"));
  auto* body = o.AddComponent<engine::Rigidbody>();
  body->SetConstraints(0);
  body->AddForce(kBoardFallForce, engine::ForceMode::Force);
  if (engine::MeshRenderer* deck = boardMesh.Get()) {
    if (auto shared = engine::Resources::Load<engine::Material>("Material/BossDie")) {
      // A copy takes the grey factor, so the loaded material stays unchanged for other users.
      auto grey = std::make_shared<engine::Material>(*shared);
      grey->SetFloat("_GrayFactor", 1);
      deck->SetMaterial(grey);
    }
  }
}

void BossGolbin::OnTriggerBegin(engine::Collider& other) { Remount(other); }

void BossGolbin::OnTriggerStay(engine::Collider& other) { Remount(other); }

void BossGolbin::Remount(engine::Collider& other) {
  if (other.gameObject().tag != "Board" || !isAlive) return;
  engine::Rigidbody* body = rigidBody.Get();
  // Only while falling back after a hit.
  if (!body || !body->useGravity()) return;
  if (stateCollisionGroundOnHit == 1) {
    // Marks the landing. If this already orders the travel, TravelLater still waits first, so the
    // hierarchy below is rebuilt before the root moves.
    stateCollisionGroundOnHit = 2;
    OnCheckReState();
  }
  // With gravity off, the test above turns later stay contacts away.
  body->SetUseGravity(false);
  body->SetVelocity({});
  engine::Transform* root = contentBoss.Get();
  engine::Transform* b = board.Get();
  if (root && b) {
    // The root goes to the board before becoming its parent, or it would drag the board along; the
    // goblin then snaps to the board's origin.
    root->SetPosition(b->position());
    b->SetParent(root, true);
    transform().SetParent(b, true);
    transform().SetLocalPosition({});
  }
  updatePos = false;
  body->SetIsKinematic(true);
}

void BossGolbin::MoveToNextPos() {
  // Set before the delay, so hits are ignored during the wait as well as the flight.
  isMove = true;
  StartRoutine(TravelLater());
}

engine::Routine BossGolbin::TravelLater() {
  co_await engine::WaitSeconds(kTravelDelay);
  if (engine::Rigidbody* body = rigidBody.Get()) body->SetIsKinematic(true);
  engine::Transform* root = contentBoss.Get();
  // Two hit points left give station 1, one left gives station 2.
  const int next = 3 - hp;
  if (hp <= 0 || !root || next < 0 || next >= static_cast<int>(posOfBoss.size())) co_return;
  engine::Transform* station = posOfBoss[next].Get();
  if (!station) co_return;
  engine::Handle<BossGolbin> self(this);
  engine::Tweens::Kill(*root);
  engine::Tweens::Move(*root, station->position(), kTravelSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        BossGolbin* me = self.Get();
        if (!me) return;
        // The body stays kinematic until arrival, so the tween alone moves the goblin; only now
        // can he be hit again.
        if (engine::Rigidbody* body = me->rigidBody.Get()) body->SetIsKinematic(false);
        me->stateCollisionGroundOnHit = 0;
        me->isAttack = false;
        if (engine::Animator* hover = me->animBoard.Get()) hover->SetEnabled(true);
        me->isMove = false;
        me->SetLayer("Boss");
      });
}

void BossGolbin::EndActionDie() {
  if (engine::Transform* root = contentBoss.Get()) root->gameObject().SetActive(false);
  // The killing hit has unparented the board, so switching off the root would not reach it.
  if (engine::Transform* b = board.Get()) b->gameObject().SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossGolbin)
