// The result screen's coin burst on a canvas: scatter, flight to the counter, then the action.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Random.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "services/EffectGetMoney.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using Vantor::EffectGetMoney;

namespace {

constexpr double kDt = 1.0 / 60;

// The parameter is the number of coins, so one timeline is checked for an empty burst, a single
// coin and several.
class CoinBurst : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::Input::SetScreenSize(1080, 1920);
    // The scatter is random. A fixed seed gives the same coin positions on every run.
    engine::Random::Seed(5);
    engine::UiSystem::Of(world);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    counter = Rect(canvas, "Counter", {1, 1}, {-192, -55});
    GameObject& burstObj = world.CreateObject("Burst", &canvas.transform());
    burstObj.AddComponent<RectTransform>()->sizeDelta = {0, 0};
    // The burst sits away from the canvas centre, so its local space differs from the counter's. A
    // flight that mixed up the two spaces would end in the wrong place.
    burstObj.transform().SetLocalPosition({-60, -300, 0});
    burst = burstObj.AddComponent<EffectGetMoney>();
    burst->target = counter;
    world.Frame(kDt);
  }
  void TearDown() override { engine::Input::SetScreenSize(540, 960); }

  RectTransform* Rect(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos) {
    GameObject& o = world.CreateObject(name, &parent.transform());
    auto* r = o.AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = {40, 40};
    r->anchoredPosition = pos;
    o.AddComponent<engine::Image>();
    return r;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Frame(kDt);
  }

  engine::World world;
  RectTransform* counter = nullptr;
  EffectGetMoney* burst = nullptr;
};

// The stops fall at 0, 0.3, 0.85 and 1.2 s: shown at zero size, grown and scattered, arrived and
// hidden, action run. A further second shows that the action is not repeated.
TEST_P(CoinBurst, TheActionRunsOnceAfterTheLastCoinReachedTheCounter) {
  const int coins = GetParam();
  GameObject& burstObj = burst->gameObject();
  for (int i = 0; i < coins; ++i) {
    RectTransform* c = Rect(burstObj, "coin", {0.5f, 0.5f}, {0, 0});
    // Coins begin switched off, so finding them active right after Play, before any frame, shows
    // that Play itself turns them on.
    c->gameObject().SetActive(false);
    burst->money.push_back(&c->transform());
  }
  int calls = 0;
  burst->Play([&] { ++calls; });
  for (auto& coin : burst->money) {
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(coin->localScale().x, 0);
  }
  Run(0.3);
  for (auto& coin : burst->money) {
    EXPECT_NEAR(coin->localScale().x, 2, 1e-4) << "grown in 0.2 s";
    const engine::Vec3 p = coin->localPosition();
    // The scatter stays in a square from -250 up to but not including 250, in the burst's own
    // plane. At 0.3 s the coins must not have left it for the counter yet.
    EXPECT_TRUE(p.x >= -250 && p.x < 250 && p.y >= -250 && p.y < 250 && p.z == 0);
  }
  Run(0.55);
  // Coin and counter have different parents, so they are compared by their centres on the screen,
  // to within half a pixel.
  const Vec2 home = EffectGetMoney::ScreenCentre(*counter);
  for (auto& coin : burst->money) {
    EXPECT_FALSE(coin->gameObject().activeSelf()) << "switched off on arrival";
    const Vec2 at = EffectGetMoney::ScreenCentre(*coin->gameObject().GetComponent<RectTransform>());
    EXPECT_NEAR(at.x, home.x, 0.5f);
    EXPECT_NEAR(at.y, home.y, 0.5f);
  }
  EXPECT_EQ(calls, 0) << "0.3 s of game time pass first";
  Run(0.35);
  // The action hangs on the coins' arrival. A caller that must go on in any case cannot rely on it
  // when the coin list is empty.
  EXPECT_EQ(calls, coins > 0 ? 1 : 0) << "a burst without coins never pays";
  Run(1.0);
  EXPECT_EQ(calls, coins > 0 ? 1 : 0);
}

// Zero coins covers the case where the action never runs; one and six check that it runs once per
// burst and not once per coin.
INSTANTIATE_TEST_SUITE_P(Coins, CoinBurst, ::testing::Values(0, 1, 6));

}  // namespace
