// The tuning asset: every feel-defining number of the game and both skin catalogues, loaded
// from a JSON content file (the game's copy is "Config/GameConfig").
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/SkinData.h"
#include "scene/FieldCodec.h"
#include "scene/Resources.h"

class GameConfig {
 public:
  static constexpr std::array kExtensions{".json"};
  // Every field must be present; throws engine::ContentError naming the file and the field
  // when one is missing, malformed, or breaks the catalogue's ordering rules.
  static std::shared_ptr<const GameConfig> LoadResource(const engine::ResourceFile& file);
  static void Describe(engine::RecordBuilder<GameConfig>& r);

  float timeStartAttackMelee = 0;
  float timeStartAttackRange = 0;
  float timeDistanceAttackMelee = 0;
  float timeDistanceAttackRange = 0;
  float moveSpeed = 0;
  float speedRopeNear = 0;
  float distanceRopeFar = 0;
  float speedRopeFar = 0;
  float timeSlomotionWhenFly = 0;
  float slowingFactor = 0;
  float slowKillEnemyFactor = 0;
  float weaponSpeedFly = 0;
  float timeMaxCharacterMove = 0;
  float timeMaxRopeMove = 0;
  float pullSpeed = 0;
  float kickSpeed = 0;
  int forceEnemyWhenKill = 0;
  float timeShowLightingTrap = 0;
  float timeHideLightingTrap = 0;
  float timeSlowmotionWhenKill = 0;
  std::vector<Vantor::SkinData> skinDataMain;
  std::vector<Vantor::SkinData> skinDataXmas;
  float velocityFail = 0;
  float speedMoveOnPlane = 0;
  float timeHoverNoFly = 0;
  float timeCameraShake = 0;
  float distanCheckAttackEnemy = 0;
  float scaleThrowWeaponFactor = 0;
  float distanBonusWeaponFly = 0;
  std::vector<int> levelUnlockXmas;
  float timeOnHit = 0;
  float timeBotPreAttack = 0;
  float timeShowBotDie = 0;
  float timeBossAttack = 0;
  float bombSpeed1 = 0;
  float bombSpeed2 = 0;
  std::vector<int> levelStealth;
  float distanceCheckMinStealth = 0;
  // Authored alongside the catalogue; nothing in the game reads it.
  std::vector<int> levelUnlockSkin;
};
