/*
 * Loads the game's tuning values from a JSON file and refuses a file that is incomplete or
 * inconsistent. Checks come in two rounds: the raw JSON is searched for missing fields, then the
 * filled record is tested for rules between values, such as id ranges and level order. Both rounds
 * report through one load context, which carries the file name and the place being checked. Later
 * steps lean on earlier ones, so the order in LoadResource matters.
 */
#include "foundation/GameConfig.h"

#include <string>
#include <vector>

#include "foundation/CONFIG.h"

namespace {

using nlohmann::json;

// The record loader leaves absent fields at zero; a tuning value silently zero is a bug.
template <class T>
void RequireAllFields(const json& j, engine::LoadContext& ctx) {
  // Tests presence only; a field of the wrong type passes here and is left to the field loader.
  if (!j.is_object()) ctx.Fail(std::string("expected an object, found ") + j.type_name());
  // The names come from the type's own field list, so a field added to that list becomes required
  // in the JSON without a change here.
  for (const auto& f : engine::FieldCodec<T>::Fields().fields)
    if (!j.contains(f.name)) ctx.Fail("missing field '" + f.name + "'");
}

// The check of the whole config sees only top-level names, so the entries of a skin list need this
// pass of their own.
void RequireSkins(const json& j, const char* field, engine::LoadContext& ctx) {
  engine::PointerScope at(ctx, field);
  if (!j.is_array()) return;  // the field loader reports the type
  for (size_t i = 0; i < j.size(); ++i) {
    engine::PointerScope entry(ctx, i);
    RequireAllFields<Vantor::SkinData>(j[i], ctx);
  }
}

// Equal neighbours are allowed: 5, 5, 8 passes, while 5, 8, 7 fails at index 2. A list with fewer
// than two entries has nothing to compare.
void RequireAscending(const std::vector<int>& v, const char* field, engine::LoadContext& ctx) {
  engine::PointerScope at(ctx, field);
  for (size_t i = 1; i < v.size(); ++i) {
    if (v[i] < v[i - 1]) {
      engine::PointerScope entry(ctx, i);
      ctx.Fail("levels must be ascending: " + std::to_string(v[i]) + " comes after " +
               std::to_string(v[i - 1]));
    }
  }
}

// The shop indexes one array of both catalogues by id - 1, so the ids must be exactly 1..N.
void RequireSkinIds(const GameConfig& c, engine::LoadContext& ctx) {
  const size_t total = c.skinDataMain.size() + c.skinDataXmas.size();
  // One slot more than there are skins, so an id can be used directly as the index; slot 0 stays
  // unused.
  std::vector<bool> seen(total + 1, false);
  // Both calls share `seen`, so an id repeated across the two catalogues is found too. N entries,
  // all within 1..N and none repeated, must cover every id: main 1, 2, 4 with Christmas 3, 5
  // passes, but replacing the 5 with 6 or 2 fails.
  auto check = [&](const std::vector<Vantor::SkinData>& list, const char* field) {
    engine::PointerScope at(ctx, field);
    for (size_t i = 0; i < list.size(); ++i) {
      const int id = list[i].skinID;
      engine::PointerScope entry(ctx, i);
      // Has to come before `seen[id]`, which does no bounds check; the code relies on Fail not
      // returning.
      if (id < 1 || static_cast<size_t>(id) > total)
        ctx.Fail("skinID " + std::to_string(id) + " is outside 1.." + std::to_string(total));
      if (seen[id]) ctx.Fail("skinID " + std::to_string(id) + " is used twice");
      seen[id] = true;
    }
  };
  check(c.skinDataMain, "skinDataMain");
  check(c.skinDataXmas, "skinDataXmas");
}

void Validate(const GameConfig& c, engine::LoadContext& ctx) {
  RequireSkinIds(c, ctx);
  if (c.levelStealth.empty()) {
    engine::PointerScope at(ctx, "levelStealth");
    ctx.Fail("needs at least one entry");
  }
  RequireAscending(c.levelStealth, "levelStealth", ctx);
  // The length is tied to the constant, so raising the number of Christmas levels also means
  // adding entries to the JSON.
  if (c.levelUnlockXmas.size() != static_cast<size_t>(Vantor::CONFIG::TOTAL_LEVEL_XMAS)) {
    engine::PointerScope at(ctx, "levelUnlockXmas");
    ctx.Fail("needs one entry per Christmas level (" +
             std::to_string(Vantor::CONFIG::TOTAL_LEVEL_XMAS) + "), found " +
             std::to_string(c.levelUnlockXmas.size()));
  }
  RequireAscending(c.levelUnlockXmas, "levelUnlockXmas", ctx);
  // Stays open to the end of the function, so the failures in the loop below are also placed under
  // this field.
  engine::PointerScope at(ctx, "skinDataMain");
  // Must precede back(), which is undefined on an empty vector.
  if (c.skinDataMain.empty()) ctx.Fail("needs at least one skin");
  // The skin-progress bar stops by the last entry's level, so it must be the highest.
  const int last = c.skinDataMain.back().levelUnlockSkin;
  // Earlier skins are compared only with the last, not with each other: 10, 5, 20 passes, while
  // 10, 25, 20 fails at index 1.
  for (size_t i = 0; i + 1 < c.skinDataMain.size(); ++i) {
    if (c.skinDataMain[i].levelUnlockSkin > last) {
      engine::PointerScope entry(ctx, i);
      ctx.Fail("levelUnlockSkin " + std::to_string(c.skinDataMain[i].levelUnlockSkin) +
               " is above the last skin's " + std::to_string(last));
    }
  }
}

}  // namespace

std::shared_ptr<const GameConfig> GameConfig::LoadResource(const engine::ResourceFile& file) {
  const json j = engine::Resources::ParseJsonFile(file.file);
  engine::LoadContext ctx;
  ctx.file = file.file.string();
  // Runs on the raw JSON because, once loaded, a missing number looks the same as a real 0. It
  // also has to precede the two lookups below: `j` is const, and nlohmann's const operator[] is
  // undefined for an absent key.
  RequireAllFields<GameConfig>(j, ctx);
  RequireSkins(j["skinDataMain"], "skinDataMain", ctx);
  RequireSkins(j["skinDataXmas"], "skinDataXmas", ctx);
  auto config = std::make_shared<GameConfig>();
  engine::FieldCodec<GameConfig>::Load(j, *config, ctx);
  // Needs the filled record, since its rules compare typed values across lists. The config is
  // handed out only after they hold, and as const, so users share one read-only copy.
  Validate(*config, ctx);
  return config;
}

// Each string is a key in the JSON file, so its spelling must match the file exactly, unusual ones
// such as "timeSlomotionWhenFly" included. A member not listed here is neither loaded nor reported
// as missing.
void GameConfig::Describe(engine::RecordBuilder<GameConfig>& r) {
  r.Add("timeStartAttackMelee", &GameConfig::timeStartAttackMelee)
      .Add("timeStartAttackRange", &GameConfig::timeStartAttackRange)
      .Add("timeDistanceAttackMelee", &GameConfig::timeDistanceAttackMelee)
      .Add("timeDistanceAttackRange", &GameConfig::timeDistanceAttackRange)
      .Add("moveSpeed", &GameConfig::moveSpeed)
      .Add("speedRopeNear", &GameConfig::speedRopeNear)
      .Add("distanceRopeFar", &GameConfig::distanceRopeFar)
      .Add("speedRopeFar", &GameConfig::speedRopeFar)
      .Add("timeSlomotionWhenFly", &GameConfig::timeSlomotionWhenFly)
      .Add("slowingFactor", &GameConfig::slowingFactor)
      .Add("slowKillEnemyFactor", &GameConfig::slowKillEnemyFactor)
      .Add("weaponSpeedFly", &GameConfig::weaponSpeedFly)
      .Add("timeMaxCharacterMove", &GameConfig::timeMaxCharacterMove)
      .Add("timeMaxRopeMove", &GameConfig::timeMaxRopeMove)
      .Add("pullSpeed", &GameConfig::pullSpeed)
      .Add("kickSpeed", &GameConfig::kickSpeed)
      .Add("forceEnemyWhenKill", &GameConfig::forceEnemyWhenKill)
      .Add("timeShowLightingTrap", &GameConfig::timeShowLightingTrap)
      .Add("timeHideLightingTrap", &GameConfig::timeHideLightingTrap)
      .Add("timeSlowmotionWhenKill", &GameConfig::timeSlowmotionWhenKill)
      .Add("skinDataMain", &GameConfig::skinDataMain)
      .Add("skinDataXmas", &GameConfig::skinDataXmas)
      .Add("velocityFail", &GameConfig::velocityFail)
      .Add("speedMoveOnPlane", &GameConfig::speedMoveOnPlane)
      .Add("timeHoverNoFly", &GameConfig::timeHoverNoFly)
      .Add("timeCameraShake", &GameConfig::timeCameraShake)
      .Add("distanCheckAttackEnemy", &GameConfig::distanCheckAttackEnemy)
      .Add("scaleThrowWeaponFactor", &GameConfig::scaleThrowWeaponFactor)
      .Add("distanBonusWeaponFly", &GameConfig::distanBonusWeaponFly)
      .Add("levelUnlockXmas", &GameConfig::levelUnlockXmas)
      .Add("timeOnHit", &GameConfig::timeOnHit)
      .Add("timeBotPreAttack", &GameConfig::timeBotPreAttack)
      .Add("timeShowBotDie", &GameConfig::timeShowBotDie)
      .Add("timeBossAttack", &GameConfig::timeBossAttack)
      .Add("bombSpeed1", &GameConfig::bombSpeed1)
      .Add("bombSpeed2", &GameConfig::bombSpeed2)
      .Add("levelStealth", &GameConfig::levelStealth)
      .Add("distanceCheckMinStealth", &GameConfig::distanceCheckMinStealth)
      .Add("levelUnlockSkin", &GameConfig::levelUnlockSkin);
}
