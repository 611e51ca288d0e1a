// The venom's spell: shown half a second into each attack, gone with the attack's end.
#include "../hero/HeroRoom.h"
#include "anim/Animator.h"
#include "controller/boss/BossVenom.h"
#include "render/ParticleSystem.h"
#include "scene/Resources.h"

namespace herotest {
namespace {

using Vantor::Controller::BossVenom;

// Runs the venom's attack frame by frame and watches the spell object switch on and off. One test
// builds the boss from bare parts to measure both moments; the other takes the boss template and
// also checks the clip that the spell's animator plays.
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
  // Kept from playing by itself, so that isPlaying() below can only come from the attack.
  lightning->playOnAwake = false;
  auto* venom = o.AddComponent<BossVenom>();
  venom->effectAttack = *animator;
  venom->effectLighting = *lightning;
  o.SetActive(true);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(venom->timeEffectAttack, 1.5f);

  venom->Attack();
  double t = 0;
  // t counts from Attack(). Both waits have a limit on t, so a spell that never changes fails an
  // expectation instead of hanging the test.
  auto step = [&] {
    world.Frame(1.0 / 60);
    t += 1.0 / 60;
  };
  while (!spell.activeSelf() && t < 2) step();
  // The tolerance is one and a half frames: 29 to 31 steps pass, 28 (0.467 s) does not.
  EXPECT_NEAR(t, 0.5, 1.5 / 60);
  EXPECT_TRUE(lightning->isPlaying());
  while (spell.activeSelf() && t < 3) step();
  EXPECT_NEAR(t, 1.5, 1.5 / 60);
  EXPECT_FALSE(venom->isAttack);
}

TEST_F(BossVenomTest, ShippedVenomBloomsItsSpellFromItsAnimator) {
  Hero({-6, 2.8f, -6.9f});
  engine::GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Bosses/BossVenom"),
                                            Vec3{2, 0, -6.9f}, engine::Quat::Euler({0, 90, 0}));
  auto* venom = o.GetComponent<BossVenom>();
  ASSERT_NE(venom, nullptr);
  Run(0.1);
  engine::Animator* spell = venom->effectAttack.Get();
  ASSERT_NE(spell, nullptr);
  EXPECT_FALSE(spell->gameObject().activeSelf());
  venom->Attack();
  // Stops at 0.45 s, just short of the half second; the next run ends at 0.55 s, just past it.
  Run(0.45);
  EXPECT_FALSE(spell->gameObject().activeSelf());
  Run(0.1);
  ASSERT_TRUE(spell->gameObject().activeSelf());
  EXPECT_TRUE(venom->effectLighting->isPlaying());
  Run(0.3);
  EXPECT_EQ(spell->GetCurrentClipName(0), "Venom_SpellShow");
  EXPECT_GT(spell->transform().GetChild(0)->localScale().x, 0.9f);
}

}  // namespace
}  // namespace herotest
