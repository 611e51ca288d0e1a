#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "core/Random.h"

namespace engine {
namespace {

std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt32());
  return out;
}

TEST(Random, MatchesTheXoshiro128StarStarReference) {
  // The algorithm's published first outputs for the state {1, 2, 3, 4}.
  Random::SetState(RandomState{{1, 2, 3, 4}});
  EXPECT_EQ(Draw(6), (std::vector<uint32_t>{11520, 0, 5927040, 70819200, 2031721883, 1637235492}));
}

TEST(Random, SeedGivesARecordedRepeatableSequence) {
  // Recorded from this generator (seeded through splitmix64); a change here changes every run.
  Random::Seed(42);
  EXPECT_EQ(Draw(5),
            (std::vector<uint32_t>{0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9}));
  Random::Seed(0);
  EXPECT_EQ(Draw(3), (std::vector<uint32_t>{0xdec9045d, 0x9a089d75, 0xab77d362}));

  Random::Seed(7);
  auto first = Draw(100);
  Random::Seed(7);
  EXPECT_EQ(Draw(100), first);
  Random::Seed(8);
  EXPECT_NE(Draw(100), first);
}

TEST(Random, StateSnapshotReplays) {
  Random::Seed(123);
  Draw(10);
  RandomState snapshot = Random::State();
  float a = Random::Value();
  int b = Random::RangeInt(0, 1000);
  Vec3 c = Random::InsideUnitSphere();
  Random::SetState(snapshot);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::RangeInt(0, 1000), b);
  EXPECT_EQ(Random::InsideUnitSphere(), c);
}

TEST(Random, RangeIntCoversBothEndsEvenlyAndStaysInside) {
  Random::Seed(1);
  const struct {
    int a, b;
  } cases[] = {{0, 1}, {-3, 3}, {5, 5}, {7, 2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 1}};
  for (const auto& c : cases) {
    int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    int span = hi - lo + 1;
    std::map<int, int> seen;
    const int draws = 2000 * span;
    for (int i = 0; i < draws; ++i) {
      int v = Random::RangeInt(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ++seen[v];
    }
    ASSERT_EQ(static_cast<int>(seen.size()), span) << c.a << ".." << c.b;
    for (auto [value, count] : seen) EXPECT_NEAR(count, 2000, 200) << value;
  }
  // The full int range has no rejection step and must still reach both signs.
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    int v = Random::RangeInt(INT_MAX, INT_MIN);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

// Over 3 * 2^30 values a plain multiply-and-shift gives every third value twice the weight;
// the rejection step must bring that residue back to a third.
TEST(Random, RangeIntIsUnbiasedOverAWideSpan) {
  Random::Seed(4);
  const int lo = INT_MIN;
  const int hi = static_cast<int>(int64_t{INT_MIN} + 3 * (int64_t{1} << 30) - 1);
  const int n = 30000;
  int multiples = 0;
  for (int i = 0; i < n; ++i) {
    int64_t offset = static_cast<int64_t>(Random::RangeInt(lo, hi)) - lo;
    if (offset % 3 == 0) ++multiples;
  }
  EXPECT_NEAR(multiples / double(n), 1.0 / 3, 0.02);
}

TEST(Random, FloatsStayInsideTheirRange) {
  Random::Seed(2);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(-1.0f, 3.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 3.0f);
    sum += r;
    float backwards = Random::Range(10.0f, 0.1f);
    ASSERT_GE(backwards, 0.1f);
    ASSERT_LE(backwards, 10.0f);
  }
  EXPECT_NEAR(sum / 20000, 1.0, 0.05);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueAndRangeReachTheirEndsExactly) {
  Random::SetState(RandomState{{0, 0, 0, 0}});
  EXPECT_EQ(Random::Value(), 0.0f);
  // Find a state whose next output has its top 24 bits all set.
  RandomState s{{1, 2, 3, 4}};
  for (uint32_t w = 0;; ++w) {
    s.words[1] = w;
    Random::SetState(s);
    if ((Random::NextUInt32() >> 8) == 0xFFFFFF) break;
  }
  Random::SetState(s);
  EXPECT_EQ(Random::Value(), 1.0f);
  // At t = 1 these lerps round past b; the result must still be b.
  Random::SetState(s);
  EXPECT_EQ(Random::Range(-7.3f, 3.3f), 3.3f);
  Random::SetState(s);
  EXPECT_EQ(Random::Range(0.7f, -0.1f), -0.1f);
}

// Uniform in the ball puts 1/8 of the points within half the radius (1/4 in the disc);
// uniform radii or normalised directions would not.
TEST(Random, BallAndDiscAreFilledUniformly) {
  Random::Seed(3);
  const int n = 40000;
  int innerBall = 0, innerDisc = 0;
  int octants[8] = {};
  for (int i = 0; i < n; ++i) {
    Vec3 p = Random::InsideUnitSphere();
    ASSERT_LE(p.SqrLength(), 1.0f);
    if (p.Length() < 0.5f) ++innerBall;
    ++octants[(p.x > 0) + 2 * (p.y > 0) + 4 * (p.z > 0)];
    Vec2 q = Random::InsideUnitCircle();
    ASSERT_LE(q.SqrLength(), 1.0f);
    if (q.Length() < 0.5f) ++innerDisc;
  }
  EXPECT_NEAR(innerBall / double(n), 1.0 / 8, 0.01);
  EXPECT_NEAR(innerDisc / double(n), 1.0 / 4, 0.01);
  for (int o : octants) EXPECT_NEAR(o / double(n), 1.0 / 8, 0.01);
}

}  // namespace
}  // namespace engine
