/*
 * Directs a play scene from lists that foes, alerts and platforms register themselves in through
 * the Add methods. OnBegin finds the camera rig and records the starting heights, and from then on
 * the late tick moves the rig with the hero and drags the background along. The flag
 * followCharacter decides who owns the rig: the PVP countdown and the stealth intro clear it while
 * they run, and an empty foe count or StopFollow clears it too. Play itself starts in
 * OnStartGameProcess, which raises the start event first and wakes the foes afterwards.
 */
#include "view/MapView.h"

#include <string>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "math/Mathf.h"
#include "modes/pvp/PvpMachine.h"
#include "modes/stealth/MoverPlatform.h"
#include "modes/stealth/StealthBoss.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/GAME_MODE.h"
#include "ui/UIManager.h"

namespace Vantor::View {

using Controller::BossController;
using Controller::EnemyController;
using Controller::PlayerController;

namespace {

// TODO: the foes' score entries and the stealth boss's life arrive with the Christmas mode
// and the stealth mode; until a class declares the member, the call does nothing and a
// stealth boss counts as alive.
template <class Foe>
void ScoreFoe(Foe& foe, int score) {
  if constexpr (requires { foe.CheckScore(score); }) foe.CheckScore(score);
}

template <class Boss>
bool IsDead(const Boss& boss) {
  if constexpr (requires { boss.isAlive; }) {
    return !boss.isAlive;
  } else {
    return false;
  }
}

// The handle is tested first, so a foe that no longer exists is skipped before its members are
// read.
template <class Foe>
bool Counts(const engine::Handle<Foe>& foe) {
  return foe && foe->gameObject().activeInHierarchy() && foe->isAlive;
}

void SetWorldY(engine::Transform& t, float y) {
  engine::Vec3 p = t.position();
  t.SetPosition({p.x, y, p.z});
}

}  // namespace

void MapView::Describe(engine::TypeBuilder<MapView>& t) {
  t.Field("_cameraAnchorBottomTrans", &MapView::_cameraAnchorBottomTrans)
      .Field("_cameraAnchorTopTrans", &MapView::_cameraAnchorTopTrans)
      .Field("_cameraAnchorMinTrans", &MapView::_cameraAnchorMinTrans)
      .Field("_player", &MapView::_player)
      .Field("bg", &MapView::bg)
      .Field("isTutorial", &MapView::isTutorial)
      .Field("isPVP", &MapView::isPVP)
      .Method("OnStartGame", &MapView::OnStartGame)
      .Method("StopFollow", &MapView::StopFollow)
      .Method("UpdateBgPos", &MapView::UpdateBgPos)
      .Method("ShowAlert", &MapView::ShowAlert)
      .Method("ClickReset", &MapView::ClickReset);
}

void MapView::OnBegin() {
  // The follow moves the camera's parent, not the camera, so the camera keeps its own local offset
  // within the rig.
  if (engine::Camera* cam = engine::Camera::Main(world())) {
    _cameraTrans = cam->transform().parent();
  }
  // Both heights are the reference for UpdateBgPos and must be read before the stealth intro below
  // moves the rig.
  if (_cameraTrans) startCameraY = _cameraTrans->position().y;
  if (bg) startBgY = bg->position().y;
  std::string missing;
  // Collects the names of unset references into one comma-separated warning; nothing here stops
  // the scene from running.
  auto need = [&missing](bool present, const char* what) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  need(static_cast<bool>(_cameraAnchorMinTrans), "_cameraAnchorMinTrans");
  need(static_cast<bool>(_cameraAnchorBottomTrans), "_cameraAnchorBottomTrans");
  need(static_cast<bool>(_cameraAnchorTopTrans), "_cameraAnchorTopTrans");
  need(static_cast<bool>(_player), "_player");
  need(static_cast<bool>(bg), "bg");
  need(static_cast<bool>(_cameraTrans), "a main camera with a parent rig");
  if (!missing.empty()) {
    engine::Log::Warning("MapView on '" + gameObject().name + "': the scene sets no " + missing +
                         "; the camera follow and the background skip what is missing");
  }
  StartRoutine(CreateListEnemy());
  if (UI::UIManager::GameMode == UI::GAME_MODE::STEALTH) {
    // Cleared so that the late tick does not fight the intro over the rig's height;
    // ShowStealthStart sets it again when it ends or cannot run.
    followCharacter = false;
    StartRoutine(ShowStealthStart());
  }
}

void MapView::OnLateTick() {
  if (followCharacter) FollowCharacter();
}

// Blends the offset linearly between the Min and Bottom anchors so the rig never jumps at either.
// With anchors at 0, 10 and 20, a hero at -1 gives 4.35, at 5 gives 5 + 5.35 - 4.45 * 0.5 = 8.125,
// at 10 gives 10.9, and at 30 is held to 20.9. Equal Min and Bottom heights cannot divide by zero,
// as no height then reaches the middle branch.
float MapView::FollowY(float playerY, float minY, float bottomY, float topY) {
  if (playerY < minY) return playerY + kOffsetLow;
  if (playerY < bottomY) {
    return playerY + kOffsetLow - (kOffsetLow - kOffsetHigh) * (playerY - minY) / (bottomY - minY);
  }
  return (playerY > topY ? topY : playerY) + kOffsetHigh;
}

void MapView::FollowCharacter() {
  // One missing reference skips the whole follow, the background included.
  if (!_player || !_cameraTrans || !_cameraAnchorMinTrans || !_cameraAnchorBottomTrans ||
      !_cameraAnchorTopTrans) {
    return;
  }
  SetWorldY(*_cameraTrans,
            FollowY(_player->transform().position().y, _cameraAnchorMinTrans->position().y,
                    _cameraAnchorBottomTrans->position().y, _cameraAnchorTopTrans->position().y));
  // Runs after the rig has moved, because the background is placed from the rig's current height.
  UpdateBgPos();
}

void MapView::UpdateBgPos() {
  if (!bg || !_cameraTrans) return;
  // With starting heights of 2 for the background and 5 for the rig, a rig at 8 puts the
  // background at 2 + 8 - 5 = 5.
  SetWorldY(*bg, startBgY + _cameraTrans->position().y - startCameraY);
}

// Register a foe once: duplicates are not filtered, and a second entry would be counted and
// started twice.
void MapView::AddEnemy(EnemyController& enemy) { listEnemy.emplace_back(&enemy); }

void MapView::AddBoss(BossController& boss) { listBoss.emplace_back(&boss); }

void MapView::AddAlert(engine::Transform& alert, bool main) {
  if (main) {
    // ShowAlert relies on the main alert being at index 0.
    listAlert.insert(listAlert.begin(), engine::Handle<engine::Transform>(&alert));
  } else {
    listAlert.emplace_back(&alert);
  }
}

void MapView::AddMover(Stealth::MoverPlatform& mover) { listMover.emplace_back(&mover); }

void MapView::OnStartGame() { StartRoutine(OnStartGameProcess()); }

engine::Routine MapView::CreateListEnemy() {
  // The short wait lets foes register first; the HUD is given the lists as they stand at that
  // moment.
  co_await engine::WaitSeconds(0.05);
  // The HUD is still hidden on the home screen, so it is reached through the screen manager.
  if (auto* ui = UI::UIManager::Instance()) ui->SetEnemyList(listEnemy, listBoss);
}

engine::Routine MapView::OnStartGameProcess() {
  if (isPVP) {
    // The rig stays put for the 4 s countdown, and the start event is held back until it is over.
    followCharacter = false;
    if (auto* ui = UI::UIManager::Instance()) ui->ShowCountTimeGamePlay();
    if (PvpMachine* pvp = PvpMachine::Instance()) pvp->ShowStartPvp();
    co_await engine::WaitSeconds(4);
    followCharacter = true;
  }
  // Subscribers to the event run first; foes follow 0.2 s later.
  if (!actionStartGame.Empty()) actionStartGame.Invoke();
  co_await engine::WaitSeconds(0.2);
  // Copies: a foe's start may register further foes.
  const auto enemies = listEnemy;
  for (const auto& enemy : enemies) {
    if (enemy) enemy->OnStartGame();
  }
  const auto bosses = listBoss;
  for (const auto& boss : bosses) {
    if (boss) boss->OnStartGame();
  }
}

// Without a stealth boss in the scene this is false, so the ordinary count decides.
bool MapView::CheckStealthEnd() const {
  Stealth::StealthBoss* boss = Stealth::StealthBoss::Instance();
  return boss && IsDead(*boss);
}

int32_t MapView::CountEnemyAlive() {
  if (CheckStealthEnd()) return 0;
  int32_t count = 0;
  for (const auto& enemy : listEnemy) count += Counts(enemy) ? 1 : 0;
  for (const auto& boss : listBoss) count += Counts(boss) ? 1 : 0;
  // Empty lists also give 0, so counting before any foe has registered stops the camera follow as
  // well.
  if (count == 0) followCharacter = false;
  return count;
}

EnemyController* MapView::CheckNearEnemy(engine::Transform& checkObject, float foresight) {
  // Starting value of the minimum search and also a hard limit: an enemy 9999 or more away is not
  // found, however large the foresight.
  float best = 9999;
  EnemyController* result = nullptr;
  const engine::Vec3 from = checkObject.position();
  for (const auto& enemy : listEnemy) {
    if (!Counts(enemy)) continue;
    const float d = (enemy->transform().position() - from).Length();
    // The foresight limit is inclusive. With foresight 5 and enemies at 6, 4 and 3, the first is
    // out of range and the third replaces the second.
    if (d <= foresight && d < best) {
      result = enemy.Get();
      best = d;
    }
  }
  return result;
}

void MapView::CheckScoreEnemyXmas(int playerScore) {
  // Loops over a copy, so a foe that registers another while being scored cannot invalidate the
  // iteration.
  const auto enemies = listEnemy;
  for (const auto& enemy : enemies) {
    if (enemy) ScoreFoe(*enemy, playerScore);
  }
}

void MapView::StopFollow() { followCharacter = false; }

void MapView::ShowAlert() {
  // Platforms stop before the alert list is looked at, so they halt even in a room without lights.
  for (const auto& mover : listMover) {
    if (mover) mover->StopMove();
  }
  if (listAlert.empty()) {
    engine::Log::Warning("MapView: the alarm was raised in a room without alert lights");
  } else {
    if (listAlert[0]) listAlert[0]->gameObject().SetActive(true);
    // Besides the main alert, the one nearest the hero is lit: with others at distances 12 and 7,
    // index becomes 2. With no hero or no other live alert it stays 0, and the main alert is
    // merely switched on again.
    size_t index = 0;
    float best = 9999;
    if (PlayerController* hero = PlayerController::Instance.Get()) {
      const engine::Vec3 heroPos = hero->transform().position();
      for (size_t i = 1; i < listAlert.size(); ++i) {
        if (!listAlert[i]) continue;
        const float d = (listAlert[i]->position() - heroPos).Length();
        if (d < best) {
          best = d;
          index = i;
        }
      }
    }
    if (listAlert[index]) listAlert[index]->gameObject().SetActive(true);
  }
  if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("Alarm");
}

void MapView::ClickReset() {
  // The flag is static, so it outlives a scene load and has to be cleared by hand.
  PlayerController::isGameOver = false;
  engine::Tweens::KillAll();
  world().SetTimeScale(1);
  // The physics step follows the time scale everywhere else; a reload in slow motion must not
  // keep the shortened step.
  world().timeSettings().fixedDeltaTime = 0.02;
  world().LoadScene("GamePlay");
}

// Plays the stealth intro: the rig jumps to the boss with a narrow view, rises past him in 0.7 s,
// holds, then at 1.9 s starts a one-second return to the hero while the view widens. Only then
// does the normal follow take over.
engine::Routine MapView::ShowStealthStart() {
  Stealth::StealthBoss* boss = Stealth::StealthBoss::Instance();
  engine::Camera* cam = engine::Camera::Main(world());
  if (!boss || !_cameraTrans || !cam) {
    engine::Log::Warning("MapView: a stealth room needs a stealth boss and a rig camera");
    followCharacter = true;
    co_return;
  }
  // The routine and its tweens outlast this step, so they hold handles and check them before use.
  engine::Handle<Stealth::StealthBoss> bossRef(boss);
  engine::Handle<engine::Camera> camRef(cam);
  const engine::Vec3 beforePos = _cameraTrans->position();
  engine::Vec3 bossPos = boss->transform().position();
  _cameraTrans->SetPosition({bossPos.x, bossPos.y - 3, beforePos.z});
  // Saved before the zoom, as the second tween needs it to restore the view.
  startSizeCam = cam->fieldOfView;
  cam->SetFieldOfView(20);
  UpdateBgPos();

  engine::Vec3 startPos = _cameraTrans->position();
  engine::Handle<MapView> self(this);
  engine::Tweens::To(0, 1, 0.7f, [self, bossRef, startPos](float v) {
    MapView* me = self.Get();
    if (!me || !me->_cameraTrans || !bossRef) return;
    me->UpdateBgPos();
    const engine::Vec3 b = bossRef->transform().position();
    // Read anew on each update, so a moving boss stays framed. For a boss resting at height 10,
    // the rig climbs from 7 to 13.
    const engine::Vec3 target{b.x, b.y + 3, startPos.z};
    me->_cameraTrans->SetPosition(startPos + (target - startPos) * engine::Mathf::Clamp01(v));
  }).SetTarget(this);
  // The wait includes the 0.7 s rise, which leaves about 1.2 s resting on the boss.
  co_await engine::WaitSeconds(1.9);
  if (!_cameraTrans) co_return;

  startPos = _cameraTrans->position();
  engine::Tweens::To(
      0, 1, 1,
      [self, camRef, startPos, beforePos](float v) {
        MapView* me = self.Get();
        if (!me || !me->_cameraTrans) return;
        me->UpdateBgPos();
        // Blends from 20 back to the saved angle; with 60 saved, halfway gives 20 + 0.5 * 40 = 40.
        if (camRef) camRef->SetFieldOfView(20 + v * (me->startSizeCam - 20));
        const float heroY = me->_player ? me->_player->transform().position().y : startPos.y;
        // Uses the same offset as FollowY below the Min anchor, so for a hero standing there the
        // handover to the follow causes no jump.
        const engine::Vec3 target{beforePos.x, heroY + kOffsetLow, me->_cameraTrans->position().z};
        me->_cameraTrans->SetPosition(startPos + (target - startPos) * engine::Mathf::Clamp01(v));
      })
      .SetTarget(this)
      .OnComplete([self] {
        // Set only on completion; earlier, the late tick and the tween would both write the rig's
        // height.
        if (MapView* me = self.Get()) me->followCharacter = true;
      });
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::MapView)
