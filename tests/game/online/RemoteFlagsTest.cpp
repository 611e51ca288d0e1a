/*
 * Checks how a flag gets its value when read: the name must be listed in the loaded asset, and
 * then a stored preference wins over the asset's default. An unlisted name gives false, 0 or no
 * string, along with a warning. The fixture writes an asset to a temporary folder, and Launch
 * makes a new world whose manager loads it during the first frame. Preferences survive Launch, so
 * tests store values by hand in place of an earlier fetch. The last two tests load the asset
 * directly to check error messages and the shipped list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "online/CV_Data.h"
#include "online/CV_RemoteConfig.h"
#include "online/NimbusManager.h"
#include "prefs/Prefs.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/TempDir.h"

using CorvelSDK::CV_Data;
using CorvelSDK::CV_RemoteConfig;
using CorvelSDK::NimbusManager;
using CorvelSDK::RemoteConfigData;
using engine::LogLevel;
using engine::Resources;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// Covers the odd defaults: mixed letter case, a word other than true, a negative number, and a
// name defined twice with different values so that the result tells which entry was picked.
const char* kAsset = R"({"data": [
  {"VariableName": "show_boss", "Type": "BOOLEAN", "DefaultValue": "True"},
  {"VariableName": "loud", "Type": "BOOLEAN", "DefaultValue": "tRUE"},
  {"VariableName": "quiet", "Type": "BOOLEAN", "DefaultValue": "yes"},
  {"VariableName": "rating_location", "Type": "NUMBER", "DefaultValue": "-12"},
  {"VariableName": "motto", "Type": "STRING", "DefaultValue": "web up"},
  {"VariableName": "twice", "Type": "NUMBER", "DefaultValue": "1"},
  {"VariableName": "twice", "Type": "NUMBER", "DefaultValue": "2"}
]})";

// One launch of the game: a fresh world whose services object starts and loads the asset.
class RemoteFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    dir.Write("RemoteConfig/RemoteConfigData.json", kAsset);
    Resources::SetRoots({dir.path()});
    Resources::ClearCache();
    // The observer goes in before Launch, because the first test expects a line logged while the
    // manager starts.
    engine::Log::SetObserver(
        [this](LogLevel level, std::string_view msg) { logs.emplace_back(level, msg); });
    Launch();
  }
  void TearDown() override {
    engine::Log::SetObserver({});
    world.reset();
    engine::Prefs::DeleteAll();
    Resources::SetRoots({kShippedContent});
    Resources::ClearCache();
  }
  // Stored preferences are left alone, so a second call acts as a later launch. With `start` false
  // the manager exists but has had no frame, and so has not loaded the asset. The old world is
  // dropped before the manager's static state is reset.
  void Launch(bool start = true) {
    world.reset();
    NimbusManager::ClearQuitFlag();
    NimbusManager::Reset();
    world = std::make_unique<engine::World>();
    ASSERT_NE(NimbusManager::Instance(), nullptr);
    if (start) world->Frame(1.0 / 60);
  }
  bool Logged(LogLevel level, const std::string& msg) const {
    for (auto& [l, m] : logs)
      if (l == level && m == msg) return true;
    return false;
  }

  testsupport::TempDir dir;
  std::unique_ptr<engine::World> world;
  std::vector<std::pair<LogLevel, std::string>> logs;
};

TEST_F(RemoteFlags, AssetDefaultsUntilAValueIsStored) {
  EXPECT_TRUE(Logged(LogLevel::Info, "====> Corvel SDK: Remote Config setup success"));
  EXPECT_TRUE(CV_Data::GetBoolData("show_boss"));
  EXPECT_TRUE(CV_Data::GetBoolData("loud")) << "any letter case of true";
  EXPECT_FALSE(CV_Data::GetBoolData("quiet"));
  EXPECT_EQ(CV_Data::GetIntData("rating_location"), -12);
  EXPECT_EQ(CV_Data::GetStringData("motto"), std::optional<std::string>("web up"));
  EXPECT_EQ(CV_Data::GetIntData("twice"), 1) << "first definition in asset order";
  EXPECT_FALSE(engine::Prefs::HasKey("show_boss")) << "reads store nothing";

  // What a completed fetch leaves behind: the stored value wins on every later launch.
  engine::Prefs::SetInt("show_boss", 0);
  engine::Prefs::SetInt("rating_location", 2);
  // An empty string counts as a stored value, so it must win over the default `web up`.
  engine::Prefs::SetString("motto", "");
  // The first pass reads in the launch that stored the values, the second in a fresh one.
  for (int launch = 0; launch < 2; ++launch) {
    EXPECT_FALSE(CV_Data::GetBoolData("show_boss"));
    EXPECT_EQ(CV_Data::GetIntData("rating_location"), 2);
    EXPECT_EQ(CV_Data::GetStringData("motto"), std::optional<std::string>(""));
    Launch();
  }
}

// The default of show_boss is True, so the false results for 0, 2 and -1 come from the stored
// number and not from the asset.
TEST_F(RemoteFlags, StoredBooleanIsTrueOnlyForOne) {
  for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    engine::Prefs::SetInt("show_boss", stored);
    EXPECT_EQ(CV_Data::GetBoolData("show_boss"), expected) << stored;
  }
}

TEST_F(RemoteFlags, UnknownNameWarnsWithPrefixAndReadsAsNothing) {
  // Drops the lines from start-up so that the counts below cover the reads alone.
  logs.clear();
  EXPECT_FALSE(CV_Data::GetBoolData("no_such_flag"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].first, LogLevel::Warning);
  EXPECT_EQ(logs[0].second,
            "====> Corvel SDK: Fetching Remote Config Data Key no_such_flag not found!");
  EXPECT_EQ(CV_Data::GetIntData("no_such_flag"), 0);
  EXPECT_EQ(CV_Data::GetStringData("no_such_flag"), std::nullopt);
  EXPECT_EQ(CV_Data::GetIntData("Show_Boss"), 0) << "names compare exactly";
  // Four reads of unlisted names, Show_Boss included, give four warnings; a repeated name warns
  // again.
  EXPECT_EQ(logs.size(), 4u);
  EXPECT_FALSE(engine::Prefs::HasKey("no_such_flag"));
}

// The stored 1 has no effect until the asset is loaded, since a name that can't be looked up reads
// as nothing whatever the preferences hold. After one frame the same read gives true.
TEST_F(RemoteFlags, BeforeTheManagerStartsEveryReadIsAsWithoutAsset) {
  Launch(/*start=*/false);
  engine::Prefs::SetInt("show_boss", 1);
  logs.clear();
  EXPECT_FALSE(CV_Data::GetBoolData("show_boss"));
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     "====> Corvel SDK: Fetching Remote Config Data Key show_boss not found!"));
  world->Frame(1.0 / 60);
  EXPECT_TRUE(CV_Data::GetBoolData("show_boss"));
}

TEST_F(RemoteFlags, MissingAssetWarnsAndEveryFlagIsOff) {
  // SetUp has already launched with the test asset, so the roots and the cache change first and a
  // second Launch then runs without it.
  testsupport::TempDir empty;
  Resources::SetRoots({empty.path()});
  Resources::ClearCache();
  logs.clear();
  Launch();
  EXPECT_TRUE(Logged(LogLevel::Warning, "====> Corvel SDK: Remote Config not set"));
  EXPECT_FALSE(CV_Data::GetBoolData("show_boss"));
  EXPECT_EQ(CV_Data::GetIntData("rating_location"), 0);
  EXPECT_EQ(NimbusManager::Instance()->GetRemoteConfigData("show_boss"), nullptr);
}

// Each expected text starts with the path of the bad entry inside the JSON, such as /data/0/Type,
// so the message must point at the place as well as give the reason.
TEST_F(RemoteFlags, MalformedAssetNamesTheFileAndEntry) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"data": [{"VariableName": "n", "Type": "NUMBER", "DefaultValue": "2.5"}]})",
       "/data/0/DefaultValue: '2.5' is not a decimal integer"},
      {R"({"data": [{"VariableName": "n", "Type": "NUMBER", "DefaultValue": ""}]})",
       "/data/0/DefaultValue: '' is not a decimal integer"},
      {R"({"data": [{"VariableName": "n", "Type": "FLAG", "DefaultValue": "1"}]})",
       "/data/0/Type: 'FLAG' is not a known value"},
      {R"({"data": [{"VariableName": "n", "Type": "STRING"}]})",
       "/data/0: missing field 'DefaultValue'"},
      {R"({"data": [{"VariableName": "n", "Type": "STRING", "DefaultValue": "", "Note": 1}]})",
       "/data/0/Note: unknown field"},
      {R"({"variables": []})", "/variables: unknown key"},
      {R"({"data": {}})", "/data: expected an array"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir bad;
    const auto file = bad.Write("RemoteConfig/RemoteConfigData.json", c.text);
    // Each case has its own folder but the same resource path, so without clearing the cache a
    // later case could get an earlier result.
    Resources::SetRoots({bad.path()});
    Resources::ClearCache();
    try {
      Resources::Load<CV_RemoteConfig>("RemoteConfig/RemoteConfigData");
      ADD_FAILURE() << c.text << ": loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

// Reads the content that ships with the game and not the test asset, so a renamed variable or a
// changed type fails here.
TEST_F(RemoteFlags, ShippedAssetListsTheGameVariablesWithTheirTypes) {
  Resources::SetRoots({kShippedContent});
  Resources::ClearCache();
  auto asset = Resources::Load<CV_RemoteConfig>(NimbusManager::kRemoteConfigPath);
  ASSERT_TRUE(asset);
  using T = RemoteConfigData::DATA_TYPE;
  for (auto [name, type] : {std::pair{"show_boss", T::BOOLEAN},
                            {"rating_popup", T::BOOLEAN},
                            {"rating_location", T::NUMBER},
                            {"hien_qc", T::BOOLEAN}}) {
    // Keeps the first entry of a name, which is also the one that reads use when a name occurs
    // twice.
    const RemoteConfigData* found = nullptr;
    for (const auto& d : asset->Data())
      if (!found && d.VariableName == name) found = &d;
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->Type, type) << name;
  }
}

}  // namespace
