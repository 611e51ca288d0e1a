// Every shipped skin model's ragdoll: held by the animator while the hero lives, then freed by
// a kill and thrown to the side of the blow, down onto the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "controller/RagdollView.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/HingeJoint.h"
#include "physics/Physics.h"
#include "physics/PhysicsSettings.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Vantor::Controller::RagdollView;

constexpr float kFloorTop = 0;

class SkinRagdoll : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    // Drops whatever earlier tests in this process left cached. The roots are set first, because
    // the settings and the template below are read from them.
    engine::Resources::ClearCache();
    engine::PhysicsSettings::LoadFromContent();
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    GameObject& floor = world.CreateObject("Floor");
    // The box is 1 high, so its centre sits half a unit under the top. It is 40 wide to catch a
    // body thrown either way.
    floor.transform().SetPosition({0, kFloorTop - 0.5f, -6.9f});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 3});
  }

  // The skin's model placed as the hero wears it: turned side-on, scaled 1.15, feet at
  // `feetY`, facing right (+1) or left (-1).
  GameObject& Wear(int skin, float feetY, float facing) {
    GameObject& hero = world.CreateObject("Hero");
    // The hero's origin is 0.772 above the feet, and the model is hung the same distance below it,
    // which cancels out: with `feetY` 1.5 the hero is at 2.272 and the model back at 1.5.
    hero.transform().SetPosition({0, feetY + 0.772f, -6.9f});
    hero.transform().SetEulerAngles({0, -90, 0});
    // Facing left is a mirrored z scale, not a turn, so the ragdoll also has to work under a
    // negative scale.
    hero.transform().SetLocalScale({1, 1, facing});
    auto tpl = engine::Resources::LoadTemplate("Player/Player_" + std::to_string(skin));
    EXPECT_TRUE(tpl) << skin;
    GameObject& model = world.Instantiate(*tpl, &hero.transform());
    model.transform().SetLocalPosition({0, -0.772f, 0});
    model.transform().SetLocalEulerAngles({0, 180, 0});
    model.transform().SetLocalScale(Vec3::One() * 1.15f);
    // One frame runs before the caller looks at the model. The model is returned rather than the
    // hero, so callers remove the pair through its parent.
    world.Frame(1.0 / 60);
    return model;
  }

  static std::vector<int> Skins() {
    std::vector<int> ids;
    for (const auto& s : Vantor::GameData::SkinDataMain()) ids.push_back(s.skinID);
    for (const auto& s : Vantor::GameData::SkinDataXmas()) ids.push_back(s.skinID);
    return ids;
  }

  engine::World world;
};

TEST_F(SkinRagdoll, EverySkinIsHeldByItsAnimatorUntilTheKill) {
  const std::vector<int> skins = Skins();
  // Guards the loop as well: with empty skin lists it would pass without checking anything.
  ASSERT_EQ(skins.size(), 18u);
  for (int skin : skins) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    GameObject& model = Wear(skin, 3, 1);
    auto* doll = model.GetComponent<RagdollView>();
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->anim.Get(), model.GetComponent<engine::Animator>());
    // Hips, head, both upper and lower arms and legs; the torso, head, hands and feet collide.
    EXPECT_EQ(doll->rigidbodies.size(), 10u);
    EXPECT_EQ(doll->colliders.size(), 6u);
    // While the animator holds the model, the bodies are kinematic and the colliders off, so
    // physics neither moves the parts nor lets them hit anything.
    for (auto& b : doll->rigidbodies) EXPECT_TRUE(b->isKinematic()) << b->gameObject().name;
    for (auto& c : doll->colliders) {
      EXPECT_FALSE(c->enabled()) << c->gameObject().name;
      EXPECT_EQ(c->gameObject().layer(), engine::Layers::NameToLayer("Ragdoll"));
    }
    // Every hinge has to name the body it hangs from, or the limb would not be tied to the rest of
    // the model once freed.
    for (auto* hinge : model.GetComponentsInChildren<engine::HingeJoint>(true))
      EXPECT_NE(hinge->connectedBody(), nullptr) << hinge->gameObject().name;
    world.Destroy(model.transform().parent()->gameObject());
    world.Frame(1.0 / 60);
  }
}

TEST_F(SkinRagdoll, AKillThrowsTheBodyToTheSideOfTheBlowAndItLiesOnTheFloor) {
  struct Case {
    int skin;
    float facing;
    float dir;
  };
  // The default skin both ways round, skins with gear on the back and the two-material torso.
  const Case cases[] = {{1, 1, -1}, {1, -1, 1}, {9, 1, 1}, {14, -1, -1}, {18, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin) + " facing " + std::to_string(c.facing) +
                 " thrown " + std::to_string(c.dir));
    // The feet start 1.5 above the floor, so the body has to fall as well as fly.
    GameObject& model = Wear(c.skin, 1.5f, c.facing);
    engine::Transform& hips = *model.transform().Find("Body");
    engine::Transform& head = *model.transform().Find("Body/Head");
    // A copy, taken before the blow; `hips` itself keeps following the moving part.
    const Vec3 start = hips.position();
    model.GetComponent<RagdollView>()->ActiveRagdoll(c.dir, 1);
    // 240 frames are four seconds, time enough to fly, land and come to rest.
    for (int i = 0; i < 240; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(model.GetComponent<engine::Animator>()->enabled());
    // Multiplying by the direction lets one check serve both sides: thrown left from 0 to -0.8,
    // the result is 0.8, above the 0.5 required.
    EXPECT_GT((hips.position().x - start.x) * c.dir, 0.5f) << "thrown along the blow";
    EXPECT_GT(hips.position().y, kFloorTop);
    EXPECT_LT(hips.position().y, kFloorTop + 0.5f) << "the hips lie on the floor";
    EXPECT_LT(head.position().y, kFloorTop + 0.9f) << "the neck is down too: lying, at most slumped";
    EXPECT_NEAR(hips.position().z, start.z, 1e-4f) << "the parts stay in the play plane";
    world.Destroy(model.transform().parent()->gameObject());
    world.Frame(1.0 / 60);
  }
}

}  // namespace
