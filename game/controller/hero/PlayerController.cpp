// The hero's registration, life cycle, time scale and body helpers.
#include "controller/hero/PlayerController.h"

#include <algorithm>

#include "anim/Animator.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/ListenInput.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "core/StaticReset.h"
#include "foundation/Data.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "view/MapView.h"

namespace Vantor::Controller {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Keep(PlayerController::Instance, PlayerController::isGameOver);

using engine::Vec3;

namespace {
// The physics step in seconds at full speed; SetTimeScale multiplies it by the current scale.
constexpr float kPhysicsStep = 0.02f;
}  // namespace

// The strings are the names under which content finds these members, so renaming a C++ member must
// leave its string as it is. The three methods are registered the same way, to be reached by name.
void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
  t.Field("trail", &PlayerController::trail)
      .Field("checkPoint", &PlayerController::checkPoint)
      .Field("playerCheck", &PlayerController::playerCheck)
      .Field("imgHp", &PlayerController::imgHp)
      .Field("lbName", &PlayerController::lbName)
      .Field("animSpotted", &PlayerController::animSpotted)
      .Field("isBot", &PlayerController::isBot)
      .Field("isSlowMove", &PlayerController::isSlowMove)
      .Field("isChangeLayer", &PlayerController::isChangeLayer)
      .Field("hitTrans", &PlayerController::hitTrans)
      .Field("numbObjectInPlayer", &PlayerController::numbObjectInPlayer)
      .Field("noBomAttack", &PlayerController::noBomAttack)
      .Field("hp", &PlayerController::hp)
      .Method("OnInputDown", &PlayerController::OnInputDown)
      .Method("OnInputUp", &PlayerController::OnInputUp)
      .Method("HideName", &PlayerController::HideName);
}

// The first five values are layer indices, the last three are bit masks that may cover several
// layers; the two kinds must not be swapped.
void PlayerController::HeroLayers::Load() {
  loaded = true;
  using engine::Layers::GetMask;
  using engine::Layers::NameToLayer;
  player = NameToLayer("Player");
  playerMove = NameToLayer("PlayerMove");
  playerBack = NameToLayer("PlayerBack");
  target = NameToLayer("Target");
  noCollision = NameToLayer("NoCollision");
  surfaceRay = GetMask({"Default", "ItemTouch"});
  strikeRay = GetMask({"Enemy", "Default", "Box"});
  lookAheadRay = GetMask({"Enemy", "Boss"});
}

// Expects Load to have run, which going through Layer() ensures. A name outside the three cached
// ones still resolves, at the price of a lookup by name on each call.
int PlayerController::HeroLayers::Of(const std::string& name) const {
  if (name == "Player") return player;
  if (name == "PlayerMove") return playerMove;
  if (name == "PlayerBack") return playerBack;
  return engine::Layers::NameToLayer(name);
}

const PlayerController::HeroLayers& PlayerController::Layer() {
  if (!layers_.loaded) layers_.Load();
  return layers_;
}

// A bot shares this class, so it must leave Instance alone or code asking for the hero would get
// the bot.
void PlayerController::OnCreate() {
  if (!isBot) Instance = this;
}

void PlayerController::OnBegin() {
  world().timeSettings().targetFrameRate = 60;
  // Until a landing replaces them, the revive point is the place where the scene put the hero,
  // resting on the ground.
  cachePos = transform().position();
  cacheIdle = IDLE_STATE::GROUND;
  // A virtual call, so a derived hero can load its model in its own way from this shared start
  // step.
  ReloadCharacterVer2(Data::GetSkinPlayer());
  transform().SetLocalEulerAngles({0, -90, 0});
  // A bot takes no touches. The lambdas call the virtual handlers, so a derived hero's override
  // receives the press, and they are stored under `this` so that OnDestroyed can take them out
  // again.
  if (!isBot) {
    ListenInput* input = ListenInput::Instance();
    if (input) {
      input->actionInputDown.Add(this, [this] { OnInputDown(); });
      input->actionInputUp.Add(this, [this] { OnInputUp(); });
    }
  }
  cacheLayer = "Player";
  if (View::MapView* map = View::MapView::Instance())
    map->actionStartGame.Add(this, [this] { isStart = true; });
  cacheParent = transform().parent();
  // Only the local z changes; x and y stay as the scene placed them.
  if (playerCheck && playerCheck->ChangeZ) {
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, EnemyController::kPlayDepth});
  }
}

// The stored lambdas hold a bare `this`, so they have to be gone before the hero is, or the next
// press or game start would call into a destroyed object.
void PlayerController::OnDestroyed() {
  if (ListenInput::Exists()) {
    if (ListenInput* input = ListenInput::Instance()) {
      input->actionInputDown.RemoveOwner(this);
      input->actionInputUp.RemoveOwner(this);
    }
  }
  if (View::MapView::Exists()) {
    if (View::MapView* map = View::MapView::Instance()) map->actionStartGame.RemoveOwner(this);
  }
}

void PlayerController::HideName() {
  if (lbName) lbName->SetActive(false);
}

void PlayerController::SetTimeScale(float value) {
  // The time scale belongs to the whole world, so a bot's slow motion must not slow the hero's
  // game.
  if (isBot) return;
  float v = std::min(value, 1.0f);
  world().SetTimeScale(v);
  // The step shrinks with the scale: a value of 0.25 gives 0.005 s, while a value of 2 is first
  // capped to 1 and gives 0.02 s.
  world().timeSettings().fixedDeltaTime = kPhysicsStep * v;
  timeScale = v;
  // The exact comparison holds because std::min returns exactly 1 for any value of 1 or more.
  if (v == 1) countTimeCheckTimeScale = 0;
}

// Does nothing for the base hero; a derived class overrides it to react.
void PlayerController::ViewEnemy(engine::Transform& /*enemy*/) {}

void PlayerController::OnCreateModel(int /*id*/) {}

// Reads the side from the sign of the local z scale: -1.5 gives -1, while 0 counts as positive and
// gives 1.
float PlayerController::Facing() const { return transform().localScale().z < 0 ? -1.0f : 1.0f; }

Vec3 PlayerController::Velocity() const { return rig ? rig->velocity() : Vec3(); }

// Without a body the value is dropped, not kept for later, so set it again once the model has
// brought one.
void PlayerController::SetVelocity(Vec3 v) {
  if (rig) rig->SetVelocity(v);
}

void PlayerController::SetGravity(bool on) {
  if (rig) rig->SetUseGravity(on);
}

// Judged by the animation controller's handle alone; `rig` and the colliders are not looked at.
bool PlayerController::ModelLoaded() const { return static_cast<bool>(animController); }

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::PlayerController)
