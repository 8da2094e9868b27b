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

uint8_t Alpha(const Image& img, int x, int y) {
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

/// A group of items: how to paint item i at a size scaled from the design by k, the design
/// size, and where the picture must stay clear (in fractions of it).
struct Group {
  std::string name;
  int count;
  int w, h;
  std::function<Image(int w, int h, int i)> paint;
  std::vector<std::pair<float, float>> clear;
  int solid = 250;  ///< the alpha of the thing's body (a cellophane bag is see-through)
};

std::vector<Group> Groups() {
  const std::vector<std::pair<float, float>> corners = {{0, 0}, {0.999f, 0}, {0, 0.999f}, {0.999f, 0.999f}};
  return {
      {"hearts and flowers", progress::DecorationGroupSize(progress::kGroupHeartsFlowers), 160, 160,
       [](int w, int, int i) { return art::DecorationHeartFlower(w, i); }, corners},
      // The bag fills the top corners; beside its neck, at the bottom, it is clear.
      {"cotton bags", progress::DecorationGroupSize(progress::kGroupCottonBags), 600, 700,
       [](int w, int h, int i) { return art::DecorationCottonBag(w, h, i); },
       {{0, 0.999f}, {0.999f, 0.999f}, {0.2f, 0.97f}, {0.8f, 0.97f}}, 85},
      {"bows", progress::DecorationGroupSize(progress::kGroupBows), 320, 220,
       [](int w, int h, int i) { return art::DecorationBow(w, h, i); }, corners},
  };
}

// Every item, at its design size and at the smallest size the menu shows it, is exactly that
// size, clear where nothing is drawn and solid over a good part of its thing; an index outside
// the group wraps round.
TEST(DecorationPicturesHeartsBowsBags, SizeClearCornersAndBody) {
  for (const Group& g : Groups()) {
    for (float k : {1.0f, 0.41f}) {
      const int w = static_cast<int>(g.w * k), h = static_cast<int>(g.h * k);
      for (int i = 0; i < g.count; ++i) {
        SCOPED_TRACE(g.name + " item " + std::to_string(i) + " at " + std::to_string(w));
        const Image img = g.paint(w, h, i);
        ASSERT_EQ(img.width, w);
        ASSERT_EQ(img.height, h);
        ASSERT_EQ(img.pixels.size(), static_cast<size_t>(w) * h * 4);
        for (const auto& [fx, fy] : g.clear)
          EXPECT_EQ(Alpha(img, static_cast<int>(fx * w), static_cast<int>(fy * h)), 0) << fx << "," << fy;
        int solid = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) solid += Alpha(img, x, y) >= g.solid;
        EXPECT_GT(solid, w * h / 8);
      }
    }
    EXPECT_EQ(g.paint(g.w / 2, g.h / 2, g.count + 1).pixels, g.paint(g.w / 2, g.h / 2, 1).pixels) << g.name;
    EXPECT_EQ(g.paint(g.w / 2, g.h / 2, -1).pixels, g.paint(g.w / 2, g.h / 2, g.count - 1).pixels) << g.name;
    EXPECT_TRUE(g.paint(0, 0, 0).Empty()) << g.name;
    EXPECT_TRUE(g.paint(-3, -3, 2).Empty()) << g.name;
    // Specks and odd shapes still come out whole.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{g.w * 2, g.h / 3}})
      for (int i = 0; i < g.count; ++i) {
        const Image img = g.paint(w, h, i);
        EXPECT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * img.height * 4) << g.name << " " << i;
        EXPECT_EQ(img.height, g.name == "hearts and flowers" ? w : h) << g.name << " " << i;
      }
  }
  EXPECT_TRUE(art::DecorationCottonBag(600, 0, 0).Empty());
  EXPECT_TRUE(art::DecorationBow(0, 220, 0).Empty());
}

// A child tells the items of a group apart at button size: shrunk to 24 x 24 cells, every pair
// differs clearly in colour or coverage. (A copy differs by 0; the closest pairs, two hearts of
// one shape in mint and sky blue or two clear bags, by about 9 to 11 a channel.)
TEST(DecorationPicturesHeartsBowsBags, ItemsOfAGroupDiffer) {
  constexpr int kCells = 24;
  for (const Group& g : Groups()) {
    const int w = g.w / 2, h = g.h / 2;
    std::vector<std::vector<float>> small;
    for (int i = 0; i < g.count; ++i) {
      const Image img = g.paint(w, h, i);
      std::vector<float> cells(kCells * kCells * 4, 0.0f);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
          float* q = &cells[((y * kCells / h) * kCells + x * kCells / w) * 4];
          const float a = p[3] / 255.0f;
          for (int ch = 0; ch < 3; ++ch) q[ch] += p[ch] * a;  // over black: colour and coverage both count
          q[3] += p[3];
        }
      const float per = static_cast<float>(w * h) / (kCells * kCells);
      for (float& v : cells) v /= per;
      small.push_back(std::move(cells));
    }
    for (int a = 0; a < g.count; ++a)
      for (int b = a + 1; b < g.count; ++b) {
        double diff = 0;
        for (size_t k = 0; k < small[a].size(); ++k) diff += std::abs(small[a][k] - small[b][k]);
        EXPECT_GT(diff / small[a].size(), 6.0) << g.name << ": items " << a << " and " << b << " look alike";
      }
  }
}

/// Lays a picture over the canvas, its centre at (x, y), with an optional tint multiplied in.
void Lay(art::Canvas& c, const Image& img, int x, int y, engine::Color tint = {1, 1, 1, 1}) {
  Image t = img;
  for (size_t i = 0; i < t.pixels.size(); i += 4) {
    t.pixels[i] = static_cast<uint8_t>(t.pixels[i] * tint.r);
    t.pixels[i + 1] = static_cast<uint8_t>(t.pixels[i + 1] * tint.g);
    t.pixels[i + 2] = static_cast<uint8_t>(t.pixels[i + 2] * tint.b);
  }
  art::DrawImage(c, t, x - img.width / 2, y - img.height / 2);
}

// Writes every item and a candy in each bag with its bow, for looking at:
// SUGARSPIN_DUMP_ART=<folder> build/tests/sugarspin_tests --gtest_also_run_disabled_tests
//   --gtest_filter='*HeartsBowsBags*Dump*'
TEST(DecorationPicturesHeartsBowsBags, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART=<folder> to write the pictures";
  const fs::path out(dir);
  fs::create_directories(out);
  auto save = [&](const std::string& name, const Image& img) { engine::SavePng(img, out / (name + ".png")); };
  auto two = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
  // SUGARSPIN_DUMP_SCALE=2 paints them twice as big, and so on.
  const char* scaleText = std::getenv("SUGARSPIN_DUMP_SCALE");
  const float scale = scaleText ? std::max(0.1f, std::strtof(scaleText, nullptr)) : 1.0f;
  for (const Group& g : Groups())
    for (int i = 0; i < g.count; ++i) {
      const std::string stem = g.name.substr(0, g.name.find(' '));
      save(stem + "-" + two(i), g.paint(static_cast<int>(g.w * scale), static_cast<int>(g.h * scale), i));
      save(stem + "-small-" + two(i), g.paint(g.w * 110 / std::max(g.w, g.h), g.h * 110 / std::max(g.w, g.h), i));
    }
  // The candy in each bag, as the decorations menu's scene stacks them: the bag behind the
  // candy's lower half, the stick from the neck, the bow on the neck.
  const engine::Color pink{1.0f, 0.72f, 0.86f, 1};
  std::vector<Image> candies;
  for (int shape = 1; shape <= progress::kShapeCount; ++shape) candies.push_back(art::CandyShape(600, 600, shape, false));
  const Image stick = art::StickPicture(64, 560, 2);
  for (int i = 0; i < progress::DecorationGroupSize(progress::kGroupCottonBags); ++i) {
    const Image& candy = candies[i % candies.size()];
    art::Canvas scene(760, 1300);
    art::Fill(scene, art::RoundRect{{0, 0, 760, 1300}, 0}, art::Hex(0xEFE3FF));
    Lay(scene, stick, 380, 1000);
    Lay(scene, art::DecorationCottonBag(600, 700, i), 380, 750);
    Lay(scene, candy, 380, 420, pink);
    Lay(scene, art::DecorationBow(320, 220, i % 8), 380, 1060);
    save("mockup-" + two(i), scene.ToImage());
  }
}

}  // namespace
