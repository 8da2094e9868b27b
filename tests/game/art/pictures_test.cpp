#include "game/art/pictures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/art/paint.hpp"

namespace {

uint8_t Alpha(const engine::Image& img, int x, int y) {
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

struct Picture {
  std::string name;
  std::function<engine::Image()> make;
  int w, h;
};

// Odd and small sizes too: layouts scale with the size and must not fall off the image.
std::vector<Picture> AllPictures() {
  const engine::Color pink{1.0f, 0.6f, 0.78f, 1};
  std::vector<Picture> list = {
      {"Backdrop", [] { return art::Backdrop(540, 960); }, 540, 960},
      {"BackdropOdd", [] { return art::Backdrop(77, 131); }, 77, 131},
      {"CottonCandy", [] { return art::CottonCandy(512); }, 512, 512},
      {"CottonCandySmall", [] { return art::CottonCandy(33); }, 33, 33},
      {"CoverHalfLeft", [] { return art::CoverHalf(300, 960, true); }, 300, 960},
      {"CoverHalfRight", [] { return art::CoverHalf(301, 517, false); }, 301, 517},
      {"CoverBadge", [] { return art::CoverBadge(256); }, 256, 256},
      {"ProgressFrame", [] { return art::ProgressFrame(600, 80); }, 600, 80},
      {"ProgressFill", [] { return art::ProgressFill(559, 41); }, 559, 41},
      {"SoundOffMark", [] { return art::SoundOffMark(128); }, 128, 128},
  };
  for (int icon = -1; icon <= 5; ++icon)
    list.push_back({"RoundButton" + std::to_string(icon),
                    [=] { return art::RoundButton(200, pink, icon); }, 200, 200});
  return list;
}

TEST(Pictures, EachHasTheRequestedSize) {
  for (const Picture& p : AllPictures()) {
    const engine::Image img = p.make();
    EXPECT_EQ(img.width, p.w) << p.name;
    EXPECT_EQ(img.height, p.h) << p.name;
    EXPECT_EQ(img.pixels.size(), static_cast<size_t>(p.w) * p.h * 4) << p.name;
  }
}

TEST(Pictures, EmptySizeGivesAnEmptyImage) {
  EXPECT_TRUE(art::Backdrop(0, 10).Empty());
  EXPECT_TRUE(art::CottonCandy(0).Empty());
  EXPECT_TRUE(art::CoverHalf(-3, 10, true).Empty());
  EXPECT_TRUE(art::RoundButton(0, {}, 0).Empty());
}

// Pictures laid over scenes: nothing in the corners (no box around them), solid in the middle.
TEST(Pictures, CutOutPicturesAreClearInTheCornersAndSolidInTheMiddle) {
  const engine::Color mint{0.6f, 0.9f, 0.8f, 1};
  struct Case {
    const char* name;
    engine::Image img;
  };
  const Case cases[] = {
      {"CottonCandy", art::CottonCandy(256)},
      {"CoverBadge", art::CoverBadge(256)},
      {"ProgressFrame", art::ProgressFrame(400, 60)},
      {"ProgressFill", art::ProgressFill(400, 40)},
      {"RoundButtonPlay", art::RoundButton(160, mint, art::kIconPlay)},
      {"RoundButtonSound", art::RoundButton(160, mint, art::kIconSound)},
      {"RoundButtonSoundOff", art::RoundButton(160, mint, art::kIconSoundOff)},
      {"RoundButtonHome", art::RoundButton(160, mint, art::kIconHome)},
      {"RoundButtonBack", art::RoundButton(160, mint, art::kIconBack)},
  };
  for (const Case& c : cases) {
    const int w = c.img.width, h = c.img.height;
    EXPECT_EQ(Alpha(c.img, 0, 0), 0) << c.name;
    EXPECT_EQ(Alpha(c.img, w - 1, 0), 0) << c.name;
    EXPECT_EQ(Alpha(c.img, 0, h - 1), 0) << c.name;
    EXPECT_EQ(Alpha(c.img, w - 1, h - 1), 0) << c.name;
    EXPECT_EQ(Alpha(c.img, w / 2, h / 2), 255) << c.name;
  }
}

TEST(Pictures, SoundOffMarkIsClearInTheCornersAndMarksTheMiddle) {
  const engine::Image img = art::SoundOffMark(128);
  EXPECT_EQ(Alpha(img, 0, 0), 0);
  EXPECT_EQ(Alpha(img, 127, 0), 0);
  EXPECT_EQ(Alpha(img, 0, 127), 0);
  EXPECT_EQ(Alpha(img, 127, 127), 0);
  EXPECT_GT(Alpha(img, 64, 64), 200);
}

TEST(Pictures, BackdropIsOpaqueEverywhere) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{768, 1024}, std::pair{31, 57}}) {
    const engine::Image img = art::Backdrop(w, h);
    int seeThrough = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) seeThrough += Alpha(img, x, y) != 255;
    EXPECT_EQ(seeThrough, 0) << w << "x" << h;
  }
}

// The halves cover the scene when closed: solid from the outer edge to near the scallops.
TEST(Pictures, CoverHalfIsOpaqueAwayFromItsInnerEdge) {
  for (bool left : {true, false}) {
    const int w = 300, h = 960;
    const engine::Image img = art::CoverHalf(w, h, left);
    const int solid = w * 3 / 4;  // columns counted from the outer edge
    int seeThrough = 0;
    for (int y = 0; y < h; ++y)
      for (int i = 0; i < solid; ++i) seeThrough += Alpha(img, left ? i : w - 1 - i, y) != 255;
    EXPECT_EQ(seeThrough, 0) << (left ? "left" : "right");
    // And the inner edge really is shaped: some of its outermost column shows through.
    int clear = 0;
    for (int y = 0; y < h; ++y) clear += Alpha(img, left ? w - 1 : 0, y) < 128;
    EXPECT_GT(clear, h / 4) << (left ? "left" : "right");
  }
}

// The two halves are mirror images, so they meet symmetrically under the badge.
TEST(Pictures, CoverHalvesMirrorEachOther) {
  const engine::Image l = art::CoverHalf(120, 200, true), r = art::CoverHalf(120, 200, false);
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 120; ++x)
      for (int k = 0; k < 4; ++k)
        differ += l.pixels[(y * 120 + x) * 4 + k] != r.pixels[(y * 120 + 119 - x) * 4 + k];
  EXPECT_EQ(differ, 0);
}

// The bar is shown cut anywhere from the left, so every column of its middle row is solid.
TEST(Pictures, ProgressFillIsSolidAlongItsMiddleRow) {
  for (auto [w, h] : {std::pair{560, 56}, std::pair{300, 41}, std::pair{64, 12}}) {
    const engine::Image img = art::ProgressFill(w, h);
    int seeThrough = 0;
    for (int x = 0; x < w; ++x) seeThrough += Alpha(img, x, h / 2) != 255;
    EXPECT_EQ(seeThrough, 0) << w << "x" << h;
  }
}

// Icons are white on the button: each icon puts white pixels where the plain button has none.
TEST(Pictures, EachButtonIconIsDrawn) {
  const engine::Color sky{0.55f, 0.8f, 0.95f, 1};
  const engine::Image plain = art::RoundButton(128, sky, -1);
  auto whiteCount = [](const engine::Image& img) {
    int n = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4)
      n += img.pixels[i] > 245 && img.pixels[i + 1] > 245 && img.pixels[i + 2] > 245 &&
           img.pixels[i + 3] == 255;
    return n;
  };
  const int base = whiteCount(plain);
  std::vector<int> counts;
  for (int icon = art::kIconPlay; icon <= art::kIconBack; ++icon) {
    const int n = whiteCount(art::RoundButton(128, sky, icon)) - base;
    EXPECT_GT(n, 128 * 128 / 50) << "icon " << icon;
    counts.push_back(n);
  }
  // Sound and sound-off differ (the waves versus the cross).
  EXPECT_NE(counts[art::kIconSound], counts[art::kIconSoundOff]);
}

// The painter's edge ramp: a circle is solid inside, clear outside and half covered on its edge.
TEST(Paint, CircleEdgeIsAntiAliased) {
  art::Canvas c(40, 40);
  art::Fill(c, art::Circle{{20.5f, 20.5f}, 9}, engine::Color{1, 0, 0, 1});
  const engine::Image img = c.ToImage();
  EXPECT_EQ(Alpha(img, 20, 20), 255);
  EXPECT_EQ(Alpha(img, 2, 20), 0);
  const int edge = Alpha(img, 29, 20);  // its centre (29.5, 20.5) lies on the edge
  EXPECT_GT(edge, 100);
  EXPECT_LT(edge, 160);
  // Straight alpha: a partly covered red pixel is still pure red.
  EXPECT_EQ(img.pixels[(20 * 40 + 29) * 4], 255);
}

}  // namespace
