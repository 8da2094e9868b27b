/*
 * Paints the workshop's pictures in memory and judges them by their pixels, against thresholds
 * rather than stored reference images. Small helpers reduce a picture to one figure, such as its
 * mean colour, its saturation or the share of pixels that differ from another picture, and the
 * tests compare those figures. A table of pictures feeds the size and transparency checks, while
 * the other tests paint what they need at sizes of their own. Shapes, sticks and flavours are
 * numbered from 1, so vectors filled in a loop hold number f at index f - 1. The last test only
 * writes PNG files and is skipped unless an environment variable names a folder.
 */
#include "game/art/workshop_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/progress/item_counts.hpp"

namespace {

using engine::Image;

// Pixels are rows of four bytes with alpha last, so in a picture 300 wide (299, 0) reads byte 299
// * 4 + 3 = 1199. There is no bounds check: callers must keep x and y inside the picture.
uint8_t Alpha(const Image& img, int x, int y) {
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

/// Mean straight colour of the pixels at least half covered, 0..1 per channel.
std::array<float, 3> MeanColour(const Image& img) {
  std::array<double, 3> sum{};
  double n = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    // Without this cut the transparent surroundings would pull the mean towards whatever colour
    // their bytes hold.
    if (img.pixels[i + 3] < 128) continue;
    for (int k = 0; k < 3; ++k) sum[k] += img.pixels[i + k];
    n += 1;
  }
  // A picture with no covered pixel counts as black instead of dividing by zero.
  if (n == 0) return {0, 0, 0};
  return {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
          static_cast<float>(sum[2] / n / 255)};
}

// Straight-line distance in the colour cube: 0 for equal colours, about 1.73 between black and
// white.
float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/// Share of pixels (of the two pictures' size) whose colour or alpha differs noticeably.
float Differing(const Image& a, const Image& b) {
  int n = 0;
  // Both buffers are walked with a's length, so the pictures must have the same size.
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int d = 0;
    // The largest of the four channel differences decides, so a change in alpha alone is enough.
    // The bytes are promoted to int, which lets the difference go negative before abs.
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a.pixels[i + k] - b.pixels[i + k]));
    n += d > 40;
  }
  // Transparent pixels count in the total too. For two 160 x 160 pictures a share of 0.08 means
  // 2048 of 25600 pixels.
  return static_cast<float>(n) / (a.width * a.height);
}

/// Mean saturation (max - min of the channels) over the solid pixels.
float MeanSaturation(const Image& img) {
  double sum = 0, n = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    // Stricter than the cut in MeanColour, so soft edges have no say in the saturation.
    if (img.pixels[i + 3] < 200) continue;
    const uint8_t* p = &img.pixels[i];
    // A pixel of (255, 200, 200) adds 55 / 255, about 0.22; any grey adds 0.
    sum += (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) / 255.0;
    n += 1;
  }
  return n > 0 ? static_cast<float>(sum / n) : 0.0f;
}

// One row of the table. The painting is deferred to make, so it runs under the trace that names
// the picture; w and h repeat the size passed inside make and must be changed together with it.
struct Picture {
  std::string name;
  std::function<Image()> make;
  int w, h;
  bool clearCorners;  // transparent outside the drawn thing
  bool solidMiddle;   // opaque at the centre
};

// Every picture and variant, some at odd and small sizes: the layouts scale with the size.
std::vector<Picture> AllPictures() {
  std::vector<Picture> list;
  // The lambdas capture by value because they are called after the loop variables are gone.
  for (int shape = 1; shape <= progress::kShapeCount; ++shape)
    for (bool magic : {false, true})
      list.push_back({"CandyShape" + std::to_string(shape) + (magic ? "Magic" : ""),
                      [=] { return art::CandyShape(300, 300, shape, magic); }, 300, 300, true, true});
  list.push_back({"CandyShapeOdd", [] { return art::CandyShape(97, 131, 4, false); }, 97, 131, true, true});
  list.push_back({"ShapePlate", [] { return art::ShapePlate(151); }, 151, 151, true, true});
  for (int stick = 1; stick <= progress::kStickCount; ++stick)
    list.push_back({"Stick" + std::to_string(stick), [=] { return art::StickPicture(32, 280, stick); }, 32, 280,
                    true, true});
  list.push_back({"StickTiny", [] { return art::StickPicture(7, 40, 3); }, 7, 40, true, true});
  list.push_back({"LockMark", [] { return art::LockMark(60); }, 60, 60, true, false});
  // Glass is see-through in the middle, so only the corners are checked for the two jar halves.
  list.push_back({"JarBack", [] { return art::JarBack(120, 160); }, 120, 160, true, false});
  list.push_back({"JarFront", [] { return art::JarFront(121, 161); }, 121, 161, true, false});
  for (int f = 1; f <= progress::kFlavorCount; ++f) {
    const std::string n = std::to_string(f);
    list.push_back({"JarLid" + n, [=] { return art::JarLid(100, 35, f); }, 100, 35, true, true});
    list.push_back({"FlavorCream" + n, [=] { return art::FlavorCream(100, 100, f); }, 100, 100, true, true});
    list.push_back({"FlavorLabel" + n, [=] { return art::FlavorLabel(100, 45, f); }, 100, 45, true, true});
    list.push_back({"FlavorText" + n, [=] { return art::FlavorText(55, 55, f); }, 55, 55, true, true});
  }
  list.push_back({"FlavorTextWide", [] { return art::FlavorText(80, 50, 7); }, 80, 50, true, true});
  list.push_back({"ShelfBoard", [] { return art::ShelfBoard(520, 30); }, 520, 30, true, true});
  list.push_back({"Sparkle", [] { return art::Sparkle(32); }, 32, 32, true, true});
  // The vignette covers the whole screen and is only about 0.55 opaque at its centre, so neither
  // flag applies.
  list.push_back({"Vignette", [] { return art::Vignette(108, 192); }, 108, 192, false, false});
  return list;
}

TEST(WorkshopPictures, EachHasTheRequestedSizeClearCornersAndASolidMiddle) {
  for (const Picture& p : AllPictures()) {
    SCOPED_TRACE(p.name);
    const Image img = p.make();
    // The size checks are fatal because the pixel reads below rely on them; a failure here also
    // ends the test for the remaining pictures.
    ASSERT_EQ(img.width, p.w);
    ASSERT_EQ(img.height, p.h);
    ASSERT_EQ(img.pixels.size(), static_cast<size_t>(p.w) * p.h * 4);
    if (p.clearCorners) {
      EXPECT_EQ(Alpha(img, 0, 0), 0);
      EXPECT_EQ(Alpha(img, p.w - 1, 0), 0);
      EXPECT_EQ(Alpha(img, 0, p.h - 1), 0);
      EXPECT_EQ(Alpha(img, p.w - 1, p.h - 1), 0);
    }
    if (p.solidMiddle) {
      // Integer division picks the centre pixel: (48, 65) for the 97 x 131 candy.
      EXPECT_GT(Alpha(img, p.w / 2, p.h / 2), 240);
    }
  }
}

// Either dimension being zero or negative is enough for an empty image, whatever the other one is.
TEST(WorkshopPictures, EmptySizesGiveEmptyImages) {
  EXPECT_TRUE(art::CandyShape(0, 600, 1, false).Empty());
  EXPECT_TRUE(art::ShapePlate(-1).Empty());
  EXPECT_TRUE(art::StickPicture(64, 0, 1).Empty());
  EXPECT_TRUE(art::JarBack(0, 0).Empty());
  EXPECT_TRUE(art::FlavorText(-5, 10, 2).Empty());
  EXPECT_TRUE(art::Vignette(1080, 0).Empty());
}

// The stick's top goes in at (0.5 w, 0.78 h): every candy must cover it, and be about 88 % wide.
TEST(WorkshopPictures, EveryCandySurroundsTheStickTopAndSpansMostOfTheWidth) {
  const int size = 240;
  for (int shape = 1; shape <= progress::kShapeCount; ++shape) {
    for (bool magic : {false, true}) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << (magic ? " magic" : ""));
      const Image img = art::CandyShape(size, size, shape, magic);
      // At size 240 the stick's top falls on pixel (120, 187), since 187.2 is cut to 187.
      const int sx = size / 2, sy = static_cast<int>(size * 0.78f);
      // Solid round the stick's top, not just on it.
      for (auto [dx, dy] : {std::pair{0, 0}, {-6, 0}, {6, 0}, {0, 6}, {0, -6}})
        EXPECT_EQ(Alpha(img, sx + dx, sy + dy), 255) << dx << "," << dy;
      // These start values mean "nothing found": with no matching pixel the width becomes -240 /
      // 240 = -1 and fails the lower bound.
      int left = size, right = -1;
      // Only fully opaque pixels with red above 150 count as candy, so a translucent shadow or a
      // dark pixel does not widen the span.
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (Alpha(img, x, y) == 255 && img.pixels[(y * size + x) * 4] > 150) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      // Both end columns belong to the span, hence the + 1: columns 14 to 225 give 212 / 240,
      // about 0.88. The bounds below accept 197 to 227 columns.
      const float width = static_cast<float>(right - left + 1) / size;
      EXPECT_GT(width, 0.82f);
      EXPECT_LT(width, 0.95f);
    }
  }
}

// The plain candy is tinted by the flavour at run time, so it must be near white; the magic
// one is shown as it is and must be colourful.
TEST(WorkshopPictures, PlainCandyIsNearWhiteAndMagicCandyIsColourful) {
  for (int shape = 1; shape <= progress::kShapeCount; ++shape) {
    SCOPED_TRACE(shape);
    const Image plain = art::CandyShape(200, 200, shape, false);
    const Image magic = art::CandyShape(200, 200, shape, true);
    EXPECT_LT(MeanSaturation(plain), 0.08f);
    const auto mean = MeanColour(plain);
    // Low saturation alone would also accept a dark grey candy, so the weakest mean channel must
    // be bright as well.
    EXPECT_GT(std::min({mean[0], mean[1], mean[2]}), 0.8f);
    EXPECT_GT(MeanSaturation(magic), 0.2f);
  }
}

TEST(WorkshopPictures, TheFourCandyShapesDiffer) {
  std::vector<Image> shapes;
  for (int shape = 1; shape <= progress::kShapeCount; ++shape)
    shapes.push_back(art::CandyShape(160, 160, shape, false));
  // Starting j after i compares each pair once and never a picture with itself.
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size(); ++j)
      EXPECT_GT(Differing(shapes[i], shapes[j]), 0.08f) << "shapes " << i + 1 << " and " << j + 1;
}

TEST(WorkshopPictures, TheTwelveSticksDifferAndUseTheFullHeight) {
  std::vector<Image> sticks;
  for (int stick = 1; stick <= progress::kStickCount; ++stick) {
    sticks.push_back(art::StickPicture(64, 560, stick));
    const Image& img = sticks.back();
    // If the column has no opaque pixel both stay -1; first would then pass its check, but last
    // fails the one after it.
    int first = -1, last = -1;
    // Column 30 lies just left of the middle of the 64 wide stick. Only the first and last opaque
    // rows are kept, so a gap between them goes unnoticed.
    for (int y = 0; y < img.height; ++y)
      if (Alpha(img, 30, y) == 255) {
        if (first < 0) first = y;
        last = y;
      }
    // The opaque part must start by row 11 and reach at least row 544 of 560.
    EXPECT_LT(first, 560 * 0.02f) << "stick " << stick;
    EXPECT_GT(last, 560 * 0.97f) << "stick " << stick;
  }
  for (size_t i = 0; i < sticks.size(); ++i)
    for (size_t j = i + 1; j < sticks.size(); ++j)
      EXPECT_GT(Differing(sticks[i], sticks[j]), 0.1f) << "sticks " << i + 1 << " and " << j + 1;
  // Numbers outside 1..12 wrap round to a real design.
  EXPECT_EQ(art::StickPicture(32, 200, 13).pixels, art::StickPicture(32, 200, 1).pixels);
}

TEST(WorkshopPictures, FlavorColoursAreDistinctAndLightEnoughToTint) {
  std::vector<std::array<float, 3>> colours;
  for (int f = 1; f <= progress::kFlavorCount; ++f) {
    const engine::Color c = art::FlavorColor(f);
    // The strongest channel decides, so a deep but pure colour passes where an almost black one
    // does not.
    EXPECT_GE(std::max({c.r, c.g, c.b}), 0.35f) << f;
    EXPECT_EQ(c.a, 1.0f) << f;
    colours.push_back({c.r, c.g, c.b});
  }
  const engine::Color magic = art::FlavorColor(progress::kMagicFlavor);
  // The magic candy brings its own colours, so its flavour colour has to be exactly opaque white.
  EXPECT_EQ(magic, (engine::Color{1, 1, 1, 1}));
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_GT(Distance(colours[i], colours[j]), 0.12f) << "flavours " << i + 1 << " and " << j + 1;
}

// Each flavour's sugar, lid and label wear its own colour: of all twelve flavours, the picture's
// mean colour is nearest to its own (the magic ones are rainbows and checked for colour instead).
TEST(WorkshopPictures, JarPiecesWearTheirFlavoursColour) {
  // Wraps the three painters, whose sizes differ, in one signature that takes just the flavour
  // number.
  struct Piece {
    const char* name;
    std::function<Image(int)> make;
  };
  const Piece pieces[] = {
      {"cream", [](int f) { return art::FlavorCream(80, 80, f); }},
      {"lid", [](int f) { return art::JarLid(80, 28, f); }},
      {"label", [](int f) { return art::FlavorLabel(80, 36, f); }},
  };
  for (const Piece& piece : pieces) {
    std::vector<std::array<float, 3>> means;
    for (int f = 1; f <= progress::kFlavorCount; ++f) means.push_back(MeanColour(piece.make(f)));
    for (int f = 1; f <= progress::kFlavorCount; ++f) {
      SCOPED_TRACE(testing::Message() << piece.name << " " << f);
      // A rainbow has no single hue to match, so it only has to be saturated enough.
      if (f == progress::kMagicFlavor) {
        EXPECT_GT(MeanSaturation(piece.make(f)), 0.12f);
        continue;
      }
      // Compare hues: the pictures are lighter or deeper than the flavour colour itself.
      auto hue = [](std::array<float, 3> c) {
        const float m = std::min({c[0], c[1], c[2]});
        const float top = std::max({c[0], c[1], c[2]}) - m;
        return std::array<float, 3>{(c[0] - m) / top, (c[1] - m) / top, (c[2] - m) / top};
      };
      // 0 is no flavour number, so the check fails if no distance ever beats best, as happens when
      // the picture's mean is grey and the distance is NaN.
      int nearest = 0;
      float best = 1e9f;
      for (int g = 1; g <= progress::kFlavorCount; ++g) {
        // The magic flavour's colour is white, which has no spread to divide by.
        if (g == progress::kMagicFlavor) continue;
        const engine::Color c = art::FlavorColor(g);
        const float d = Distance(hue(means[f - 1]), hue({c.r, c.g, c.b}));
        if (d < best) {
          best = d;
          nearest = g;
        }
      }
      EXPECT_EQ(nearest, f);
    }
  }
}

TEST(WorkshopPictures, TheTwelveFruitsDiffer) {
  std::vector<Image> fruits;
  for (int f = 1; f <= progress::kFlavorCount; ++f) fruits.push_back(art::FlavorText(110, 110, f));
  for (size_t i = 0; i < fruits.size(); ++i)
    for (size_t j = i + 1; j < fruits.size(); ++j)
      EXPECT_GT(Differing(fruits[i], fruits[j]), 0.15f) << "fruits " << i + 1 << " and " << j + 1;
}

// The glass is laid over the sugar, so it must be mostly see-through with a solid outline.
TEST(WorkshopPictures, JarGlassIsClearInsideWithASolidOutline) {
  const int w = 240, h = 320;
  for (const Image& img : {art::JarBack(w, h), art::JarFront(w, h)}) {
    int clear = 0, inside = 0;
    // Samples the middle half each way, columns 60 to 179 and rows 80 to 239, so inside ends at
    // 19200 and more than 17280 of those pixels must be under half covered.
    for (int y = h / 4; y < h * 3 / 4; ++y)
      for (int x = w / 4; x < w * 3 / 4; ++x, ++inside) clear += Alpha(img, x, y) < 128;
    EXPECT_GT(clear, inside * 9 / 10);
    // Column 10, from 240 * 0.045 = 10.8, at half height.
    EXPECT_GT(Alpha(img, static_cast<int>(w * 0.045f), h / 2), 200);  // the left wall's outline
  }
}

TEST(WorkshopPictures, VignetteDarkensMoreAtTheEdges) {
  const int w = 270, h = 480;
  const Image img = art::Vignette(w, h);
  const float middle = Alpha(img, w / 2, h / 2) / 255.0f;
  EXPECT_NEAR(middle, 0.55f, 0.03f);
  // Edge middles and corners must share one alpha although the corners lie farther out, so the
  // darkening has to level off by the time it reaches the nearest edge.
  for (auto [x, y] : {std::pair{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}, {0, 0}, {w - 1, h - 1}})
    EXPECT_NEAR(Alpha(img, x, y) / 255.0f, 0.75f, 0.03f) << x << "," << y;
  // Deep purple-black: dark, with blue and red over green.
  const uint8_t* p = &img.pixels[0];
  EXPECT_LT(std::max({p[0], p[1], p[2]}), 60);
  EXPECT_GT(p[2], p[1]);
}

// Scenes paint their pictures on worker threads at once: the same picture comes out the same.
TEST(WorkshopPictures, PaintingInParallelGivesTheSamePictures) {
  // Captures nothing and fills a vector of its own, so several threads can call it at once. The
  // shape % 2 argument makes odd shapes magic and even ones plain, which covers both kinds.
  auto paintAll = [] {
    std::vector<Image> out;
    for (int shape = 1; shape <= progress::kShapeCount; ++shape) out.push_back(art::CandyShape(120, 120, shape, shape % 2));
    out.push_back(art::StickPicture(20, 160, 7));
    out.push_back(art::FlavorCream(60, 60, 4));
    out.push_back(art::FlavorText(60, 60, 8));
    return out;
  };
  const std::vector<Image> alone = paintAll();
  // Sized before any thread starts, so the references handed to the threads stay valid; each
  // thread writes only its own element and needs no lock.
  std::vector<std::vector<Image>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r, &paintAll] { r = paintAll(); });
  // All threads must finish before results is read, and destroying a thread that was not joined
  // would end the program.
  for (auto& t : threads) t.join();
  for (const auto& r : results)
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(r[i].pixels, alone[i].pixels) << i;
}

// Not a check: with SUGARSPIN_DUMP_ART=<folder> set, saves every picture at its design size
// (scale 1) for looking at.
TEST(WorkshopPictures, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART to a folder to save the pictures";
  const std::filesystem::path out(dir);
  std::filesystem::create_directories(out);
  // Text that is not a number gives a scale of 0, which px then turns into one-pixel pictures.
  const float scale = std::getenv("SUGARSPIN_DUMP_SCALE") ? std::atof(std::getenv("SUGARSPIN_DUMP_SCALE")) : 1.0f;
  // Rounds to the nearest pixel and never goes below 1: at scale 0.25, 70 units are 17.5 and
  // become 18.
  auto px = [&](int units) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
  // A fatal assertion inside a lambda leaves only the lambda, so after one failed save the test
  // still tries the other pictures.
  auto save = [&](const std::string& name, const Image& img) {
    ASSERT_TRUE(engine::SavePng(img, out / (name + ".png"))) << name;
  };
  for (int shape = 1; shape <= progress::kShapeCount; ++shape) {
    save("candy-" + std::to_string(shape), art::CandyShape(px(600), px(600), shape, false));
    save("candy-" + std::to_string(shape) + "-magic", art::CandyShape(px(600), px(600), shape, true));
  }
  save("plate", art::ShapePlate(px(300)));
  for (int s = 1; s <= progress::kStickCount; ++s) save("stick-" + std::to_string(s), art::StickPicture(px(64), px(560), s));
  save("lock", art::LockMark(px(120)));
  save("jar-back", art::JarBack(px(240), px(320)));
  save("jar-front", art::JarFront(px(240), px(320)));
  for (int f = 1; f <= progress::kFlavorCount; ++f) {
    const std::string n = std::to_string(f);
    save("lid-" + n, art::JarLid(px(200), px(70), f));
    save("cream-" + n, art::FlavorCream(px(200), px(200), f));
    save("label-" + n, art::FlavorLabel(px(200), px(90), f));
    save("fruit-" + n, art::FlavorText(px(110), px(110), f));
  }
  save("shelf", art::ShelfBoard(px(1040), px(60)));
  save("sparkle", art::Sparkle(px(64)));
  save("vignette", art::Vignette(px(1080), px(1920)));
}

}  // namespace
