// The play scene's level director: its foes and alerts, start of play, camera follow, reload.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Event.h"
#include "foundation/Singleton.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace Vantor::Controller {
class PlayerController;
class EnemyController;
class BossController;
}  // namespace Vantor::Controller

namespace Vantor::Stealth {
class MoverPlatform;
}

namespace Vantor::View {

class MapView : public Singleton<MapView> {
 public:
  // The rig sits this far above a hero below the Min anchor ...
  static constexpr float kOffsetLow = 5.35f;
  // ... and this far above a hero at or above the Bottom anchor.
  static constexpr float kOffsetHigh = 0.9f;

  engine::Handle<engine::Transform> _cameraAnchorBottomTrans;
  engine::Handle<engine::Transform> _cameraAnchorTopTrans;
  engine::Handle<engine::Transform> _cameraAnchorMinTrans;
  engine::Handle<Controller::PlayerController> _player;
  engine::Handle<engine::Transform> _cameraTrans;
  std::vector<engine::Handle<Controller::EnemyController>> listEnemy;
  std::vector<engine::Handle<Controller::BossController>> listBoss;
  std::vector<engine::Handle<engine::Transform>> listAlert;
  std::vector<engine::Handle<Stealth::MoverPlatform>> listMover;
  engine::Handle<engine::Transform> bg;
  float startCameraY = 0;
  float startBgY = 0;
  bool followCharacter = true;
  bool isTutorial = false;
  bool isPVP = false;
  float startSizeCam = 0;
  // Raised once when play starts; the hero and the PVP bots subscribe when they start.
  engine::Event<> actionStartGame;

  static void Describe(engine::TypeBuilder<MapView>& t);

  void AddEnemy(Controller::EnemyController& enemy);
  void AddBoss(Controller::BossController& boss);
  // A main alert goes to the front of the list, any other to the back.
  void AddAlert(engine::Transform& alert, bool main);
  void AddMover(Stealth::MoverPlatform& mover);
  // Starts the start-of-play routine.
  void OnStartGame();
  // The start-of-play routine, also started by the screen manager when play begins.
  engine::Routine OnStartGameProcess();
  // Living foes that are active in the scene; 0 once a stealth boss is dead. A count of 0
  // (outside that case) stops the follow.
  int32_t CountEnemyAlive();
  // The nearest living, active enemy within `foresight` of `checkObject`, the earlier listed
  // one of equally near enemies; null when none is that near.
  Controller::EnemyController* CheckNearEnemy(engine::Transform& checkObject, float foresight);
  void CheckScoreEnemyXmas(int playerScore);
  void StopFollow();
  // Keeps the background at its starting height relative to the rig.
  void UpdateBgPos();
  void ShowAlert();
  // Clears the game-over flag, kills every tween, restores time and reloads "GamePlay".
  void ClickReset();

  // The rig height of the follow for a hero at `playerY`, given the three anchor heights.
  static float FollowY(float playerY, float minY, float bottomY, float topY);

 protected:
  void OnBegin() override;
  void OnLateTick() override;

 private:
  bool CheckStealthEnd() const;
  engine::Routine CreateListEnemy();
  engine::Routine ShowStealthStart();
  void FollowCharacter();
};

}  // namespace Vantor::View
