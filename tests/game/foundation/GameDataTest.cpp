/*
 * Checks that the static getters of GameData read from the config asset of a live component in a
 * World. A newer instance takes over from an older one, and once the newer one is destroyed a read
 * throws std::logic_error even though the older object still exists. Reading with no instance at
 * all, or with one that has no config, throws as well, so callers must instantiate the component
 * first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/GameData.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/TempDir.h"

using engine::Resources;
using Vantor::GameData;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

class GameDataReads : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoots({kShippedContent});
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::SetRoots({kShippedContent});
    Resources::ClearCache();
  }
  // Lives as long as one test. ReadBeforeAnyInstanceIsAnError relies on the worlds of earlier
  // tests leaving no instance behind.
  engine::World world;
};

TEST_F(GameDataReads, ReadBeforeAnyInstanceIsAnError) {
  EXPECT_THROW(GameData::MoveSpeed(), std::logic_error);
  EXPECT_THROW(GameData::LevelStealth(), std::logic_error);
}

TEST_F(GameDataReads, TemplateServesTheAssetItself) {
  auto tpl = Resources::LoadTemplate("Config/GameData");
  ASSERT_TRUE(tpl);
  world.Instantiate(*tpl);
  auto config = Resources::Load<GameConfig>("Config/GameConfig");
  ASSERT_TRUE(config);
  EXPECT_EQ(GameData::MoveSpeed(), config->moveSpeed);
  EXPECT_EQ(GameData::DistanceCheckRopeFar(), config->distanceRopeFar);
  EXPECT_EQ(GameData::TimeSlowmotionWhenFly(), config->timeSlomotionWhenFly);
  // The addresses match only if the template and this Load share one cached asset and the getter
  // returns a reference instead of a copy.
  EXPECT_EQ(&GameData::SkinDataMain(), &config->skinDataMain) << "arrays by reference";
  EXPECT_EQ(&GameData::LevelUnlockXmas(), &config->levelUnlockXmas);
}

TEST_F(GameDataReads, LaterInstanceReplacesEarlierAndDestroyedOneIsGone) {
  testsupport::TempDir dir;
  auto base = Resources::ParseJsonFile(std::string(kShippedContent) + "/Config/GameConfig.json");
  base["moveSpeed"] = 11;
  dir.Write("Test/Slow.json", base.dump());
  dir.Write("Test/SlowData.json",
            R"({"name": "Slow", "components": [{"$type": "GameData", "config": "Test/Slow"}]})");
  // Both roots are needed: the Test files exist only in the temporary directory, Config/GameData
  // only in the shipped content.
  Resources::SetRoots({dir.path(), kShippedContent});

  world.Instantiate(*Resources::LoadTemplate("Config/GameData"));
  const float shipped = GameData::MoveSpeed();
  auto& slow = world.Instantiate(*Resources::LoadTemplate("Test/SlowData"));
  EXPECT_EQ(GameData::MoveSpeed(), 11);
  // If the shipped speed were also 11, the check above would not prove that the instance changed.
  EXPECT_NE(shipped, 11);

  world.Destroy(slow);
  world.Frame(1.0 / 60);
  EXPECT_THROW(GameData::MoveSpeed(), std::logic_error) << "no silent fallback";
}

TEST_F(GameDataReads, InstanceWithoutConfigNamesItsObject) {
  world.CreateObject("Bare").AddComponent<GameData>();
  try {
    GameData::TimeBossAttack();
    ADD_FAILURE() << "read succeeded";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Bare' has no config"), std::string::npos) << e.what();
  }
}

}  // namespace
