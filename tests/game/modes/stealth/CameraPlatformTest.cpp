// Security cameras sweep and turn onto the hero; platforms travel and stop at the alarm.
#include <cmath>

#include "StealthRig.h"
#include "modes/stealth/CameraView.h"
#include "modes/stealth/MoverPlatform.h"

namespace stealthtest {
namespace {

using Vantor::Stealth::CameraView;
using Vantor::Stealth::MoverPlatform;

class Cameras : public StealthRig {
 protected:
  // A camera at `at` turned side-on, so that its head's x axis runs into the screen and the
  // head's turn swings the cone (looking along +x at angle 0) in the play plane.
  CameraView& Camera(Vec3 at, float lo, float hi) {
    GameObject& o = world.CreateObject("Camera");
    o.transform().SetPosition(at);
    o.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& head = world.CreateObject("Head", &o.transform());
    auto* c = o.AddComponent<CameraView>();
    c->rotateMin = lo;
    c->rotateMax = hi;
    c->cam = &head;
    c->lightView = &BareCone(head.transform(), {0, 0, -90});
    return *c;
  }
  static float HeadX(const CameraView& c) {
    float x = c.cam->transform().localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
};

TEST_F(Cameras, ASixtyDegreeSweepTakesTwoSecondsEachWayAndEqualLimitsNeverSweep) {
  Boss({40, 0, kZ});
  CameraView& sweeping = Camera({0, 5, kZ}, -30, 30);
  CameraView& still = Camera({0, -5, kZ}, 10, 10);
  Frames(1);
  EXPECT_NEAR(HeadX(sweeping), -30, 1);
  Frames(119);  // 2 s
  EXPECT_NEAR(HeadX(sweeping), 30, 0.5f);
  Frames(120);  // and back
  EXPECT_NEAR(HeadX(sweeping), -30, 0.5f);
  EXPECT_NEAR(HeadX(still), 0, 1e-4) << "no sweep: the head keeps its pose";
  EXPECT_FLOAT_EQ(sweeping.transform().localPosition().z, -6.9f);
}

TEST(CameraTurn, TheAngleBetweenAxisAndHeroGuardsAgainstZeroLengths) {
  struct Case {
    Vec3 a, b;
    float deg;
  } cases[] = {{{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {2, 0, 0}, 0}, {{1, 0, 0}, {-3, 0, 0}, 180},
               {{0, 0, 0}, {1, 0, 0}, 0},  {{1, 1, 0}, {1, 0, 0}, 45}};
  for (const Case& c : cases) EXPECT_NEAR(CameraView::AngleBetween(c.a, c.b), c.deg, 1e-3);
}

TEST_F(Cameras, ACatchFreezesTheSweepAndTurnsTheHeadOntoTheHeroOnce) {
  Boss({40, 0, kZ});
  CameraView& c = Camera({0, 0, kZ}, 0, 0);
  // The cone's second child: a point on its axis.
  GameObject& spare = world.CreateObject("AlertCone", &c.lightView->transform());
  (void)spare;
  GameObject& axis = world.CreateObject("Axis", &c.lightView->transform());
  axis.transform().SetLocalPosition({0, 0, 1});
  HeroAt({6, 1.5f, kZ});
  StartPlay();
  Frames(2);
  ASSERT_TRUE(c.isEnd);
  EXPECT_EQ(Seen(), 1u);
  EXPECT_EQ(stealth[0].value("kind", ""), "camera");
  Frames(70);
  // The head turned until its axis points at the hero: about 14 degrees up.
  const Vec3 dir = axis.transform().position() - c.lightView->transform().position();
  EXPECT_NEAR(std::atan2(dir.y, dir.x) * 57.29578f, std::atan2(1.5f, 6.0f) * 57.29578f, 0.5f);
  EXPECT_EQ(Seen(), 1u);
}

TEST_F(Cameras, PlatformsTravelTaggedAndAllStandStillAfterTheAlarm) {
  Boss({40, 0, kZ});
  auto platform = [&](Vec3 at, bool moves, float speed) -> MoverPlatform& {
    GameObject& o = world.CreateObject("Platform");
    o.transform().SetPosition(at);
    auto* p = o.AddComponent<MoverPlatform>();
    GameObject& lo = world.CreateObject("Min", &o.transform());
    lo.transform().SetPosition(at);
    GameObject& hi = world.CreateObject("Max", &o.transform());
    hi.transform().SetPosition(at + Vec3{4, 0, 0});
    GameObject& light = world.CreateObject("Light", &o.transform());
    light.SetActive(false);
    p->min = &lo.transform();
    p->max = &hi.transform();
    p->alertEffect = &light.transform();
    p->isMove = moves;
    p->velocity = speed;
    return *p;
  };
  MoverPlatform& idle = platform({0, 10, kZ}, false, 1);
  MoverPlatform& moving = platform({0, 0, kZ}, true, 2);
  MoverPlatform& stuck = platform({0, -10, kZ}, true, 0);
  Frames(60);
  EXPECT_NE(idle.gameObject().tag, "Mover");
  EXPECT_EQ(moving.gameObject().tag, "Mover");
  EXPECT_NEAR(moving.transform().position().x, 2, 0.05f) << "linear: 2 units in 1 s";
  Frames(90);  // at the far end after 2 s, then back for 0.5 s
  EXPECT_NEAR(moving.transform().position().x, 3, 0.05f);
  EXPECT_FLOAT_EQ(stuck.transform().position().x, 0);
  EXPECT_EQ(map->listMover.size(), 3u);
  EXPECT_EQ(map->listAlert.size(), 3u);
  map->ShowAlert();
  const float x = moving.transform().position().x;
  Frames(60);
  EXPECT_FLOAT_EQ(moving.transform().position().x, x);
  EXPECT_FALSE(moving.isMove);
  EXPECT_EQ(moving.velocity, 0);
}

}  // namespace
}  // namespace stealthtest
