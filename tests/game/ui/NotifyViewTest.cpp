/*
 * Checks how long the notice from the shipped template stays up and that each one is traced. The
 * fixture puts it on a canvas and runs one frame; the tests then call Show and step fixed frames,
 * watching whether its object is active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "game/ui/ShippedUi.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/NotifyView.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

using Vantor::UI::NotifyView;

namespace {

constexpr double kDt = 1.0 / 60;

class Notice : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseShippedUi(world);
    // Only the text of "notice" events is kept.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "notice") traced.push_back(f.at("text"));
    });
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    notify = world.Instantiate(*engine::Resources::LoadTemplate("UI/Notify"), &canvas.transform())
                 .GetComponent<NotifyView>();
    ASSERT_NE(notify, nullptr);
    world.Frame(kDt);
  }
  void TearDown() override { engine::Trace::SetWriter({}); }
  void Run(double seconds) {
    // Rounding matters here, as a quotient just below a whole number would otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) world.Frame(kDt);
  }
  bool Shown() const { return notify->gameObject().activeSelf(); }

  engine::World world;
  NotifyView* notify = nullptr;
  std::vector<std::string> traced;
};

TEST_F(Notice, ASecondNoticeReplacesTheFirstAndGetsAFullSecond) {
  EXPECT_FALSE(Shown()) << "the template starts hidden";
  notify->Show("Not enough money");
  EXPECT_TRUE(Shown());
  Run(0.6);
  notify->Show("No Ads Available!");
  EXPECT_EQ(notify->text->text, "No Ads Available!");
  Run(0.9);
  EXPECT_TRUE(Shown()) << "1.5 s after the first, 0.9 s after the second";
  // Now 1.05 s after the second notice, just past its full second.
  Run(0.15);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(traced, (std::vector<std::string>{"Not enough money", "No Ads Available!"}));
}

TEST_F(Notice, TheSecondIsRealTimeWhetherSlowedOrFrozen) {
  // Counted in game time, the second would last ten real seconds at scale 0.1 and never end at 0.
  for (float scale : {0.1f, 0.0f}) {
    SCOPED_TRACE(scale);
    world.SetTimeScale(scale);
    notify->Show("Not enough money");
    Run(0.95);
    EXPECT_TRUE(Shown());
    Run(0.1);
    EXPECT_FALSE(Shown());
  }
}

}  // namespace
