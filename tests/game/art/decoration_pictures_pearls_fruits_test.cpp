#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "game/art/decoration_pictures.hpp"
#include "game/art/paint.hpp"
#include "game/art/pictures.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace {

using engine::Image;

uint8_t Alpha(const Image& img, int x, int y) { return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3]; }

struct Group {
  std::string name;
  std::function<Image(int size, int index)> paint;
  int count;
  int designSize;
};

std::vector<Group> Groups() {
  return {{"pearl", art::DecorationPearl, progress::DecorationGroupSize(progress::kGroupPearls), 120},
          {"fruit-cake", art::DecorationFruitCake, progress::DecorationGroupSize(progress::kGroupFruitsCakes), 160},
          // Icons are numbered by group, 1..7.
          {"group-icon", [](int size, int i) { return art::DecorationGroupIcon(size, i + 1); },
           progress::kDecorationGroupCount, 140}};
}

// Every item, at the smallest size a button shows, at its design size and at an odd large size:
// exactly that size, clear at the corners, and a solid body round the middle.
TEST(DecorationPearlsFruits, EveryItemHasItsSizeClearCornersAndASolidBody) {
  for (const Group& g : Groups())
    for (int size : {64, g.designSize, 257})
      for (int i = 0; i < g.count; ++i) {
        SCOPED_TRACE(g.name + " " + std::to_string(i) + " at " + std::to_string(size));
        const Image img = g.paint(size, i);
        ASSERT_EQ(img.width, size);
        ASSERT_EQ(img.height, size);
        ASSERT_EQ(img.pixels.size(), static_cast<size_t>(size) * size * 4);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
          EXPECT_EQ(Alpha(img, x, y), 0) << x << "," << y;
        // Something solid within the middle half (rings and crescents leave holes).
        int solid = 0;
        for (int y = size / 4; y < size * 3 / 4; ++y)
          for (int x = size / 4; x < size * 3 / 4; ++x) solid += Alpha(img, x, y) == 255;
        EXPECT_GT(solid, size * size / 50);
        // And it fills a fair part of the picture, as a button's face.
        int covered = 0;
        for (size_t k = 3; k < img.pixels.size(); k += 4) covered += img.pixels[k] > 128;
        EXPECT_GT(covered, size * size / 6);
      }
}

TEST(DecorationPearlsFruits, EmptySizesAndWrappedIndices) {
  for (const Group& g : Groups()) {
    SCOPED_TRACE(g.name);
    EXPECT_TRUE(g.paint(0, 1).Empty());
    EXPECT_TRUE(g.paint(-3, 1).Empty());
    EXPECT_EQ(g.paint(70, g.count + 2).pixels, g.paint(70, 2).pixels);
    EXPECT_EQ(g.paint(70, -1).pixels, g.paint(70, g.count - 1).pixels);
  }
}

/// The picture shrunk to n x n by averaging, colour weighted by coverage, alpha kept.
std::vector<float> Thumb(const Image& img, int n) {
  std::vector<float> out(static_cast<size_t>(n) * n * 4, 0.0f);
  const int cell = img.width / n;
  for (int y = 0; y < n * cell; ++y)
    for (int x = 0; x < n * cell; ++x) {
      const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
      float* o = &out[(static_cast<size_t>(y / cell) * n + x / cell) * 4];
      const float a = p[3] / 255.0f;
      for (int k = 0; k < 3; ++k) o[k] += p[k] * a / (cell * cell);
      o[3] += p[3] / static_cast<float>(cell * cell);
    }
  return out;
}

// A child tells the items apart at button size: seen as 27 x 27 blurry thumbnails, every two
// items of a group still differ clearly in shape or colour somewhere.
TEST(DecorationPearlsFruits, ItemsOfAGroupDifferFromEachOther) {
  constexpr int kSize = 108, kThumb = 27;
  for (const Group& g : Groups()) {
    std::vector<std::vector<float>> thumbs;
    for (int i = 0; i < g.count; ++i) thumbs.push_back(Thumb(g.paint(kSize, i), kThumb));
    for (int a = 0; a < g.count; ++a)
      for (int b = a + 1; b < g.count; ++b) {
        double sum = 0;
        for (size_t k = 0; k < thumbs[a].size(); ++k) sum += std::fabs(thumbs[a][k] - thumbs[b][k]);
        // The mean difference per channel of a cell, out of 255.
        EXPECT_GT(sum / thumbs[a].size(), 10.0) << g.name << " " << a << " vs " << b;
      }
  }
}

// Not a check: with SUGARSPIN_DUMP_ART=<folder> set, saves every item at its design size (or
// SUGARSPIN_DUMP_SIZE pixels) for looking at.
TEST(DecorationPearlsFruits, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART to a folder to save the pictures";
  const std::filesystem::path out(dir);
  std::filesystem::create_directories(out);
  const char* sizeText = std::getenv("SUGARSPIN_DUMP_SIZE");
  for (const Group& g : Groups())
    for (int i = 0; i < g.count; ++i) {
      const int size = sizeText ? std::atoi(sizeText) : g.designSize;
      const int number = g.name == "group-icon" ? i + 1 : i;
      const std::string n = (number < 10 ? "0" : "") + std::to_string(number);
      ASSERT_TRUE(engine::SavePng(g.paint(size, i), out / (g.name + "-" + n + ".png")));
    }

  // A rough mock: a pink cloud candy decorated at the sizes items have on it, and the seven
  // group icons on round buttons, on the workshop's wall colour.
  art::Canvas mock(1080, 1000);
  art::Fill(mock, art::RoundRect{{0, 0, 1080, 1000}, 0}, art::Hex(0xFDE3F0));
  auto lay = [&](const Image& img, float cx, float cy) {
    art::DrawImage(mock, img, static_cast<int>(cx - img.width * 0.5f), static_cast<int>(cy - img.height * 0.5f));
  };
  Image candy = art::CandyShape(600, 600, art::kCandyCloud, false);
  for (size_t k = 0; k < candy.pixels.size(); k += 4) {
    candy.pixels[k + 1] = static_cast<uint8_t>(candy.pixels[k + 1] * 0.75f);
    candy.pixels[k + 2] = static_cast<uint8_t>(candy.pixels[k + 2] * 0.86f);
  }
  lay(candy, 540, 330);
  const float items[][4] = {{0, 3, 150, 150}, {0, 8, 130, 130}, {1, 0, 200, 180}, {0, 5, 140, 400}, {1, 10, 210, 280},
                            {1, 14, 220, 330}, {0, 13, 170, 380}, {1, 1, 180, 240}, {0, 14, 160, 460}, {1, 6, 230, 330}};
  const float spots[][2] = {{380, 200}, {520, 140}, {690, 190}, {350, 360}, {540, 330},
                            {750, 330}, {440, 500}, {650, 480}, {300, 520}, {820, 480}};
  const std::vector<Group> groups = Groups();
  for (int k = 0; k < 10; ++k)
    lay(groups[static_cast<int>(items[k][0])].paint(static_cast<int>(items[k][2]), static_cast<int>(items[k][1])),
        spots[k][0], spots[k][1] - 30);
  const engine::Color buttons[] = {{1.0f, 0.72f, 0.86f, 1}, {1.0f, 0.8f, 0.6f, 1}, {0.95f, 0.6f, 0.75f, 1},
                                   {0.7f, 0.85f, 1.0f, 1},  {0.8f, 0.7f, 1.0f, 1},  {0.6f, 0.9f, 0.75f, 1},
                                   {1.0f, 0.9f, 0.55f, 1}};
  for (int gi = 0; gi < progress::kDecorationGroupCount; ++gi) {
    const float x = 85 + gi * 151.0f, y = 800;
    lay(art::RoundButton(140, buttons[gi], -1), x, y);
    lay(art::DecorationGroupIcon(100, gi + 1), x, y - 4);
    lay(art::DecorationGroupIcon(64, gi + 1), x, y + 125);
  }
  ASSERT_TRUE(engine::SavePng(mock.ToImage(), out / "mock-candy.png"));
}

}  // namespace
