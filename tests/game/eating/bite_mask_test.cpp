// The bite mask: its size on each screen shape, the reduction of a picture's alpha, a bite laid
// anywhere on the mask (clipped at its edges), the count of what is left and when the candy is
// eaten.
#include "game/eating/bite_mask.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eating {
namespace {

TEST(BiteMask, IsFourHundredWideAndAsTallAsTheScreenAtThatScale) {
  struct Case {
    int w, h, maskH;
  } cases[] = {
      {1080, 1920, 711},  // the reference phone
      {540, 960, 711},    // the same shape, half the pixels
      {1080, 2520, 933},  // 21:9
      {1536, 2048, 533},  // 4:3 tablet
      {400, 100, 100},    // wider than tall: still a mask
  };
  for (const Case& c : cases) {
    const MaskSize s = MaskSizeFor(c.w, c.h);
    EXPECT_EQ(s.width, 400) << c.w << " x " << c.h;
    EXPECT_EQ(s.height, c.maskH) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(s.scale, 400.0f / static_cast<float>(c.w));
  }
  EXPECT_EQ(MaskSizeFor(0, 1920).height, 0);
}

// A 6 x 4 picture whose alpha names its pixel (10 * row + column), reduced to 4 x 3: each mask
// pixel takes the nearest source pixel below-left of it, rows in the order given.
TEST(BiteMask, AlphaScaleTakesTheNearestPixelsAlphaAndCountsTheVisibleOnes) {
  const int W = 6, H = 4;
  std::vector<uint8_t> rgba(W * H * 4, 7);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) rgba[(y * W + x) * 4 + 3] = static_cast<uint8_t>(10 * y + x);
  }
  std::vector<uint8_t> out(4 * 3, 99);
  const int visible = AlphaScale(rgba, W, H, out, 4, 3, /*alphaLimit*/ 20);
  // Columns floor(x * 6 / 4) = 0, 1, 3, 4; rows floor(y * 4 / 3) = 0, 1, 2.
  const std::vector<uint8_t> want = {0, 1, 3, 4, 10, 11, 13, 14, 20, 21, 23, 24};
  EXPECT_EQ(out, want);
  EXPECT_EQ(visible, 3);  // 21, 23 and 24 are above 20

  // Sizes that don't match their buffers fill nothing.
  std::vector<uint8_t> small(4, 99);
  EXPECT_EQ(AlphaScale(rgba, W, H, small, 4, 3), 0);
  EXPECT_EQ(small, std::vector<uint8_t>(4, 99));
  EXPECT_EQ(AlphaScale(std::span<const uint8_t>(rgba).first(8), W, H, out, 4, 3), 0);
}

// Where a bite lands: the pattern is centred on the tap and cut at the mask's edges, so a tap
// near the left or bottom uses the pattern's matching part from column or row 0, and one near
// the right or top ends at the mask's edge.
TEST(BiteMask, ABiteIsCentredOnTheTapAndClippedAtTheMasksEdges) {
  struct Case {
    const char* what;
    int px, py;
    BiteBlock want;
  } cases[] = {
      {"centre", 200, 300, {136, 236, 0, 0, 128, 128}},
      {"left edge", 10, 300, {0, 236, 54, 0, 74, 128}},
      {"right edge", 395, 300, {331, 236, 0, 0, 69, 128}},
      {"bottom edge", 200, 0, {136, 0, 0, 64, 128, 64}},
      {"top edge", 200, 599, {136, 535, 0, 0, 128, 65}},
      {"bottom-left corner", 0, 0, {0, 0, 64, 64, 64, 64}},
      {"top-right corner", 399, 599, {335, 535, 0, 0, 65, 65}},
      {"just fits on the left", 64, 64, {0, 0, 0, 0, 128, 128}},
      {"just fits on the right", 336, 536, {272, 472, 0, 0, 128, 128}},
      {"off the mask", 470, 300, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipBite(c.px, c.py, 400, 600), c.want) << c.what;
  // A mask lower than a bite is cut at both ends.
  EXPECT_EQ(ClipBite(200, 50, 400, 100), (BiteBlock{136, 0, 0, 14, 128, 100}));
}

// The mask after a bite, pixel by pixel, from the rule itself: block pixels with alpha above 12
// become 0 under dark blue, 102 under middling blue and stay under light blue; everything else,
// and every pixel outside the block, stays.
class BiteTest : public ::testing::Test {
 protected:
  static constexpr int kW = 400, kH = 300;
  std::vector<uint8_t> pattern = std::vector<uint8_t>(kBiteSize * kBiteSize);
  std::vector<uint8_t> mask = std::vector<uint8_t>(kW * kH);

  void SetUp() override {
    // Blue bands that change every few columns and rows, so a pattern laid one pixel off shows.
    for (int r = 0; r < kBiteSize; ++r) {
      for (int c = 0; c < kBiteSize; ++c) pattern[r * kBiteSize + c] = static_cast<uint8_t>((c * 37 + r * 11) % 256);
    }
    // Every kind of pixel: none, faint (up to 12), just candy (13), thinned (102), solid.
    const uint8_t kinds[] = {0, 12, 13, 50, 51, 102, 200, 255};
    for (int i = 0; i < kW * kH; ++i) mask[i] = kinds[(i * 7 + i / kW) % 8];
  }

  static uint8_t Rule(uint8_t a, uint8_t blue) {
    if (a <= 12) return a;
    if (blue < 77) return 0;
    if (blue < 204) return 102;
    return a;
  }
  std::vector<uint8_t> Expected(const std::vector<uint8_t>& before, int px, int py) const {
    std::vector<uint8_t> want = before;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const int c = x - (px - 64), r = y - (py - 64);
        if (c < 0 || r < 0 || c >= kBiteSize || r >= kBiteSize) continue;
        want[y * kW + x] = Rule(before[y * kW + x], pattern[r * kBiteSize + c]);
      }
    }
    return want;
  }
};

TEST_F(BiteTest, EveryPixelOfTheBlockFollowsThePatternWhereverTheTapIs) {
  const struct {
    const char* what;
    int px, py;
  } taps[] = {{"centre", 200, 150}, {"left", 3, 150},      {"right", 398, 150}, {"bottom", 200, 5},
              {"top", 200, 290},    {"bottom-left", 0, 0}, {"top-right", 399, 299}, {"top-left", 20, 280}};
  for (const auto& t : taps) {
    SetUp();
    const std::vector<uint8_t> before = mask;
    const BiteBlock block = Bite(mask, kW, kH, pattern, t.px, t.py);
    EXPECT_EQ(block, ClipBite(t.px, t.py, kW, kH)) << t.what;
    EXPECT_EQ(mask, Expected(before, t.px, t.py)) << t.what;
    EXPECT_NE(mask, before) << t.what;
  }
}

TEST_F(BiteTest, AnEmptyAreaStaysEmptyAndThinnedCandyCountsUntilADarkPartClearsIt) {
  std::fill(mask.begin(), mask.end(), 0);
  Bite(mask, kW, kH, pattern, 200, 150);
  EXPECT_EQ(CountAbove(mask), 0);
  EXPECT_EQ(mask, std::vector<uint8_t>(kW * kH, 0));

  // One candy pixel at the bite's centre, under a middling part of the pattern, then a dark one.
  std::vector<uint8_t> middling(kBiteSize * kBiteSize, 150), dark(kBiteSize * kBiteSize, 10);
  mask[150 * kW + 200] = 255;
  Bite(mask, kW, kH, middling, 200, 150);
  EXPECT_EQ(mask[150 * kW + 200], kThinned);
  EXPECT_EQ(CountAbove(mask), 1);  // 102 is still candy
  Bite(mask, kW, kH, middling, 200, 150);
  EXPECT_EQ(mask[150 * kW + 200], kThinned);
  Bite(mask, kW, kH, dark, 230, 170);
  EXPECT_EQ(mask[150 * kW + 200], 0);
  EXPECT_EQ(CountAbove(mask), 0);
}

TEST_F(BiteTest, APatternOrMaskOfTheWrongSizeBitesNothing) {
  const std::vector<uint8_t> before = mask;
  EXPECT_TRUE(Bite(mask, kW, kH, std::span<const uint8_t>(pattern).first(100), 200, 150).Empty());
  EXPECT_TRUE(Bite(mask, kW, kH + 1, pattern, 200, 150).Empty());
  EXPECT_EQ(mask, before);
}

TEST(BiteMask, CountAboveCountsEveryByteOverTheLimitWhateverTheLength) {
  // Lengths around the counter's sixteen-byte steps and its 255-step rounds.
  for (const size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{4080}, size_t{4081},
                         size_t{284400}}) {
    std::vector<uint8_t> m(n);
    size_t want = 0;
    for (size_t i = 0; i < n; ++i) {
      m[i] = static_cast<uint8_t>((i * 31) % 256);
      want += m[i] > 50;
    }
    EXPECT_EQ(CountAbove(m), static_cast<int>(want)) << n;
  }
  const std::vector<uint8_t> all(300, 255);
  EXPECT_EQ(CountAbove(all, 254), 300);
  EXPECT_EQ(CountAbove(all, 255), 0);
  EXPECT_EQ(CountAbove(all, -1), 300);
}

TEST(BiteMask, TheCandyIsEatenWhenLessThanATwoHundredthOfItIsLeft) {
  struct Case {
    int active, remaining;
    bool eaten;
  } cases[] = {
      {10000, 20, false},  // 10,000 * 0.002 = 20 is not more than 20
      {10000, 19, true},
      {10000, 0, true},
      {10000, 10000, false},
      {1000, 1, true},
      {1000, 2, false},
      {1, 0, true},
      {1, 1, false},
      {0, 0, true},  // nothing visible to begin with: done at the first test, never stuck
  };
  for (const Case& c : cases) EXPECT_EQ(IsEaten(c.active, c.remaining), c.eaten) << c.active << ", " << c.remaining;
}

}  // namespace
}  // namespace eating
