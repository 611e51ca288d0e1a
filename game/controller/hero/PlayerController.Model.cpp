// The hero's skin model, its collider shapes, the attack pose pick and the pull lock.
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Random.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

struct Shape {
  engine::CapsuleAxis axis;
  float height;
  float radius;
  Vec3 center;
};

// The ceiling flag matters only for NORMAL, where it shortens the capsule from 1.8 to 1.43. Attack
// and air shapes ignore it.
Shape ShapeOf(COLLIDER_TYPE type, bool onCeiling) {
  switch (type) {
    case COLLIDER_TYPE::ATTACK_1:
      return {engine::CapsuleAxis::Z, 2.3f, 0.58f, {0, 0.1f, -0.1f}};
    case COLLIDER_TYPE::ATTACK_2:
      return {engine::CapsuleAxis::Z, 2.3f, 0.58f, {0.2f, 0.15f, -0.1f}};
    case COLLIDER_TYPE::ATTACK_3:
      return {engine::CapsuleAxis::Y, 1.8f, 0.34f, {0, 0.42f, -0.1f}};
    case COLLIDER_TYPE::AIR:
      return {engine::CapsuleAxis::Y, 1.29f, 0.34f, {0, 0.34f, -0.16f}};
    case COLLIDER_TYPE::NORMAL:
      break;
  }
  if (onCeiling) return {engine::CapsuleAxis::Y, 1.43f, 0.34f, {0, 0.37f, -0.1f}};
  return {engine::CapsuleAxis::Y, 1.8f, 0.34f, {0, 0.1f, -0.1f}};
}

}  // namespace

// Replaces the model and returns the hero to an idle state on the ground. When the template is
// missing, the reset still happens but the model handle stays empty.
void PlayerController::ReloadCharacterVer2(int id) {
  engine::Transform& self = transform();
  // More children than numbObjectInPlayer means a model is attached. The first child with "Player"
  // in its name is removed, so the hero's other children should not carry that word.
  if (self.childCount() > numbObjectInPlayer) {
    for (int i = 0; i < self.childCount(); ++i) {
      engine::GameObject& child = self.GetChild(i)->gameObject();
      if (child.name.find("Player") != std::string::npos) {
        world().Destroy(child);
        break;
      }
    }
  }

  const std::string path = "Player/Player_" + std::to_string(id);
  engine::Handle<engine::GameObject> model;
  if (engine::Handle<engine::GameObject> tpl = engine::Resources::LoadTemplate(path)) {
    engine::GameObject& copy = world().Instantiate(*tpl, &self);
    copy.transform().SetLocalPosition({});
    copy.transform().SetLocalEulerAngles({});
    copy.transform().SetLocalScale(Vec3::One());
    model = copy;
  } else {
    engine::Log::Error("hero model '" + path + "' is missing; the hero has no model");
  }
  skinId = id;

  StartRoutine(LoadModelSetUp(model, id));
  rig = gameObject().GetComponent<engine::Rigidbody>();
  // Collected again on each reload, because ApplyShapeNextFrame reshapes the first entry.
  colliders.clear();
  for (engine::CapsuleCollider* c : gameObject().GetComponents<engine::CapsuleCollider>())
    colliders.emplace_back(c);
  if (rig) rig->SetIsKinematic(false);
  if (isChangeLayer) gameObject().SetLayer(Layer().player);
  isMove = false;
  if (trail) trail->SetActive(true);

  actionState = ACTION_STATE::IDLE;
  idleState = IDLE_STATE::GROUND;
  // The level's end belongs to the touch hero: a demonstration hero reloading its model must
  // not bring a finished room back to life.
  if (!isBot) isGameOver = false;
  // Drops a move still waiting for the old model's rope, so the new rope cannot trigger it.
  moveAction = nullptr;
  isShield = isPull = isInputDown = isWin = isFail = isShowPerform = false;
  countTimeSlowmotion = 0;
  checkCollision = isRotPlayer = canControl = true;
}

// An empty handle skips the setup. The scale is multiplied, so the 1 set at loading becomes 1.15,
// while position and angles are replaced outright.
engine::Routine PlayerController::LoadModelSetUp(engine::Handle<engine::GameObject> model, int id) {
  if (engine::GameObject* m = model.Get()) {
    engine::Transform& t = m->transform();
    t.SetAsFirstSibling();
    t.SetLocalPosition({0, -0.772f, 0});
    t.SetLocalEulerAngles({0, 180, 0});
    t.SetLocalScale(t.localScale() * 1.15f);
    animController = m->GetComponent<PlayerAnimationConrtoller>();
    if (animController) {
      animController->Init(playerCheck.Get());
      // This subscription connects the rope to movement: its end runs the stored moveAction.
      animController->OnRopeGoEnd.Add(this, [this] { OnRopeGoEnd(); });
    } else {
      engine::Log::Error("hero model '" + m->name + "' has no PlayerAnimationConrtoller");
    }
    OnCreateModel(id);
  }
  co_await engine::WaitSeconds(0.05);
}

void PlayerController::SetRadiusRig(COLLIDER_TYPE type) {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(ApplyShapeNextFrame(type));
}

// The frame's wait lets the caller finish changing idleState, so NORMAL picks the ceiling or
// upright capsule from the settled state. The colliders are tested after the wait because a reload
// may have changed them.
engine::Routine PlayerController::ApplyShapeNextFrame(COLLIDER_TYPE type) {
  co_await engine::NextFrame();
  if (colliders.empty() || !colliders.front()) co_return;
  const Shape s = ShapeOf(type, idleState == IDLE_STATE::CELING);
  engine::CapsuleCollider& c = *colliders.front();
  c.SetDirection(s.axis);
  c.SetHeight(s.height);
  c.SetRadius(s.radius);
  c.SetCenter(s.center);
}

// The aim angle is cut into 16 sectors of 22.5 degrees, paired left and right, such as 3 with 12.
// An angle of 100 gives sector 4 and a random pose; 200 gives sector 8 and pose 3.
void PlayerController::PlayAnimAttack() {
  if (!animController) return;
  const int sector = static_cast<int>(zRotate / 22.5f);
  int pose = 3;
  switch (sector) {
    case 0:
    case 15:
      pose = 2;
      break;
    case 1:
    case 2:
    case 13:
    case 14:
      pose = engine::Random::RangeInt(1, 2);
      break;
    case 3:
    case 4:
    case 11:
    case 12:
      pose = engine::Random::RangeInt(1, 3);
      break;
    case 5:
    case 6:
    case 9:
    case 10:
      // The draw chooses between poses 1 and 3 and leaves out 2.
      pose = engine::Random::RangeInt(0, 1) == 0 ? 1 : 3;
      break;
    // Sectors 7 and 8 keep pose 3, as does an angle of 360, which gives sector 16.
    default:
      break;
  }
  animController->PlayAnimAttack(pose);
}

// Until the timer ends, isPull makes OnInputDown ignore presses and stops OnInputUp before it can
// shoot.
void PlayerController::PullItem(float timePull) {
  isPull = true;
  StartRoutine(EndPullAfter(timePull));
}

engine::Routine PlayerController::EndPullAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  isPull = false;
}

}  // namespace Vantor::Controller
