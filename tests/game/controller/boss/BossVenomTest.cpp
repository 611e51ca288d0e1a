// The venom's spell: shown half a second into each attack, gone with the attack's end.
#include "../hero/HeroRoom.h"
#include "anim/Animator.h"
#include "controller/boss/BossVenom.h"
#include "render/ParticleSystem.h"

namespace herotest {
namespace {

using Vantor::Controller::BossVenom;

class BossVenomTest : public HeroRoom {};

TEST_F(BossVenomTest, SpellShowsHalfASecondIntoTheAttackAndEndsWithIt) {
  Hero(kOnFloor);
  engine::GameObject& o = world.CreateObject("Venom");
  o.SetActive(false);
  engine::GameObject& spell = world.CreateObject("Spell", &o.transform());
  auto* animator = spell.AddComponent<engine::Animator>();
  spell.SetActive(false);
  engine::GameObject& sparks = world.CreateObject("Lightning", &o.transform());
  auto* lightning = sparks.AddComponent<engine::ParticleSystem>();
  lightning->playOnAwake = false;
  auto* venom = o.AddComponent<BossVenom>();
  venom->effectAttack = *animator;
  venom->effectLighting = *lightning;
  o.SetActive(true);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(venom->timeEffectAttack, 1.5f);

  venom->Attack();
  double t = 0;
  auto step = [&] {
    world.Frame(1.0 / 60);
    t += 1.0 / 60;
  };
  while (!spell.activeSelf() && t < 2) step();
  EXPECT_NEAR(t, 0.5, 1.5 / 60);
  EXPECT_TRUE(lightning->isPlaying());
  while (spell.activeSelf() && t < 3) step();
  EXPECT_NEAR(t, 1.5, 1.5 / 60);
  EXPECT_FALSE(venom->isAttack);
}

}  // namespace
}  // namespace herotest
