/*
 * Loads the tuning asset through Resources and checks it from two sides: the shipped file must
 * satisfy the catalogue rules, and damaged copies must be refused with an engine::ContentError
 * that names the file and the fault. Damaged copies go to a temporary directory, which then
 * becomes the only content root. Roots and the asset cache are static state, so the fixture
 * empties the cache before each test and puts the shipped root back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/CONFIG.h"
#include "foundation/GameConfig.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "support/TempDir.h"

using engine::Resources;
using nlohmann::json;
using Vantor::SKIN_TYPE;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

class TuningAsset : public ::testing::Test {
 protected:
  void SetUp() override { Resources::ClearCache(); }
  void TearDown() override {
    Resources::SetRoots({kShippedContent});
    Resources::ClearCache();
  }
};

TEST_F(TuningAsset, ShippedCataloguesFollowTheGameRules) {
  Resources::SetRoots({kShippedContent});
  auto c = Resources::Load<GameConfig>("Config/GameConfig");
  ASSERT_TRUE(c);

  // An ASSERT, because front() below would be undefined on an empty catalogue.
  ASSERT_GE(c->skinDataMain.size(), 12u);
  std::set<SKIN_TYPE> mainTypes;
  for (size_t i = 0; i < c->skinDataMain.size(); ++i) {
    mainTypes.insert(c->skinDataMain[i].skinType);
    if (i > 0) {
      EXPECT_GT(c->skinDataMain[i].levelUnlockSkin, c->skinDataMain[i - 1].levelUnlockSkin)
          << "unlock levels rise along the catalogue, entry " << i;
    }
  }
  // Comparing whole sets demands that both rarities occur and that no other one does.
  EXPECT_EQ(mainTypes, (std::set<SKIN_TYPE>{SKIN_TYPE::NORMAL, SKIN_TYPE::RARE}));
  EXPECT_EQ(c->skinDataMain.front().skinID, 1) << "skin 1 is owned from the start";
  // A fresh save starts at level 1, so a threshold below 1 has already been passed.
  EXPECT_LT(c->skinDataMain.front().levelUnlockSkin, 1);

  ASSERT_GE(c->skinDataXmas.size(), 4u);
  for (const auto& s : c->skinDataXmas) EXPECT_EQ(s.skinType, SKIN_TYPE::EPIC) << s.skinID;

  bool has14 = false;
  for (const auto* list : {&c->skinDataMain, &c->skinDataXmas})
    for (const auto& s : *list) has14 = has14 || s.skinID == 14;
  EXPECT_TRUE(has14) << "skin 14 (the two-material mesh) is in a catalogue";

  EXPECT_EQ(c->levelUnlockXmas.size(), 20u);
  EXPECT_FALSE(c->levelStealth.empty());
  EXPECT_GT(c->moveSpeed, 0);
  EXPECT_GT(c->slowingFactor, 0);
  // Together with its neighbours this fixes the order 0 < slowingFactor < slowKillEnemyFactor <=
  // 1.
  EXPECT_LT(c->slowingFactor, c->slowKillEnemyFactor) << "aiming is slower than a kill";
  EXPECT_LE(c->slowKillEnemyFactor, 1);
}

TEST_F(TuningAsset, MalformedFileNamesTheFileAndTheFault) {
  // Starting from the shipped file keeps everything else valid, so the fault reported is the one
  // the edit made.
  const json base =
      Resources::ParseJsonFile(std::string(kShippedContent) + "/Config/GameConfig.json");
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    // Matched as a substring of the message, so it can stop where the content may grow: the last
    // row ends at "1.." and leaves the upper bound open.
    const char* expect;
  } cases[] = {
      {"missing value", [](json& j) { j.erase("moveSpeed"); }, "missing field 'moveSpeed'"},
      {"wrong type", [](json& j) { j["moveSpeed"] = "fast"; }, "/moveSpeed: expected a number"},
      {"typo", [](json& j) { j["moveSped"] = 3; }, "/moveSped: unknown field"},
      {"skin without type", [](json& j) { j["skinDataMain"][2].erase("skinType"); },
       "/skinDataMain/2: missing field 'skinType'"},
      {"unknown rarity", [](json& j) { j["skinDataXmas"][0]["skinType"] = "LEGENDARY"; },
       "/skinDataXmas/0/skinType: 'LEGENDARY' is not a known value"},
      {"no stealth level", [](json& j) { j["levelStealth"] = json::array(); },
       "/levelStealth: needs at least one entry"},
      {"stealth out of order",
       [](json& j) {
         // The first two entries rise and 7 falls below 9, so the path must point at index 2, the
         // entry that breaks the order.
         j["levelStealth"] = {5, 9, 7};
       },
       "/levelStealth/2: levels must be ascending"},
      {"christmas short", [](json& j) { j["levelUnlockXmas"].erase(0); },
       "/levelUnlockXmas: needs one entry per Christmas level (20), found 19"},
      {"christmas out of order", [](json& j) { j["levelUnlockXmas"][19] = 1; },
       "/levelUnlockXmas/19: levels must be ascending"},
      {"last skin not highest", [](json& j) { j["skinDataMain"][0]["levelUnlockSkin"] = 1000; },
       "/skinDataMain/0: levelUnlockSkin 1000 is above the last skin's"},
      {"duplicate id",
       [](json& j) { j["skinDataXmas"][1]["skinID"] = j["skinDataMain"][3]["skinID"]; },
       "/skinDataXmas/1: skinID 4 is used twice"},
      {"id beyond the catalogues", [](json& j) { j["skinDataMain"][1]["skinID"] = 99; },
       "/skinDataMain/1: skinID 99 is outside 1.."},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    // A fresh copy for each case; editing the base itself would pile up the faults of earlier
    // rows.
    json j = base;
    c.edit(j);
    const auto file = dir.Write("Config/GameConfig.json", j.dump(2));
    Resources::SetRoots({dir.path()});
    // Each case loads the same asset name, so a cached result could otherwise be returned without
    // reading the new file.
    Resources::ClearCache();
    try {
      Resources::Load<GameConfig>("Config/GameConfig");
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), file.string()) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST_F(TuningAsset, BrokenJsonNamesTheFile) {
  testsupport::TempDir dir;
  // The object ends after a comma with no closing brace, so parsing fails before any field can be
  // checked; the error must still carry the path.
  const auto file = dir.Write("Config/GameConfig.json", "{\"moveSpeed\": 3,");
  Resources::SetRoots({dir.path()});
  try {
    Resources::Load<GameConfig>("Config/GameConfig");
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

}  // namespace
