/*
 * Turns the hero controller into an opponent that presses and releases on a timer. The room's
 * start signal queues the bot in PvpMachine, which later calls Attack; UpdateSwing then moves the
 * aim frame by frame and releases the press when the swing is over. Coming to rest, through
 * EndMove or PlayAnimIdle, leads to Requeue and so to the next turn. isAttack ties these steps
 * together: it blocks a second attack while one runs and marks that a place in the queue is owed.
 * A hit or a defeat takes the bot out of the queue.
 */
#include "modes/pvp/BotPvp.h"

#include <algorithm>
#include <memory>

#include "controller/hero/PlayerAnimationConrtoller.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "modes/pvp/PvpMachine.h"
#include "physics/Rigidbody.h"
#include "render/Renderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "view/MapView.h"

namespace Vantor::Controller {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kWallIdleAgain = 0.2f;
// Skin 14's mesh has two materials; only the second one wears the bot look.
constexpr int kTwoMaterialSkin = 14;

PvpMachine* Machine() { return PvpMachine::Instance(); }

}  // namespace

std::string BotPvp::FighterName() const {
  // The fighter sits on its rig, which carries the room's name for it.
  if (const engine::Transform* rigRoot = cacheParent.Get()) return rigRoot->gameObject().name;
  return gameObject().name;
}

void BotPvp::TraceBot(const char* what, int hpNow) const {
  engine::Trace::Emit("bot", {{"what", what}, {"name", FighterName()}, {"hp", hpNow}});
}

void BotPvp::Describe(engine::TypeBuilder<BotPvp>& t) {
  t.Base<PlayerController>().Field("player", &BotPvp::player).Field("TIME_SEE", &BotPvp::TIME_SEE);
}

// The start is the fixed point (1, 0), and the blend is not brought back to unit length: a target
// of (0, 1) at t = 0.5 gives (0.5, 0.5).
Vec2 BotPvp::SwingAim(Vec2 target, float t) {
  const float k = std::clamp(t, 0.0f, 1.0f);
  return {1 + (target.x - 1) * k, target.y * k};
}

void BotPvp::OnBegin() {
  PlayerController::OnBegin();
  if (View::MapView* map = View::MapView::Instance())
    map->actionStartGame.Add(this, [this] { StartGame(); });
  // Set after the base OnBegin, so that this value stands over one the base may have written.
  cacheLayer = "PlayerBack";
  if (PvpMachine* machine = Machine()) machine->AddBot(*this);
}

void BotPvp::OnDestroyed() {
  PlayerController::OnDestroyed();
  // Exists() is asked first because the machine may already be gone when a scene is torn down.
  if (PvpMachine::Exists()) {
    if (PvpMachine* machine = Machine()) {
      machine->RemoveAction(*this);
      machine->RemoveBot(*this);
    }
  }
}

void BotPvp::StartGame() {
  if (PvpMachine* machine = Machine()) machine->AddAction(*this);
}

void BotPvp::ReloadCharacterVer2(int playerSkin) {
  PvpMachine* machine = Machine();
  const int id = machine ? machine->CreateBossSkinId(playerSkin) : playerSkin;
  // The id worn can differ from the one passed in: the machine picks a skin other than the
  // player's, and the base must load that one. Without a machine the bot wears the player's skin.
  skinId = id;
  cacheIdle = idleState = nextState = IDLE_STATE::WALL;
  PlayerController::ReloadCharacterVer2(id);
  if (animController) animController->PlayAnimIdle(static_cast<int>(IDLE_STATE::WALL));
  StartRoutine(WallIdleAgain());
}

// Puts idleState back to WALL 0.2 seconds after a reload, in case it was changed in between.
engine::Routine BotPvp::WallIdleAgain() {
  co_await engine::WaitSeconds(kWallIdleAgain);
  idleState = IDLE_STATE::WALL;
}

void BotPvp::OnCreateModel(int id) {
  engine::Renderer* mesh = animController ? animController->GetMesh() : nullptr;
  if (!mesh) return;
  auto look = engine::Resources::Load<engine::Material>("Material/M_Bot");
  if (!look) {
    engine::Log::Error("the bot material 'Material/M_Bot' is missing; bot '" + FighterName() +
                       "' keeps its skin's look");
    return;
  }
  // Here the second material is changed in place and keeps its other properties. Other skins get
  // their own copy of the bot material, so a later change to one bot's look does not reach the
  // loaded asset.
  if (id == kTwoMaterialSkin) {
    engine::Material& second = mesh->material(1);
    second.color = look->color;
    second.lit = look->lit;
    for (const auto& [name, value] : look->floats()) second.SetFloat(name, value);
  } else {
    mesh->SetMaterial(std::make_shared<engine::Material>(*look), 0);
  }
}

void BotPvp::Attack() {
  if (isAttack || endPvp || !player) return;
  isAttack = true;
  OnInputDown();
  const Vec3 to = player->transform().position() - transform().position();
  const float length = to.Length();
  // An offset of (3, 4, 0) has length 5 and gives the aim (0.6, 0.8). Fighters at the same spot
  // give a zero aim instead of a division by zero.
  playerLook = length < 1e-5f ? Vec2{0, 0} : Vec2{to.x / length, to.y / length};
  timeSee = 0;
  TraceBot("attack", hp);
}

void BotPvp::UpdateSwing() {
  if (timeSee < 1) {
    // With TIME_SEE at 0.5, a frame of 0.02 seconds adds 0.04, so a swing takes about 25 frames.
    // The last step may pass 1; SwingAim clamps it.
    timeSee += world().deltaTime() / TIME_SEE;
    vectorLookAt = SwingAim(playerLook, timeSee);
  } else if (timeSee > 1 || isInputDown) {
    // The frame after the swing lands on the target; at exactly 1 too, or a swing whose
    // steps sum to 1 would hold the press for good.
    timeSee = 1;
    OnInputUp();
  }
}

void BotPvp::OnTick() {
  if (!endPvp) UpdateSwing();
  PlayerController::OnTick();
}

void BotPvp::Requeue() {
  if (!isAttack) return;
  // Cleared before queueing, so the second call in one stop (EndMove calls this, then PlayAnimIdle
  // does) returns early.
  isAttack = false;
  if (endPvp) return;
  if (PvpMachine* machine = Machine()) machine->AddAction(*this);
}

void BotPvp::PlayAnimIdle() {
  PlayerController::PlayAnimIdle();
  Requeue();
}

void BotPvp::EndMove(bool isRotate, bool setLast) {
  Requeue();
  checkCollision = true;
  if (rig) {
    rig->SetVelocity({});
    rig->SetUseGravity(false);
  }
  if (isChangeLayer && isOnHit) gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
  isMove = false;
  if (setLast) lastTarget = targetObject;
  PlayAnimIdle();
  if (isRotate) RotatePlayer();
  isFail = false;
}

void BotPvp::OnHitPvp(engine::Transform& opponent) {
  PvpMachine* machine = Machine();
  if (endPvp || !machine || machine->CountBot() == 0) return;
  machine->RemoveAction(*this);
  // The bot has just lost its place in the queue. Marking it as attacking makes Requeue put it
  // back once it rests, and keeps Attack from starting during the knockback.
  isAttack = true;
  TraceBot("hit", hp - 1);
  PlayerController::OnHitPvp(opponent);
  if (!endPvp) return;
  // The last bot may fall to the other bot's strike; the hero's end check must still run.
  auto* striker = opponent.gameObject().GetComponent<PlayerController>();
  if (striker && striker->isBot)
    if (PlayerController* hero = PlayerController::Instance.Get()) hero->ShowPerform();
}

// Leaves the bot on "PlayerBack", the layer on which BotCheckCollision ignores contacts.
void BotPvp::EndOnHit() {
  isOnHit = false;
  OnHitAnim(false);
  gameObject().SetLayer(engine::Layers::NameToLayer("PlayerBack"));
}

void BotPvp::SetStateDie() {
  PlayerController::SetStateDie();
  // With the mark cleared, a later stop of the body cannot queue the bot again.
  isAttack = false;
  isInputDown = false;
  if (PvpMachine* machine = Machine()) {
    machine->RemoveAction(*this);
    machine->RemoveBot(*this);
  }
  TraceBot("die", hp);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BotPvp)
