// The bots' skins: which ids they draw, and the look every bot shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "DuelRoom.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "core/Log.h"
#include "core/Random.h"
#include "render/Renderer.h"
#include "scene/Resources.h"

namespace pvptest {
namespace {

using Vantor::PvpMachine;

TEST_F(DuelRoom, BotsDrawDifferentSkinsNeverThePlayersOrTheFirst) {
  // The range and the pool sizes in these tests are built on 18 skins, so a changed count stops
  // the test here.
  const int last = PvpMachine::SkinCount();
  ASSERT_EQ(last, 18);
  for (int player : {1, 2, 9, 14, 18}) {
    for (uint64_t seed : {1u, 2u, 3u, 17u, 99u}) {
      SCOPED_TRACE("player skin " + std::to_string(player) + ", seed " + std::to_string(seed));
      engine::Random::Seed(seed);
      // The list holds the ids already handed out. Emptying it gives each round the full pool, 2
      // to 18 without the player's, while the second draw still has to avoid the first.
      machine->listBossSkinId.clear();
      const int first = machine->CreateBossSkinId(player);
      const int second = machine->CreateBossSkinId(player);
      EXPECT_NE(first, second);
      for (int id : {first, second}) {
        EXPECT_NE(id, player);
        EXPECT_GE(id, 2);
        EXPECT_LE(id, last);
      }
    }
  }
}

TEST_F(DuelRoom, AnExhaustedSkinPoolEndsWithAWarning) {
  std::vector<std::string> warnings;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  std::set<int> drawn;
  // Ids 2 to 18 are 17, less the player's 5 makes 16, so these draws use up the pool exactly and
  // none may warn yet.
  for (int i = 0; i < 16; ++i) drawn.insert(machine->CreateBossSkinId(5));
  EXPECT_EQ(drawn.size(), 16u) << "every id but 1 and the player's 5, once each";
  EXPECT_EQ(drawn.count(5), 0u);
  EXPECT_TRUE(warnings.empty());
  // The seventeenth draw finds nothing free. It must still return, with an id from the normal
  // range that is already in use, and say so in one warning.
  const int reused = machine->CreateBossSkinId(5);
  EXPECT_GE(reused, 2);
  EXPECT_LE(reused, 18);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("more bots than skins"), std::string::npos) << warnings[0];
  engine::Log::SetObserver({});
}

TEST_F(DuelRoom, EveryIdABotCanDrawHasAnAvatarAndAModel) {
  const std::filesystem::path content = VANTOR_SOURCE_DIR "/content";
  // Starts at 2 because id 1 is never drawn. A skin added to the count without its picture or
  // model fails here, not in a duel.
  for (int id = 2; id <= PvpMachine::SkinCount(); ++id) {
    const std::string n = std::to_string(id);
    EXPECT_TRUE(std::filesystem::exists(content / ("Img/AvaShop/Player_" + n + ".png"))) << id;
    EXPECT_TRUE(std::filesystem::exists(content / ("Player/Player_" + n + ".json"))) << id;
  }
}

TEST_F(DuelRoom, BotsWearTheBotMaterialOnlyTheTwoMaterialSkinOnItsSecondSlot) {
  auto look = engine::Resources::Load<engine::Material>("Material/M_Bot");
  ASSERT_TRUE(look);
  for (int skin : {14, 7}) {
    SCOPED_TRACE(skin);
    // Every other id is taken: the bot must draw `skin`.
    machine->listBossSkinId.clear();
    for (int id = 2; id <= 18; ++id)
      if (id != skin) machine->listBossSkinId.push_back(id);
    // No target is needed, as this bot is only looked at and never attacks.
    auto& bot = Bot("Bot" + std::to_string(skin), {0, 0.8f, -6.9f}, nullptr);
    ASSERT_EQ(bot.skinId, skin);
    ASSERT_TRUE(bot.animController);
    engine::Renderer* mesh = bot.animController->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // Skin 14 is the one with two materials, and the bot look goes on its second slot, index 1.
    // Skin 7 stands for the rest, which take it on slot 0.
    const int slot = skin == 14 ? 1 : 0;
    EXPECT_EQ(mesh->DrawMaterial(slot).color, look->color);
    if (skin == 14) EXPECT_NE(mesh->DrawMaterial(0).color, look->color) << "the first slot keeps its own";
    EXPECT_EQ(bot.idleState, Vantor::Controller::IDLE_STATE::GROUND) << "the model load rests it first";
    // The cling comes later than the model load, so time has to pass between the two checks.
    Run(0.25);
    EXPECT_EQ(bot.idleState, Vantor::Controller::IDLE_STATE::WALL) << "then clings to its wall";
    // The next skin's bot is built at the same spot, so this one is removed first.
    world.Destroy(bot.gameObject());
    world.Frame(1.0 / 60);
  }
}

}  // namespace
}  // namespace pvptest
