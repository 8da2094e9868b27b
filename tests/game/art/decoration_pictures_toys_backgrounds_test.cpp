/*
 * Checks the painted toys and backgrounds through one table that gives both groups the same call
 * shape, so the size, wrap-round and look-alike tests run the same loops over each. Tests that fit
 * one kind only, such as toys standing on the ground or backgrounds being opaque, call the
 * painters directly. Look-alikes are found by shrinking each picture to a coarse grid and
 * comparing grids pair by pair. The last test writes PNG files for a person to look at and runs
 * only when an environment variable names a folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/paint.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Image;

// Both counts stand above kGroups because its initialiser reads them, and namespace-scope objects
// in a file are initialised from top to bottom.
const int kToys = progress::DecorationGroupSize(progress::kGroupToys);
const int kBackgrounds = progress::DecorationGroupSize(progress::kGroupBackgrounds);

uint8_t Alpha(const Image& img, int x, int y) {
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

/// The picture shrunk to a 16 x 16 grid of average colours (alpha-weighted), for telling
/// items apart the way a child sees them on a small button.
std::vector<float> Thumb(const Image& img) {
  std::vector<float> out(16 * 16 * 4, 0.0f);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Colour is weighted by alpha, so a clear pixel adds nothing whatever colour it stores;
      // alpha is summed unweighted, so shape counts as well as colour.
      const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
      float* o = &out[((y * 16 / img.height) * 16 + x * 16 / img.width) * 4];
      const float a = p[3] / 255.0f;
      o[0] += p[0] * a, o[1] += p[1] * a, o[2] += p[2] * a, o[3] += p[3];
    }
  // The mean cell area, not each cell's own. At 62 x 110 it is 26.6 pixels, while a real cell
  // covers 3 or 4 columns by 6 or 7 rows. Pictures of equal size share the same unevenness, so
  // only their thumbs compare fairly.
  const float cell = static_cast<float>(img.width) * img.height / 256.0f;
  for (float& v : out) v /= cell;
  return out;
}
/// Mean difference per channel between two thumbs, 0..255.
float Difference(const std::vector<float>& a, const std::vector<float>& b) {
  float sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / a.size();
}

struct Group {
  const char* name;
  int count;
  std::function<Image(int w, int h, int index)> make;  ///< toys are square: they take w only
  int buttonW, buttonH;  ///< about the size of the menu's item button
};
// The order matters: the size test's cases pick a group by its position here, 0 for toys and 1 for
// backgrounds.
const Group kGroups[] = {
    {"toy", kToys, [](int w, int, int i) { return art::DecorationToy(w, i); }, 96, 96},
    {"background", kBackgrounds, [](int w, int h, int i) { return art::DecorationBackground(w, h, i); }, 62, 110},
};

TEST(DecorationToysBackgrounds, EverySizeAskedForAndEmptyForNone) {
  // Toys are square; backgrounds come at phone, tall-phone and tablet shapes, odd sizes too.
  const struct {
    int group, w, h;
  } cases[] = {{0, 100, 100}, {0, 241, 241}, {1, 108, 192}, {1, 135, 241}, {1, 153, 204}, {1, 91, 213}};
  for (const auto& c : cases) {
    const Group& g = kGroups[c.group];
    for (int i = 0; i < g.count; ++i) {
      const Image img = g.make(c.w, c.h, i);
      ASSERT_EQ(img.width, c.w) << g.name << " " << i;
      ASSERT_EQ(img.height, c.h) << g.name << " " << i;
      ASSERT_EQ(img.pixels.size(), static_cast<size_t>(c.w) * c.h * 4) << g.name << " " << i;
    }
  }
  for (const Group& g : kGroups) {
    EXPECT_TRUE(g.make(0, 0, 0).Empty()) << g.name;
    EXPECT_TRUE(g.make(-5, -5, 3).Empty()) << g.name;
  }
  // One side of zero is enough to give an empty picture.
  EXPECT_TRUE(art::DecorationBackground(100, 0, 0).Empty());
}

TEST(DecorationToysBackgrounds, ToysStandClearOfTheTopCornersAndAreSolidInTheMiddle) {
  for (int size : {100, 240, 500}) {
    for (int i = 0; i < kToys; ++i) {
      const Image img = art::DecorationToy(size, i);
      // 4, 9 and 20 pixels for the three sizes. The bottom corners are left out, since a toy's
      // foot may reach them.
      const int m = size / 25;  // the corner boxes
      for (int y = 0; y < m; ++y)
        for (int x = 0; x < m; ++x) {
          ASSERT_EQ(Alpha(img, x, y), 0) << "toy " << i << " at " << size;
          ASSERT_EQ(Alpha(img, size - 1 - x, y), 0) << "toy " << i << " at " << size;
        }
      EXPECT_GE(Alpha(img, size / 2, size * 3 / 5), 250) << "toy " << i << " at " << size;
      // Standing on the ground: something solid in the bottom tenth (a spinning top's point is
      // the narrowest foot).
      int solid = 0;
      // One row is counted, and the solid pixels need not touch: at size 100 that is row 90 with
      // at least 5 of them.
      for (int x = 0; x < size; ++x) solid += Alpha(img, x, size * 9 / 10) >= 250;
      EXPECT_GE(solid, size / 20) << "toy " << i << " at " << size;
    }
  }
}

TEST(DecorationToysBackgrounds, BackgroundsOpaqueEverywhere) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{108, 192}, {153, 204}, {91, 213}, {1, 1}}) {
    for (int i = 0; i < kBackgrounds; ++i) {
      const Image img = art::DecorationBackground(w, h, i);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(Alpha(img, x, y), 255) << i << " at " << x << "," << y << " of " << w << "x" << h;
    }
  }
}

TEST(DecorationToysBackgrounds, IndexWrapsRound) {
  for (const Group& g : kGroups) {
    const int w = g.buttonW, h = g.buttonH;
    // Comparing whole pixel buffers also requires that painting the same item twice gives
    // identical pixels.
    EXPECT_EQ(g.make(w, h, g.count + 2).pixels, g.make(w, h, 2).pixels) << g.name;
    EXPECT_EQ(g.make(w, h, -1).pixels, g.make(w, h, g.count - 1).pixels) << g.name;
  }
}

TEST(DecorationToysBackgrounds, ItemsOfAGroupAllDiffer) {
  for (const Group& g : kGroups) {
    const int w = g.buttonW, h = g.buttonH;
    // Each item is painted once, and its thumb is then reused for every pair. Opaque backgrounds
    // have equal alpha, so their three colour channels must differ by more than 16 on average to
    // bring the four-channel mean above 12.
    std::vector<std::vector<float>> thumbs;
    for (int i = 0; i < g.count; ++i) thumbs.push_back(Thumb(g.make(w, h, i)));
    for (int i = 0; i < g.count; ++i)
      for (int j = i + 1; j < g.count; ++j)
        EXPECT_GT(Difference(thumbs[i], thumbs[j]), 12.0f) << g.name << "s " << i << " and " << j << " look alike";
  }
}

void Lay(art::Canvas& c, const Image& img, int cx, int cy) {
  art::DrawImage(c, img, cx - img.width / 2, cy - img.height / 2);
}

TEST(DecorationToysBackgrounds, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART=<folder> to write the pictures";
  const fs::path out(dir);
  fs::create_directories(out);
  auto save = [&](const std::string& name, const Image& img) { engine::SavePng(img, out / (name + ".png")); };
  // Indexed by item number, so a group growing past 16 items needs more entries here.
  const std::string n[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15"};
  for (int i = 0; i < kToys; ++i) {
    save("toy" + n[i], art::DecorationToy(240, i));
    save("toy" + n[i] + "-small", art::DecorationToy(100, i));
    save("toy" + n[i] + "-big", art::DecorationToy(500, i));
  }
  // Each background at a phone's shape with a pink candy and a toy laid over it, as the
  // decorating screen shows them, and at the tall and the tablet shapes.
  const Image candy = art::CandyShape(300, 300, art::kCandyHeart, false);
  Image pink = candy;
  for (size_t p = 0; p < pink.pixels.size(); p += 4) {
    // Red and alpha stay as they are, so white becomes 255, 183, 219 and the outline is unchanged.
    pink.pixels[p + 1] = static_cast<uint8_t>(pink.pixels[p + 1] * 0.72f);
    pink.pixels[p + 2] = static_cast<uint8_t>(pink.pixels[p + 2] * 0.86f);
  }
  for (int i = 0; i < kBackgrounds; ++i) {
    const Image bg = art::DecorationBackground(540, 960, i);
    save("bg" + n[i], bg);
    art::Canvas mock(540, 960);
    art::DrawImage(mock, bg, 0, 0);
    Lay(mock, pink, 270, 440);
    // Drawn last so that it lies over the candy. The background's index also picks the toy,
    // wrapping round if there are fewer toys.
    Lay(mock, art::DecorationToy(110, i), 430, 640);
    save("bg" + n[i] + "-mock", mock.ToImage());
    save("bg" + n[i] + "-tall", art::DecorationBackground(460, 1073, i));
    save("bg" + n[i] + "-tablet", art::DecorationBackground(720, 960, i));
  }
}

}  // namespace
