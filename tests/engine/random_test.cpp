// The scripts' random source: repeatable under a seed and after a reset, and within its ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.hpp"
#include "engine/runtime.hpp"

namespace {

std::vector<float> Draws() {
  std::vector<float> out;
  for (int i = 0; i < 5; ++i) {
    out.push_back(engine::Random::Range(-2.0f, 3.0f));
    out.push_back(static_cast<float>(engine::Random::Range(0, 10)));
    const engine::Vec2 p = engine::Random::InsideUnitCircle();
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}

TEST(RandomTest, RepeatsUnderTheSeedAndAfterReset) {
  engine::Runtime::Get().Reset();
  const std::vector<float> first = Draws();
  EXPECT_NE(Draws(), first);  // it moves on
  engine::Runtime::Get().Reset();
  EXPECT_EQ(Draws(), first);  // and starts over with the runtime
  engine::Random::SetSeed(99);
  const std::vector<float> other = Draws();
  EXPECT_NE(other, first);
  engine::Random::SetSeed(99);
  EXPECT_EQ(Draws(), other);
  engine::Runtime::Get().Reset();
  EXPECT_EQ(Draws(), other);  // the seed stays until it is set again
  engine::Random::SetSeed(engine::Random::kDefaultSeed);
  engine::Runtime::Get().Reset();
}

TEST(RandomTest, StaysInRange) {
  engine::Random::SetSeed(7);
  int seen[4] = {};
  double sumR2 = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float f = engine::Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const int k = engine::Random::Range(-2, 2);
    ASSERT_GE(k, -2);
    ASSERT_LT(k, 2);
    ++seen[k + 2];
    const engine::Vec2 p = engine::Random::InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    sumR2 += p.x * p.x + p.y * p.y;
  }
  for (int s : seen) EXPECT_NEAR(s, n / 4, n / 40);
  EXPECT_NEAR(sumR2 / n, 0.5, 0.02);  // uniform over the disc, not bunched at the centre
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);
  engine::Random::SetSeed(engine::Random::kDefaultSeed);
}

}  // namespace
