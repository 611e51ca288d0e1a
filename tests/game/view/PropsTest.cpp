// The room's props, traps and switches in a small room: the hero's test room with its tuning,
// objects built by hand, time run frame by frame.
#include <gtest/gtest.h>

#include "../controller/hero/HeroRoom.h"
#include "anim/Animator.h"
#include "controller/enemy/EnemyController.h"
#include "core/Trace.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "view/BoxView.h"
#include "view/ExplosionView.h"
#include "view/GateSwitchView.h"
#include "view/LightingTrapView.h"
#include "view/SpikeView.h"
#include "view/WeightView.h"
#include "view/WoodLogController.h"
#include "view/WoodLogView.h"

namespace herotest {
namespace {

using engine::GameObject;
using Vantor::Controller::BoxView;
using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;

int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

// The hero's room plus builders for foes and boxes, with a trace writer that records sounds and
// animation triggers. Tests can so check how often and in which order things happened, not just
// the end state.
class PropsRoom : public HeroRoom {
 protected:
  void SetUp() override {
    // The lightning rhythm these tests count: 2 s on, 1 s off.
    tuning = {{"timeShowLightingTrap", 2.0}, {"timeHideLightingTrap", 1.0}};
    HeroRoom::SetUp();
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    // Keeps three kinds of event and drops the rest. A trigger is stored as object and trigger
    // joined by a colon, such as "Gate:off", so one list shows the order across objects.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      if (ev == "hero") heroEvents.push_back(fields);
      if (ev == "sound") sounds.push_back(fields.value("name", ""));
      if (ev == "anim.trigger")
        triggers.push_back(fields.value("object", "") + ":" + fields.value("trigger", ""));
    });
  }

  int Count(const std::vector<std::string>& list, const std::string& what) const {
    return int(std::count(list.begin(), list.end(), what));
  }

  // A solid foe with a body, tagged "Enemy" on "Enemy", alive and started.
  EnemyController& SolidFoe(Vec3 pos) {
    GameObject& o = world.CreateObject("Foe");
    o.tag = "Enemy";
    o.SetLayer(Layer("Enemy"));
    o.transform().SetPosition(pos);
    // Without this the upright capsule could tip over when something pushes it.
    o.AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    // Half the height of 1.8, which puts the object's origin at its feet: a foe placed at y 2
    // stands on Floor(2).
    capsule->SetCenter({0, 0.9f, 0});
    auto* enemy = o.AddComponent<EnemyController>();
    world.Frame(1.0 / 60);
    return *enemy;
  }

  // A 1-unit box at `pos` with one kinematic piece; not yet started.
  BoxView& Box(Vec3 pos, bool autoCalculator = false) {
    // No frame is run here, so a caller can still set fields such as isTutorial before the box
    // starts.
    GameObject& o = world.CreateObject("Box");
    o.tag = "Box";
    o.transform().SetPosition(pos);
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true);
    o.AddComponent<engine::BoxCollider>();
    GameObject& piece = world.CreateObject("Piece", &o.transform());
    piece.SetLayer(Layer("NoCollision"));
    // Kinematic, so gravity and contacts do not pull the piece away from its box.
    piece.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* view = o.AddComponent<BoxView>();
    view->autoCalculator = autoCalculator;
    GameObject& check = world.CreateObject("Check", &o.transform());
    view->checkPoint.emplace_back(check.transform());
    return *view;
  }

  std::vector<std::string> sounds, triggers;
};

TEST_F(PropsRoom, ThreeRopeShotsLeaveASwitchOffAfterOffOnOffAndItsGateOpen) {
  GameObject& gate = world.Instantiate(*engine::Resources::LoadTemplate("Props/Gate"));
  GameObject& lever = world.Instantiate(*engine::Resources::LoadTemplate("Props/GateSwitch"));
  auto* view = lever.GetComponent<Vantor::View::GateSwitchView>();
  // This list is the only link between lever and gate. Each change triggers the lever first and
  // the gate after it, as the trigger list below shows.
  view->anims.emplace_back(*gate.GetComponent<engine::Animator>());
  Run(0.1);
  engine::Transform& door = *gate.transform().GetChild(0);
  // Taken before the first change as the reference for the slide. For the gate "off" means open,
  // so an odd number of changes leaves it raised.
  const float closed = door.localPosition().y;
  for (int i = 0; i < 3; ++i) {
    view->ChangeState();
    Run(0.5);
  }
  EXPECT_FALSE(view->IsOn());
  EXPECT_EQ(Count(sounds, "Gate"), 3);
  EXPECT_EQ(triggers, (std::vector<std::string>{"GateSwitch:off", "Gate:off", "GateSwitch:on",
                                                "Gate:on", "GateSwitch:off", "Gate:off"}));
  EXPECT_GT(door.localPosition().y, closed + 2) << "the door slid up out of the way";
}

TEST_F(PropsRoom, LightningTwoOnOneOffSwitchesOffAtTwoOnAtThreeOffAtFive) {
  GameObject& bolt = world.CreateObject("Bolt");
  GameObject& trap = world.CreateObject("Trap");
  trap.AddComponent<Vantor::View::LightingTrapView>()->lighting = bolt;
  world.Frame(1.0 / 60);  // starts
  // Times count from the start, and each row looks 0.1 s before or after a switch at 2, 3 or 5 s.
  // The loop runs just the difference, so the second row adds 0.2 s to the first row's 1.9.
  struct Step {
    double until;
    bool on;
  } steps[] = {{1.9, true}, {2.1, false}, {2.9, false}, {3.1, true}, {4.9, true}, {5.1, false}};
  double t = 0;
  for (const Step& s : steps) {
    Run(s.until - t);
    t = s.until;
    EXPECT_EQ(bolt.activeSelf(), s.on) << "at " << s.until << " s";
  }
}

TEST_F(PropsRoom, AnExplosionHurtsOnlyAStandingHeroInItsFirstTenthOfASecond) {
  Floor(2);
  struct Case {
    const char* what;
    double arriveAfter;
    const char* heroLayer;
    bool hurt;
  } cases[] = {
      {"standing in it at once", 0, "Player", true},
      {"arriving 0.15 s late", 0.15, "Player", false},
      {"flying through", 0, "PlayerMove", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heroEvents.clear();
    SolidFoe({8, 2, -6.9f});  // someone alive, so a hit counts
    // Waits 5 units from the blast, well outside its 1.2 radius, until the case's arrival time has
    // passed.
    PlayerController& hero = Hero({-5, 2, -6.9f}, false, true);
    hero.gameObject().SetLayer(Layer(c.heroLayer));
    GameObject& blast = world.CreateObject("Explosion");
    // Kept off while it is put together, so that its short harmful time begins with the activation
    // below and not during set-up.
    blast.SetActive(false);
    blast.transform().SetPosition({0, 2.5f, -6.9f});
    auto* sphere = blast.AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.2f);
    blast.AddComponent<Vantor::ExplosionView>()->_collider = *sphere;
    blast.SetActive(true);
    Run(c.arriveAfter);
    // Moved straight into the blast. At 0.15 s the sphere is past its first tenth of a second, so
    // that hero lives, while the one on "PlayerMove" is spared by its layer.
    hero.transform().SetPosition({0, 2, -6.9f});
    Run(0.3);
    bool died = false;
    for (const auto& e : heroEvents) died |= e.value("what", "") == "die";
    EXPECT_EQ(died, c.hurt);
    world.Destroy(hero.gameObject());
    world.Destroy(blast);
    // A static flag that a death in one case would carry into the next.
    PlayerController::isGameOver = false;
    Run(0.1);
  }
}

TEST_F(PropsRoom, SpikesKillAnEnemyThatTouchesThem) {
  Floor(2);
  EnemyController& foe = SolidFoe({0, 2, -6.9f});
  GameObject& spikes = world.CreateObject("Spikes");
  // The unit box reaches from x 0 to 1 and the foe's capsule to x 0.3, so they overlap from the
  // start and neither has to move.
  spikes.transform().SetPosition({0.5f, 2.3f, -6.9f});
  auto* box = spikes.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  spikes.AddComponent<Vantor::View::SpikeView>();
  Run(0.2);
  EXPECT_FALSE(foe.isAlive);
}

TEST_F(PropsRoom, ABoxKickedAtAWallBurstsOnceKillsNobodyAndIsGoneThreeSecondsLater) {
  Floor(2);
  RightWall(4);
  // Stands on the far side from the wall, so that the burst has a living enemy in the room to
  // leave unharmed.
  EnemyController& foe = SolidFoe({-8, 2, -6.9f});
  BoxView& box = Box({0, 2.5f, -6.9f});
  box.isTutorial = true;  // no coin pool in this room
  Run(0.5);
  box.OnKickBox();
  // The box's front face starts at x 0.5 and the wall is at 4, so it covers 3.5 units at 8 per
  // second and hits after about 0.44 s.
  box.rig->SetVelocity({8, 0, 0});
  Run(1);
  EXPECT_EQ(Count(sounds, "Crate"), 1);
  EXPECT_TRUE(box.isActive) << "a physical burst turns the box into a trigger projectile";
  // The burst moves the pieces off the "NoCollision" layer they were built with.
  EXPECT_EQ(box.transform().GetChild(0)->gameObject().layer(), Layer("TransparentFX"));
  EXPECT_TRUE(foe.isAlive);
  Run(2.6);  // the burst came about half a second after the kick
  EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(PropsRoom, ABoxRestingAgainstAWallAndOnACrateNeverBursts) {
  Floor(2);
  // The box is one unit wide around x 0.45, so its right face at 0.95 presses 0.01 into this wall.
  GameObject& wall = RightWall(0.94f);
  GameObject& crate = world.CreateObject("Crate");
  crate.tag = "Wall";  // a contact that would burst a moving box
  crate.SetLayer(Layer("Box"));
  crate.transform().SetPosition({0.45f, 2.5f, -6.9f});
  crate.AddComponent<engine::BoxCollider>();
  // Marks the crate's upper face: centre 2.5 plus half a unit gives 3.
  world.CreateObject("Top", &crate.transform()).transform().SetPosition({0.45f, 3, -6.9f});
  // Puts the positions just set into the physics world, so that queries made before the next step
  // find the wall and crate where they now stand.
  engine::Physics::SyncTransforms();
  // Starts 0.2 too low, with its underside at 2.8 inside the crate. A centre of 3.5 puts that
  // underside on the crate's top at 3.
  BoxView& box = Box({0.45f, 3.3f, -6.9f}, true);
  Run(5);
  EXPECT_EQ(Count(sounds, "Crate"), 0);
  EXPECT_TRUE(box.gameObject().activeSelf());
  // Both neighbours have to be in the box's exception list, because touching either would
  // otherwise count as an impact.
  auto listed = [&box](GameObject& g) {
    for (auto& h : box.listException)
      if (h.Get() == &g) return true;
    return false;
  };
  EXPECT_TRUE(listed(crate));
  EXPECT_TRUE(listed(wall));
  EXPECT_NEAR(box.transform().position().y, 3.5f, 0.05f) << "lifted onto the crate's top";
}

// Shipped boxes, stacked under a ledge: each learns the other (and the ledge its kick zone
// reaches) in its first moments, and neither is carried onto what lies above it.
TEST_F(PropsRoom, StackedBoxesUnderALedgeStayWhereTheyWerePut) {
  Floor(0);
  Floor(3.4f, 0, 3);  // its underside 1.4 above the upper box, inside the kick zone
  engine::Physics::SyncTransforms();
  auto place = [&](float y) -> GameObject& {
    GameObject& b = world.Instantiate(*engine::Resources::LoadTemplate("Props/Box"));
    b.transform().SetPosition({0, y, -6.9f});
    return b;
  };
  // One-unit boxes centred at 0.5 and 1.5 touch each other and the floor exactly, so any lift or
  // drop shows as a change in height.
  GameObject& lower = place(0.5f);
  GameObject& upper = place(1.5f);
  Run(1);
  EXPECT_NEAR(lower.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.05f);
  EXPECT_EQ(Count(sounds, "Crate"), 0);
}

TEST_F(PropsRoom, KickingTheLowerOfTwoStackedBoxesStartsTheUpperFalling) {
  BoxView& lower = Box({0, 0, -6.9f});
  BoxView& upper = Box({0, 1, -6.9f});
  // Linked by hand here; the kick uses this handle to reach the box resting on top.
  lower.boxAbove = upper;
  Run(0.1);
  // With gravity off and no frame between kick and check, the velocity is exactly the downward 1
  // that the kick gives.
  upper.rig->SetUseGravity(false);
  lower.OnKickBox();
  EXPECT_TRUE(lower.isKick);
  EXPECT_EQ(upper.rig->velocity(), Vec3(0, -1, 0));
}

TEST_F(PropsRoom, APulledBoxSlowsTimeAtItsLookAheadAndKillsTheEnemyItHitsUnlessATutorialBox) {
  Floor(2);
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial box" : "campaign box");
    EnemyController& foe = SolidFoe({6, 2, -6.9f});
    BoxView& box = Box({0, 3, -6.9f});
    box.isTutorial = tutorial;
    box.playSound = false;
    Run(0.3);
    // Without gravity the box keeps its height on the way to the foe instead of dropping to the
    // floor.
    box.rig->SetUseGravity(false);
    box.OnPull();
    box.rig->SetVelocity({10, 0, 0});
    // The lowest scale seen is kept because the slowdown is passing: time is back to 1 once the
    // enemy is gone.
    float slowest = 1;
    // The gap is about 5.2 units, 6 less the box's half width and the foe's radius, or some 31
    // frames at full speed. The limit of 60 leaves room for slowed frames and ends the loop if the
    // box misses.
    for (int i = 0; i < 60 && foe.isAlive; ++i) {
      world.Frame(1.0 / 60);
      slowest = std::min(slowest, world.timeScale());
    }
    EXPECT_FALSE(foe.isAlive);
    if (tutorial)
      EXPECT_EQ(slowest, 1.0f) << "a tutorial box never slows time";
    else
      EXPECT_LT(slowest, 1.0f) << "the look-ahead ray slowed time before the impact";
    Run(0.2);
    EXPECT_EQ(world.timeScale(), 1.0f) << "back to normal once the enemy is gone";
    // Foe and box are cleared away so that the next pass has a single target in the box's path.
    world.Destroy(foe.gameObject());
    world.Destroy(box.gameObject());
    Run(0.1);
  }
}

TEST_F(PropsRoom, TouchingTheMiddleOfFiveLogsBlowsItAwayThenItsNeighboursThenLoosensTheRest) {
  Floor(0);
  GameObject& pile = world.CreateObject("Pile");
  pile.transform().SetPosition({0, 0, -6.9f});
  std::vector<engine::Rigidbody*> logs;
  for (int i = 0; i < 5; ++i) {
    GameObject& log = world.CreateObject("Log" + std::to_string(i), &pile.transform());
    // Centres half a unit apart with widths of 0.45 leave gaps of 0.05, so the logs do not push
    // each other before the touch.
    log.transform().SetPosition({-1.0f + 0.5f * i, 0.3f, -6.9f});
    auto* body = log.AddComponent<engine::Rigidbody>();
    // Off at first, so that gravity turned on later is the sign that a log was loosened.
    body->SetUseGravity(false);
    log.AddComponent<engine::BoxCollider>()->SetSize({0.45f, 0.5f, 1});
    log.AddComponent<Vantor::View::WoodLogView>();
    logs.push_back(body);
  }
  auto* controller = pile.AddComponent<Vantor::Controller::WoodLogController>();
  GameObject& toucher = world.CreateObject("Toucher");
  toucher.transform().SetPosition({0, 0.3f, -6.9f - 1});
  world.Frame(1.0 / 60);
  controller->AddWood(*logs[2]->gameObject().GetComponent<Vantor::View::WoodLogView>(),
                      toucher.transform());
  EXPECT_GT(logs[2]->velocity().y, 10) << "the touched log flies up at once";
  // No frame has run since the touch, so the neighbours are still at rest; their turn comes in the
  // short run that follows.
  EXPECT_TRUE(logs[1]->velocity().Length() < 0.05f && logs[3]->velocity().Length() < 0.05f);
  Run(0.05);
  for (int i : {1, 3}) EXPECT_TRUE(logs[size_t(i)]->useGravity()) << "neighbour " << i;
  for (int i : {0, 4}) EXPECT_TRUE(logs[size_t(i)]->useGravity()) << "loosened " << i;
  // A second touch changes nothing.
  controller->AddWood(*logs[0]->gameObject().GetComponent<Vantor::View::WoodLogView>(),
                      toucher.transform());
  // Only the first touched log, index 2, is recorded; the later touch of log 0 adds no entry.
  EXPECT_EQ(controller->listIndexWoodImpact, std::vector<int>{2});
  Run(3.1);
  EXPECT_FALSE(pile.activeSelf());
}

TEST_F(PropsRoom, ACutWeightCrushesTheEnemyBelowAndLiesOnTheFloorOnWood) {
  Floor(2);
  EnemyController& foe = SolidFoe({0, 2, -6.9f});
  GameObject& holder = world.CreateObject("Hanging");
  GameObject& weight = world.CreateObject("Weight", &holder.transform());
  weight.SetLayer(Layer("Weight"));
  weight.transform().SetPosition({0, 6, -6.9f});
  auto* body = weight.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the weight hangs in place until the rope is cut.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* hang = weight.AddComponent<engine::BoxCollider>();
  hang->SetIsTrigger(true);
  auto* mesh = weight.AddComponent<engine::MeshCollider>();
  mesh->SetPoints({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  mesh->SetConvex(true);
  mesh->SetIsTrigger(true);
  // Starts disabled, so while the weight hangs the box above is its one active collider.
  mesh->SetEnabled(false);
  auto* view = weight.AddComponent<Vantor::Controller::WeightView>();
  view->rig = *body;
  view->collider = *mesh;
  Run(0.1);
  view->CutTheRope();
  // A second cut must do nothing, which the single "Weight" sound confirms.
  view->CutTheRope();
  EXPECT_EQ(Count(sounds, "Weight"), 1);
  EXPECT_EQ(weight.layer(), Layer("WeightFail"));
  Run(1);
  EXPECT_FALSE(foe.isAlive);
  world.Destroy(foe.gameObject());  // the body out of the way, it reaches the floor
  Run(1.5);
  EXPECT_EQ(weight.layer(), Layer("Wood"));
  // Kinematic again once it has landed, so later knocks cannot shift it, while the "Wood" layer
  // marks it as lying.
  EXPECT_TRUE(body->isKinematic());
}

}  // namespace
}  // namespace herotest
