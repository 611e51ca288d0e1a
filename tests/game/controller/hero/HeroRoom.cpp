/*
 * Builds a playable world from code: a temporary content folder with a hand-made skin model is
 * laid over the shipped content, and surfaces, probe, hero and foes are then created one by one.
 * SetUp has to come first, because a hero needs the model, layer names and tuning prepared there.
 * The builders run a frame where a component has to start, and Run advances the world by the same
 * 1/60 second step. The trace writer, prefs, resource roots and isGameOver outlive a test, so
 * TearDown puts them back.
 */
#include "HeroRoom.h"

#include <fstream>

#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "foundation/Data.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSettings.h"
#include "physics/Rigidbody.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"

namespace herotest {

using engine::GameObject;
using engine::Resources;
using Vantor::Controller::PlayerController;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// Aim guides, and an arrow whose pivot carries the head (child 10) above the tail (child 11).
std::string ModelTemplate() {
  std::string markers;
  for (int i = 0; i < 12; ++i) {
    // Child 11 is at 0.5 and child 10 at 1.5, so the line from tail to head points straight up
    // with length 1.
    float y = i == 10 ? 1.5f : 0.5f;
    markers += std::string(i ? "," : "") + R"({"name":"m)" + std::to_string(i) +
               R"(","position":[0,)" + std::to_string(y) + "," + "0]}";
  }
  return R"({"name":"Player_900","components":[{"$type":"PlayerAnimationConrtoller",
    "direction":{"ref":"Direction"},"up":{"ref":"Direction/Up"},"arrow":{"ref":"Arrow"}}],
    "children":[{"name":"Direction","children":[{"name":"Up","position":[0,1,0]}]},
                {"name":"Arrow","children":[{"name":"Pivot","children":[)" +
         markers + "]}]}]}";
}

}  // namespace

void HeroRoom::SetUp() {
  content.Write("Player/Player_" + std::to_string(kSkin) + ".json", ModelTemplate());
  if (!tuning.empty()) {
    std::ifstream in(std::string(kShippedContent) + "/Config/GameConfig.json");
    nlohmann::json config = nlohmann::json::parse(in);
    // The merge is shallow: a nested object in tuning replaces the shipped one as a whole, not
    // field by field.
    config.update(tuning);
    content.Write("Config/GameConfig.json", config.dump());
  }
  // The temporary folder is listed first so that its model and tuning win over shipped files of
  // the same name.
  Resources::SetRoots({content.path(), kShippedContent});
  Resources::ClearCache();
  // Layer names first, as the game's start-up does: the hero's template names layers.
  engine::PhysicsSettings::LoadFromContent();
  engine::Prefs::DeleteAll();
  Vantor::Data::SetSkinPlayer(kSkin);
  world.Instantiate(*Resources::LoadTemplate("Config/GameData"));
  engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "hero") heroEvents.push_back(fields);
  });
}

void HeroRoom::TearDown() {
  // The writer captures this fixture. It is removed here because world is destroyed after
  // heroEvents, and an event traced during that destruction would reach a dead vector.
  engine::Trace::SetWriter({});
  engine::Prefs::DeleteAll();
  PlayerController::isGameOver = false;
  Resources::SetRoots({kShippedContent});
  Resources::ClearCache();
}

GameObject& HeroRoom::Surface(const std::string& name, const std::string& tag,
                              Vantor::ENV_TYPE type, Vec3 center, Vec3 size, Vec3 line,
                              engine::Transform* parent) {
  GameObject& o = world.CreateObject(name, parent);
  o.tag = tag;
  o.transform().SetPosition(center);
  o.AddComponent<engine::BoxCollider>()->SetSize(size);
  GameObject& mark = world.CreateObject(name + "Line", &o.transform());
  mark.transform().SetPosition(line);
  auto* env = o.AddComponent<Vantor::ReferenceENV>();
  env->envType = type;
  env->posCheck = mark.transform();
  engine::Physics::SyncTransforms();
  return o;
}

// The box is one unit thick and hangs below topY: Floor(2) is centred at 1.5 and spans 1 to 2.
GameObject& HeroRoom::Floor(float topY, float x, float width) {
  return Surface("Floor", "Ground", Vantor::ENV_TYPE::GROUND, {x, topY - 0.5f, -6.9f},
                 {width, 1, 1}, {x, topY, -6.9f});
}

GameObject& HeroRoom::Ceiling(float bottomY, float x, float width) {
  return Surface("Ceiling", "Celing", Vantor::ENV_TYPE::CELING, {x, bottomY + 0.5f, -6.9f},
                 {width, 1, 1}, {x, bottomY, -6.9f});
}

GameObject& HeroRoom::RightWall(float faceX, float y, float height) {
  // The face toward the hero is at faceX and the wall extends one unit to its right.
  return Surface("WallRight", "Wall", Vantor::ENV_TYPE::WALL_RIGHT, {faceX + 0.5f, y, -6.9f},
                 {1, height, 1}, {faceX, y, -6.9f});
}

Vantor::PlayerCheck& HeroRoom::Probe() {
  return *world.CreateObject("PlayerCheck").AddComponent<Vantor::PlayerCheck>();
}

PlayerController& HeroRoom::Hero(Vec3 pos, bool isBot, bool withBody) {
  Vantor::PlayerCheck& probe = Probe();
  GameObject& o = world.CreateObject(isBot ? "Bot" : "Hero");
  // Inactive while it is put together, so isBot and playerCheck are set before the controller
  // starts.
  o.SetActive(false);
  o.transform().SetPosition(pos);
  o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  if (withBody) {
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.34f);
    // The capsule's lower end is 0.1 - 0.9 = -0.8 from the pivot, so at kOnFloor (y 2.8) it just
    // touches a floor whose top is at 2.
    capsule->SetCenter({0, 0.1f, -0.1f});
  }
  auto* hero = o.AddComponent<PlayerController>();
  hero->isBot = isBot;
  hero->playerCheck = probe;
  o.SetActive(true);
  world.Frame(1.0 / 60);
  hero->isStart = true;
  return *hero;
}

Vantor::Controller::EnemyController& HeroRoom::Foe(Vec3 pos) {
  engine::GameObject& o = world.CreateObject("Foe");
  o.tag = "Enemy";
  o.transform().SetPosition(pos);
  auto* enemy = o.AddComponent<Vantor::Controller::EnemyController>();
  world.Frame(1.0 / 60);
  return *enemy;
}

void HeroRoom::Run(double seconds) {
  // Rounds to the nearest whole frame: 0.35 seconds gives 21.
  for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.Frame(1.0 / 60);
}

std::vector<float> HeroRoom::MoveDurations(const std::string& kind) const {
  std::vector<float> out;
  for (const auto& e : heroEvents)
    if (e.value("what", "") == "move" && e.value("kind", "") == kind)
      out.push_back(e["duration"].get<float>());
  return out;
}

}  // namespace herotest
