// A small stealth room for the vision and guard tests: content layers and tuning, a level
// director, a hero that never runs (its object stays off; a "Player" box stands in for its
// body), cones and guards built in code, and the trace's stealth events collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/hero/PlayerController.h"
#include "core/Trace.h"
#include "modes/stealth/LineOfSight.h"
#include "modes/stealth/StealthBoss.h"
#include "modes/stealth/StealthEnemy.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsSettings.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace stealthtest {

using engine::GameObject;
using engine::Vec3;
using Vantor::Controller::PlayerController;
using Vantor::Stealth::LineOfSight;
using Vantor::Stealth::StealthBoss;
using Vantor::Stealth::StealthEnemy;

constexpr double kDt = 1.0 / 60;
constexpr float kZ = -6.9f;

class StealthRig : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::Resources::ClearCache();
    engine::PhysicsSettings::LoadFromContent();
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    Vantor::View::MapView::Reset();
    PlayerController::isGameOver = false;
    heroObj.SetActive(false);
    hero = heroObj.AddComponent<PlayerController>();
    PlayerController::Instance = hero;
    map = world.CreateObject("Map").AddComponent<Vantor::View::MapView>();
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "stealth") stealth.push_back(f);
    });
  }
  void TearDown() override {
    engine::Trace::SetWriter({});
    Vantor::View::MapView::Reset();
    PlayerController::Instance.Reset();
    PlayerController::isGameOver = false;
  }

  // A cone at `at` looking along +x (or -x), in the play plane.
  LineOfSight& Cone(Vec3 at, bool right = true, engine::Transform* parent = nullptr) {
    GameObject& pivot = world.CreateObject("ConePivot", parent);
    pivot.transform().SetPosition(at);
    pivot.transform().SetLocalEulerAngles({0, 90, 0});
    return BareCone(pivot.transform(), {right ? 0.0f : 180.0f, 0, -90});
  }
  // A cone object under `parent` at its origin, turned by `localEuler`.
  LineOfSight& BareCone(engine::Transform& parent, Vec3 localEuler) {
    GameObject& o = world.CreateObject("Cone", &parent);
    o.transform().SetLocalEulerAngles(localEuler);
    o.AddComponent<engine::MeshFilter>();
    o.AddComponent<engine::MeshRenderer>();
    auto* cone = o.AddComponent<LineOfSight>();
    cone->_cullingMask.value = engine::Layers::GetMask({"Default", "Player", "PlayerMove"});
    return *cone;
  }

  GameObject& Wall(Vec3 at, Vec3 size, const char* tag = "Untagged", const char* layer = "Default") {
    GameObject& o = world.CreateObject(std::string("Wall") + tag);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
    o.tag = tag;
    o.SetLayer(engine::Layers::NameToLayer(layer));
    return o;
  }

  // The hero's stand-in body at `at`, and the hero's own transform with it.
  void HeroAt(Vec3 at) {
    if (!heroBody) heroBody = &Wall(at, {0.6f, 1.5f, 1}, "Player", "Player");
    heroBody->transform().SetPosition(at);
    heroObj.transform().SetPosition(at);
  }

  void StartPlay() { hero->isStartGame = true; }

  StealthBoss& Boss(Vec3 at) {
    GameObject& o = world.CreateObject("StealthBoss");
    o.transform().SetPosition(at);
    return *o.AddComponent<StealthBoss>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }

  size_t Seen() const {
    size_t n = 0;
    for (const auto& e : stealth) n += e.value("what", "") == "seen";
    return n;
  }

  engine::World world;
  GameObject& heroObj = world.CreateObject("Hero");
  PlayerController* hero = nullptr;
  GameObject* heroBody = nullptr;
  Vantor::View::MapView* map = nullptr;
  std::vector<nlohmann::json> stealth;
};

}  // namespace stealthtest
