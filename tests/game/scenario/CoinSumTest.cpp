// A win paid into a nearly full purse, on the shipped play scene: the balance stops at the
// largest amount it can hold instead of wrapping round to a debt.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ShippedPlay.h"

using shippedplay::Click;
using shippedplay::LastPref;
using shippedplay::PlayRoom;

namespace {

TEST(CoinSum, AWinOnANearlyFullPurseFillsItAndNoMore) {
  const std::string card = "Canvas/ResultScreen/winObj/Card/";
  struct Case {
    const char* button;
    std::vector<std::string> extra;
  } cases[] = {
      {"btnNo", {}},                                                                 // the base 90
      {"btnAds", {"--remote", "hien_qc=true", "--service", "ads.video_seconds=1"}},  // 450
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> args = {"--set-int", "TUT_ROOM_1=1", "--set-int",
                                     "QB_MONEY=" + std::to_string(INT_MAX - 47)};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    testsupport::TempDir save;
    auto r = shippedplay::Play(save, {PlayRoom("Level1.jsonl", 0.5), {Click(8.0, card + c.button)}},
                               args, 11.5);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    if (r.exitCode != 0) continue;
    EXPECT_EQ(LastPref(r, "QN_LEVEL"), 2) << "the win was collected";
    EXPECT_EQ(LastPref(r, "QB_MONEY"), INT_MAX);
  }
}

}  // namespace
