// Scene component holding the tuning asset; its static reads reach the latest one created.
#pragma once

#include <memory>
#include <vector>

#include "core/StaticReset.h"
#include "foundation/GameConfig.h"
#include "foundation/SkinData.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor {

// Every read requires a created GameData whose `config` is set; otherwise it throws
// std::logic_error (a scene without one is broken content, not a state to play on).
class GameData : public engine::Component {
 public:
  // Binds the config asset under the key "config"; scene content uses that key, so renaming it
  // here would leave the field unset.
  static void Describe(engine::TypeBuilder<GameData>& t);

  // Goes through Config() on each call, so the value comes from the GameData created last. A
  // caller that keeps a copy will not follow a later component with another config.
  static float TimeStartAttackMelee() { return Config().timeStartAttackMelee; }
  static float TimeStartAttackRange() { return Config().timeStartAttackRange; }
  static float TimeDistanceAttackMelee() { return Config().timeDistanceAttackMelee; }
  static float TimeDistanceAttackRange() { return Config().timeDistanceAttackRange; }
  static float MoveSpeed() { return Config().moveSpeed; }
  static float SpeedRopeNear() { return Config().speedRopeNear; }
  // Reads `distanceRopeFar`; the getter's name differs from the field's, so search for both when
  // changing this value.
  static float DistanceCheckRopeFar() { return Config().distanceRopeFar; }
  static float SpeedRopeFar() { return Config().speedRopeFar; }
  // The field behind this getter is spelled `timeSlomotionWhenFly`, without the "w".
  static float TimeSlowmotionWhenFly() { return Config().timeSlomotionWhenFly; }
  static float SlowingFactor() { return Config().slowingFactor; }
  static float SlowKillEnemyFactor() { return Config().slowKillEnemyFactor; }
  static float WeaponSpeedFly() { return Config().weaponSpeedFly; }
  static float TimeMaxCharacterMove() { return Config().timeMaxCharacterMove; }
  static float TimeMaxRopeMove() { return Config().timeMaxRopeMove; }
  static float PullSpeed() { return Config().pullSpeed; }
  static float KickSpeed() { return Config().kickSpeed; }
  static int ForceEnemyWhenKill() { return Config().forceEnemyWhenKill; }
  static float TimeShowLightingTrap() { return Config().timeShowLightingTrap; }
  static float TimeHideLightingTrap() { return Config().timeHideLightingTrap; }
  static float TimeSlowmotionWhenKill() { return Config().timeSlowmotionWhenKill; }
  // Returns a reference into the config asset, not a copy. It stays valid only while something
  // still owns that asset, so copy the list to keep it beyond the component's life.
  static const std::vector<SkinData>& SkinDataMain() { return Config().skinDataMain; }
  static const std::vector<SkinData>& SkinDataXmas() { return Config().skinDataXmas; }
  static float VelocityFail() { return Config().velocityFail; }
  static float SpeedMoveOnPlane() { return Config().speedMoveOnPlane; }
  static float TimeHoverNoFly() { return Config().timeHoverNoFly; }
  static float TimeCameraShake() { return Config().timeCameraShake; }
  static float DistanCheckAttackEnemy() { return Config().distanCheckAttackEnemy; }
  static float ScaleThrowWeaponFactor() { return Config().scaleThrowWeaponFactor; }
  static float DistanBonusWeaponFly() { return Config().distanBonusWeaponFly; }
  // Also a reference into the asset, with the same lifetime as the skin lists.
  static const std::vector<int>& LevelUnlockXmas() { return Config().levelUnlockXmas; }
  static float TimeOnHit() { return Config().timeOnHit; }
  static float TimeBotPreAttack() { return Config().timeBotPreAttack; }
  static float TimeShowBotDie() { return Config().timeShowBotDie; }
  static float TimeBossAttack() { return Config().timeBossAttack; }
  static float BombSpeed1() { return Config().bombSpeed1; }
  static float BombSpeed2() { return Config().bombSpeed2; }
  static const std::vector<int>& LevelStealth() { return Config().levelStealth; }
  static float DistanceCheckMinStealth() { return Config().distanceCheckMinStealth; }

 protected:
  // Makes this component the source of the static reads, replacing an earlier one. Code that reads
  // before the first GameData is created gets the exception.
  void OnCreate() override;

 private:
  // The single gate for the getters: it checks the component first, then its config, so the
  // reference it returns is never to a null asset.
  static const GameConfig& Config();

  // Shared and const: several owners can hold the same asset, and none can change it through this
  // pointer.
  std::shared_ptr<const GameConfig> config;
  // Overwritten by each OnCreate. It is a weak handle, so it does not keep the component alive,
  // and reads throw again once that component is gone.
  static inline engine::Handle<GameData> data;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(data);
};

}  // namespace Vantor
