// The octopus's arm: out of the screen and live while it strikes, and a crack laid on the face
// of the wall it strikes nearest to the blow.
#include "../hero/HeroRoom.h"
#include "controller/boss/BossOctopus.h"
#include "controller/boss/OctopusAttack.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "render/ParticleSystem.h"
#include "scene/Resources.h"

namespace herotest {
namespace {

using Vantor::Controller::BossOctopus;
using Vantor::Controller::OctopusAttack;
using Vantor::Controller::PlayerController;

class OctopusAttackTest : public HeroRoom {
 protected:
  // The arm volume at `at` with a crack holder of two particle systems under it.
  OctopusAttack& Arm(Vec3 at, engine::Transform* parent = nullptr) {
    engine::GameObject& arm = world.CreateObject("Arm", parent);
    arm.SetActive(false);
    arm.transform().SetPosition(at);
    arm.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::GameObject& holder = world.CreateObject("Crack", &arm.transform());
    holder.transform().SetLocalEulerAngles({20, 35, 10});
    auto* volume = arm.AddComponent<OctopusAttack>();
    for (const char* name : {"Dust", "Chips"}) {
      auto* ps =
          world.CreateObject(name, &holder.transform()).AddComponent<engine::ParticleSystem>();
      ps->playOnAwake = false;
      volume->effectCrack.emplace_back(ps);
    }
    holder.SetActive(false);
    arm.SetActive(true);
    world.Frame(1.0 / 60);
    return *volume;
  }
};

TEST_F(OctopusAttackTest, CrackSitsOnTheWallFaceNearestTheStrike) {
  Hero(kOnFloor);
  engine::GameObject& wall = RightWall(4);  // face at x 4
  OctopusAttack& arm = Arm({2.5f, 6, -6.9f});
  engine::Transform& holder = *arm.effectCrack[0]->transform().parent();
  EXPECT_EQ(holder.parent(), nullptr);  // left behind when the arm swings on

  arm.OnTriggerBegin(*wall.GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(holder.gameObject().activeSelf());
  EXPECT_NEAR(holder.position().x, 4, 1e-4f);
  EXPECT_NEAR(holder.position().y, 6, 1e-4f);
  EXPECT_NEAR(holder.localEulerAngles().y, 0, 1e-3f);
  EXPECT_NEAR(holder.localEulerAngles().z, 0, 1e-3f);
  for (const auto& ps : arm.effectCrack) EXPECT_TRUE(ps->isPlaying());
}

TEST_F(OctopusAttackTest, OnlyAWallCracks) {
  Hero(kOnFloor);
  engine::GameObject& floor = Floor(0);  // tagged "Ground"
  OctopusAttack& arm = Arm({2.5f, 1, -6.9f});
  arm.OnTriggerBegin(*floor.GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(arm.effectCrack[0]->transform().parent()->gameObject().activeSelf());
}

TEST_F(OctopusAttackTest, ArmIsLiveAndFacesOutOnlyWhileStriking) {
  Hero(kOnFloor);
  engine::GameObject& o = world.CreateObject("Octopus");
  o.SetActive(false);
  o.transform().SetPosition({-3, 2, -6.9f});
  engine::GameObject& armObject = world.CreateObject("ArmVolume", &o.transform());
  auto* box = armObject.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetEnabled(false);
  armObject.SetActive(false);
  auto* octopus = o.AddComponent<BossOctopus>();
  octopus->attackObj = *box;
  o.SetActive(true);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(octopus->timeEffectAttack, 1.2f);

  octopus->Attack();
  EXPECT_TRUE(armObject.activeSelf());
  EXPECT_TRUE(box->enabled());
  EXPECT_NEAR(o.transform().localEulerAngles().y, 90, 1e-3f);
  Run(1.25);
  EXPECT_FALSE(armObject.activeSelf());
  EXPECT_FALSE(octopus->isAttack);
}

// As the rooms place it beside a wall: the strike reaches the wall and the crack is laid on
// the wall's face at the height of the arm, not at the arm's centre.
TEST_F(OctopusAttackTest, ShippedOctopusCracksTheWallItStandsBy) {
  // It faces the hero, and so the wall behind him (a hero without a body the arm cannot touch).
  PlayerController& hero = Hero({1.5f, 2.8f, -6.9f});
  hero.isStartGame = true;
  Floor(0);
  RightWall(2);
  engine::GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Bosses/BossOctopus"),
                                            Vec3{0.6f, 0, -6.9f}, engine::Quat::Euler({0, 90, 0}));
  auto* octopus = o.GetComponent<BossOctopus>();
  ASSERT_NE(octopus, nullptr);
  Run(0.1);
  octopus->Attack();
  Run(0.1);
  auto* arm = octopus->attackObj->gameObject().GetComponent<OctopusAttack>();
  ASSERT_NE(arm, nullptr);
  engine::Transform* holder = arm->effectCrack[0]->transform().parent();
  ASSERT_TRUE(holder->gameObject().activeSelf());
  EXPECT_NEAR(holder->position().x, 2, 1e-3f);
  EXPECT_NEAR(holder->position().y, arm->transform().position().y, 1e-3f);
  Run(1.3);
  EXPECT_FALSE(octopus->attackObj->gameObject().activeSelf());
  EXPECT_TRUE(holder->gameObject().activeSelf()) << "the crack stays on the wall";
}

}  // namespace
}  // namespace herotest
