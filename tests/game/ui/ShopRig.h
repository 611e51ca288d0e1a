// The shop's and the unlock screen's templates on a canvas with a screen manager, a notice
// line, the tuning and the game's ad services (tests/game/online/AdRig.h), every trace event
// kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../online/AdRig.h"
#include "controller/hero/PlayerController.h"
#include "core/Random.h"
#include "foundation/Data.h"
#include "physics/PhysicsSettings.h"
#include "scene/Resources.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ItemShopView.h"
#include "ui/NotifyView.h"
#include "ui/ShopScreen.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"
#include "ui/UIManager.h"
#include "ui/UnlockAvaScreen.h"

namespace shoptest {

using Vantor::UI::ItemShopView;
using Vantor::UI::ShopScreen;

class ShopRig : public adtest::AdRigTest {
 protected:
  void SetUp() override {
    AdRigTest::SetUp();
    engine::PhysicsSettings::LoadFromContent();
    engine::Random::Seed(1);
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      events.emplace_back(std::string(ev), fields);
    });
    BuildScene();
  }

  // After a Relaunch the screens are built again in the new world.
  void BuildScene() {
    world->Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    engine::GameObject& root = world->CreateObject("Canvas");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    ui = root.AddComponent<Vantor::UI::UIManager>();
    shop = Place("UI/Screens/ShopScreen").GetComponent<ShopScreen>();
    unlock = Place("UI/Screens/UnlockAvaScreen").GetComponent<Vantor::UI::UnlockAvaScreen>();
    ui->shopScreen = shop;
    ui->unlockAvaScreen = unlock;
    ui->notifyView = Place("UI/Notify").GetComponent<Vantor::UI::NotifyView>();
    root.SetActive(true);
    world->Frame(adtest::kFrame);
  }

  void TearDown() override {
    engine::Trace::SetWriter({});
    AdRigTest::TearDown();
  }

  engine::GameObject& Place(const char* path) {
    auto tpl = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(tpl) << path;
    return world->Instantiate(*tpl, &ui->transform());
  }

  // Opens the shop and lets its tiles arm (0.2 s after set-up).
  void OpenShop() {
    shop->gameObject().SetActive(true);
    Run(0.25);
  }

  // The game's hero as a room places it, started, wearing the stored skin.
  Vantor::Controller::PlayerController& Hero() {
    engine::GameObject& rig = world->Instantiate(*engine::Resources::LoadTemplate("Player/Hero"));
    world->Frame(adtest::kFrame);
    return *rig.GetComponentInChildren<Vantor::Controller::PlayerController>();
  }

  // The tiles on show, in order.
  std::vector<ItemShopView*> Tiles() const {
    std::vector<ItemShopView*> out;
    for (auto& h : shop->listItem)
      if (ItemShopView* t = h.Get(); t && t->gameObject().activeSelf()) out.push_back(t);
    return out;
  }
  std::vector<int> TileIds() const {
    std::vector<int> ids;
    for (ItemShopView* t : Tiles()) ids.push_back(t->GetSkinId());
    return ids;
  }
  ItemShopView* Tile(int skinId) const {
    for (ItemShopView* t : Tiles())
      if (t->GetSkinId() == skinId) return t;
    return nullptr;
  }
  // Ids of the tiles whose toggle is on.
  std::vector<int> SelectedIds() const {
    std::vector<int> ids;
    for (ItemShopView* t : Tiles())
      if (t->toggle->isOn) ids.push_back(t->GetSkinId());
    return ids;
  }
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& [name, fields] : events)
      if (name == ev) out.push_back(fields);
    return out;
  }

  Vantor::UI::UIManager* ui = nullptr;
  ShopScreen* shop = nullptr;
  Vantor::UI::UnlockAvaScreen* unlock = nullptr;
  std::vector<std::pair<std::string, nlohmann::json>> events;
};

}  // namespace shoptest
