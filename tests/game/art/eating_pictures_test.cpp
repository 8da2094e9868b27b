// The eating scene's pictures: the bite pattern's blue bands, and the pictures' sizes.
#include "game/art/eating_pictures.hpp"
#include "game/art/rate_pictures.hpp"

#include <gtest/gtest.h>

namespace {

int Blue(const engine::Image& img, int x, int y) { return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 2]; }

// Dark in the middle (eaten), light outside (kept), and everywhere between them a band of
// middling blue (thinned): no eaten pixel touches a kept one. The bite stays 4 pixels inside the
// square, so a bite never ends in a hard straight cut.
TEST(EatingPictures, TheBitePatternEatsItsMiddleThinsItsRimAndKeepsTheRest) {
  const engine::Image p = art::BitePattern(128);
  ASSERT_EQ(p.width, 128);
  ASSERT_EQ(p.height, 128);
  EXPECT_LT(Blue(p, 64, 64), 77);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{127, 0}, std::pair{0, 127}, std::pair{127, 127}}) {
    EXPECT_GE(Blue(p, x, y), 204);
  }
  int eaten = 0, thinned = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int b = Blue(p, x, y);
      if (b >= 204) continue;
      EXPECT_TRUE(x >= 4 && y >= 4 && x < 124 && y < 124) << x << ", " << y;
      if (b >= 77) {
        ++thinned;
        continue;
      }
      ++eaten;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        EXPECT_LT(Blue(p, x + dx, y + dy), 204) << "eaten next to kept at " << x << ", " << y;
      }
    }
  }
  // A mouthful: most of a disc of radius 40 or so, with a rim a few pixels wide.
  EXPECT_GT(eaten, 4000);
  EXPECT_LT(eaten, 9000);
  EXPECT_GT(thinned, 800);
}

TEST(EatingPictures, EveryPictureHasTheSizeAskedFor) {
  EXPECT_EQ(art::BitePattern(160).width, 160);
  const engine::Image wrap = art::Wrapping(200, 250);
  EXPECT_EQ(wrap.width, 200);
  EXPECT_EQ(wrap.height, 250);
  EXPECT_EQ(art::TapToEatButton(90).width, 90);
  EXPECT_EQ(art::Crumb(20).height, 20);
  EXPECT_EQ(art::EatAgainButton(90, {0.85f, 0.6f, 0.95f, 1}).width, 90);
  EXPECT_EQ(art::YummyFace(70).height, 70);
  EXPECT_TRUE(art::YummyFace(0).Empty());
  EXPECT_TRUE(art::Wrapping(0, 10).Empty());
  EXPECT_TRUE(art::BitePattern(-1).Empty());
}

}  // namespace
