#include "game/art/machine_pictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/pictures.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Image;

const uint8_t* Px(const Image& img, int x, int y) {
  return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
}
uint8_t Alpha(const Image& img, int x, int y) { return Px(img, x, y)[3]; }
/// Alpha at a point given in fractions of the picture.
uint8_t AlphaAt(const Image& img, float fx, float fy) {
  return Alpha(img, std::min(static_cast<int>(fx * img.width), img.width - 1),
               std::min(static_cast<int>(fy * img.height), img.height - 1));
}

struct Case {
  std::string name;
  std::function<Image()> make;
  int w, h;
  bool opaque;         ///< the backdrop: solid everywhere
  float fx, fy;        ///< a point on the thing, in fractions of the picture
  int minAlpha = 250;  ///< how solid it is there
};

// Sizes from small phones to tablets, odd ones too: layouts scale and must stay inside.
std::vector<Case> Cases() {
  std::vector<Case> list = {
      {"Backdrop", [] { return art::WorkshopBackdrop(540, 960); }, 540, 960, true, 0.5f, 0.5f},
      {"BackdropTall", [] { return art::WorkshopBackdrop(540, 1260); }, 540, 1260, true, 0.5f, 0.5f},
      {"BackdropOdd", [] { return art::WorkshopBackdrop(61, 117); }, 61, 117, true, 0.5f, 0.5f},
      {"MachineBody", [] { return art::MachineBody(760, 420); }, 760, 420, false, 0.5f, 0.55f},
      {"MachineBodySmall", [] { return art::MachineBody(381, 211); }, 381, 211, false, 0.5f, 0.55f},
      {"BowlBack", [] { return art::BowlBack(820, 300); }, 820, 300, false, 0.5f, 0.5f},
      {"BowlBackSmall", [] { return art::BowlBack(411, 149); }, 411, 149, false, 0.5f, 0.5f},
      {"BowlFront", [] { return art::BowlFront(820, 200); }, 820, 200, false, 0.5f, 0.75f},
      {"BowlFrontSmall", [] { return art::BowlFront(409, 101); }, 409, 101, false, 0.5f, 0.75f},
      {"CottonHalfTint", [] { return art::CottonHalfTint(700, 220); }, 700, 220, false, 0.5f, 0.6f, 180},
      {"SugarPile", [] { return art::SugarPile(200, 140); }, 200, 140, false, 0.5f, 0.5f},
      {"SugarPileOdd", [] { return art::SugarPile(101, 69); }, 101, 69, false, 0.5f, 0.5f},
      {"StartButton", [] { return art::StartButton(220); }, 220, 220, false, 0.5f, 0.47f},
      {"StartButtonSmall", [] { return art::StartButton(97); }, 97, 97, false, 0.5f, 0.47f},
      {"PointingHand", [] { return art::PointingHand(220); }, 220, 220, false, 0.6f, 0.6f},
      {"CottonStrand", [] { return art::CottonStrand(260); }, 260, 260, false, 0.5f, 0.5f, 120},
      {"CelebrationStar", [] { return art::CelebrationStar(80); }, 80, 80, false, 0.5f, 0.53f},
      {"CelebrationStarTiny", [] { return art::CelebrationStar(17); }, 17, 17, false, 0.5f, 0.53f},
  };
  for (int i = -1; i <= 7; ++i)
    for (bool magic : {false, true})
      list.push_back({"CottonPuff" + std::to_string(i) + (magic ? "Magic" : ""),
                      [=] { return art::CottonPuff(i == 3 ? 131 : 260, i, magic); }, i == 3 ? 131 : 260,
                      i == 3 ? 131 : 260, false, -1, -1});
  return list;
}

TEST(MachinePictures, SizeCornersAndBody) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Image img = c.make();
    ASSERT_EQ(img.width, c.w);
    ASSERT_EQ(img.height, c.h);
    ASSERT_EQ(img.pixels.size(), static_cast<size_t>(c.w) * c.h * 4);
    if (c.opaque) {
      int seeThrough = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) seeThrough += Alpha(img, x, y) != 255;
      EXPECT_EQ(seeThrough, 0);
      continue;
    }
    EXPECT_EQ(Alpha(img, 0, 0), 0);
    EXPECT_EQ(Alpha(img, c.w - 1, 0), 0);
    EXPECT_EQ(Alpha(img, 0, c.h - 1), 0);
    EXPECT_EQ(Alpha(img, c.w - 1, c.h - 1), 0);
    if (c.fx >= 0) {
      EXPECT_GE(AlphaAt(img, c.fx, c.fy), c.minAlpha);
    } else {  // a wisp: a good part of it is solid cotton
      int solid = 0;
      for (size_t i = 3; i < img.pixels.size(); i += 4) solid += img.pixels[i] == 255;
      EXPECT_GT(solid, c.w * c.h / 12);
    }
  }
}

TEST(MachinePictures, EmptySizeGivesAnEmptyImage) {
  EXPECT_TRUE(art::WorkshopBackdrop(0, 10).Empty());
  EXPECT_TRUE(art::BowlFront(820, 0).Empty());
  EXPECT_TRUE(art::CottonPuff(0, 2, true).Empty());
  EXPECT_TRUE(art::PointingHand(-5).Empty());
}

// The seven wisps must look different in the bowl: their outlines differ pairwise, and an index
// out of range still gives one of them.
TEST(MachinePictures, TheSevenPuffsDiffer) {
  const int n = 160;
  std::vector<Image> puffs;
  for (int i = 0; i < 7; ++i) puffs.push_back(art::CottonPuff(n, i, false));
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b) {
      int differ = 0;
      for (int p = 0; p < n * n; ++p)
        differ += (puffs[a].pixels[p * 4 + 3] > 128) != (puffs[b].pixels[p * 4 + 3] > 128);
      EXPECT_GT(differ, n * n / 25) << a << " vs " << b;
    }
  EXPECT_EQ(art::CottonPuff(n, 7, false).pixels, puffs[0].pixels);
  EXPECT_EQ(art::CottonPuff(n, -1, false).pixels, puffs[6].pixels);
}

/// How colourful the solid part of a picture is: the mean of max - min channel, and the lowest
/// mean channel (how light it is).
struct Tone {
  double spread = 0, light = 255;
};
Tone ToneOf(const Image& img) {
  double spread = 0, sum[3] = {0, 0, 0};
  int n = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    if (img.pixels[i + 3] < 200) continue;
    const uint8_t r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
    spread += std::max({r, g, b}) - std::min({r, g, b});
    sum[0] += r;
    sum[1] += g;
    sum[2] += b;
    ++n;
  }
  if (n == 0) return {};
  return {spread / n, std::min({sum[0], sum[1], sum[2]}) / n};
}

// Plain cotton is tinted by multiplying the flavour in, so it must be near-white; the magic
// cotton is shown as painted, so it carries its own colours. The other tinted pictures too.
TEST(MachinePictures, TintedPicturesAreNearWhiteAndMagicCottonIsColourful) {
  for (int i = 0; i < 7; ++i) {
    const Tone plain = ToneOf(art::CottonPuff(200, i, false));
    EXPECT_LT(plain.spread, 22) << "puff " << i;
    EXPECT_GT(plain.light, 215) << "puff " << i;
    const Tone magic = ToneOf(art::CottonPuff(200, i, true));
    EXPECT_GT(magic.spread, 40) << "magic puff " << i;
  }
  for (const auto& [name, img] : {std::pair{"haze", art::CottonHalfTint(350, 110)},
                                   std::pair{"star", art::CelebrationStar(80)},
                                   std::pair{"strand", art::CottonStrand(200)}}) {
    const Tone t = ToneOf(img);
    EXPECT_LT(t.spread, 22) << name;
    EXPECT_GT(t.light, 215) << name;
  }
  // The sugar heap on the spinner head: the middle of the heap is near-white crystals.
  const Image sugar = art::SugarPile(200, 140);
  const uint8_t* p = Px(sugar, 100, 60);
  EXPECT_GT(std::min({p[0], p[1], p[2]}), 190);
}

// The scene stacks the halves with the front 95 units lower: where both show the bowl's outside
// wall they must agree, or a seam shows; and the front leaves the opening clear.
TEST(MachinePictures, BowlHalvesMeetWithoutASeam) {
  const Image back = art::BowlBack(820, 300), front = art::BowlFront(820, 200);
  const int offset = 145;  // the front's top row on the back: 150 + 95 - 100
  int compared = 0, differ = 0;
  for (int y = 280; y < 300; ++y)
    for (int x = 330; x < 490; ++x) {
      const uint8_t* b = Px(back, x, y);
      const uint8_t* f = Px(front, x, y - offset);
      if (b[3] != 255 || f[3] != 255) continue;
      ++compared;
      for (int k = 0; k < 3; ++k) differ += std::abs(b[k] - f[k]) > 2;
    }
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(differ, 0);
  // The opening: dark inside wall on the back, nothing on the front there.
  EXPECT_EQ(Alpha(front, 410, 200 - offset), 0);
  EXPECT_EQ(Alpha(back, 410, 200), 255);
  EXPECT_LT(Px(back, 410, 120)[1], 200);  // darker than the cotton laid on it
}

// The start button is laid on the cabinet's front: the area under it is plain panel.
TEST(MachinePictures, MachineBodyLeavesThePanelPlainForTheButton) {
  const Image body = art::MachineBody(760, 420);
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int y = 231 - 85; y <= 231 + 85; y += 3)
    for (int x = 380 - 85; x <= 380 + 85; x += 3) {
      if ((x - 380) * (x - 380) + (y - 231) * (y - 231) > 85 * 85) continue;
      const uint8_t* p = Px(body, x, y);
      ASSERT_EQ(p[3], 255) << x << "," << y;
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min<int>(lo[k], p[k]);
        hi[k] = std::max<int>(hi[k], p[k]);
      }
    }
  for (int k = 0; k < 3; ++k) EXPECT_LT(hi[k] - lo[k], 40) << "channel " << k;
}

// The scene puts the picture's (0.22, 0.10) on what the hand points at: the finger ends there.
TEST(MachinePictures, HandPointsFromItsFingertip) {
  for (int size : {220, 111}) {
    const Image hand = art::PointingHand(size);
    const float s = static_cast<float>(size);
    // Along the finger (down and to the right of the tip) it is solid, beyond the tip clear.
    const float ax = -0.56f, ay = -0.83f, step = 0.05f * s;
    auto at = [&](float k) {
      return Alpha(hand, static_cast<int>(0.22f * s + ax * k * step), static_cast<int>(0.10f * s + ay * k * step));
    };
    EXPECT_EQ(at(-1), 255) << size;
    EXPECT_EQ(at(1), 0) << size;
    EXPECT_EQ(Alpha(hand, 0, size / 2), 0) << size;  // nothing left of the finger
  }
}

// The new icons: each names a file that is there, draws white on the button, and when its file
// is missing the painted stand-in is the same picture.
TEST(MachinePictures, NextAndReplayIcons) {
  const engine::Color mint{0.45f, 0.82f, 0.6f, 1};
  const int size = 160;
  auto white = [](const Image& img) {
    std::vector<bool> m(img.pixels.size() / 4);
    for (size_t i = 0; i < m.size(); ++i)
      m[i] = img.pixels[i * 4] > 240 && img.pixels[i * 4 + 1] > 240 && img.pixels[i * 4 + 2] > 240 &&
             img.pixels[i * 4 + 3] == 255;
    return m;
  };
  auto count = [](const std::vector<bool>& m) { return static_cast<int>(std::count(m.begin(), m.end(), true)); };
  const int plain = count(white(art::RoundButton(size, mint, -1)));
  std::vector<std::vector<bool>> drawn;
  for (int icon : {art::kIconNext, art::kIconReplay}) {
    SCOPED_TRACE(icon);
    const char* file = art::IconFile(icon);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(fs::is_regular_file(engine::AssetDir() / file)) << file;
    drawn.push_back(white(art::RoundButton(size, mint, icon)));
    EXPECT_GT(count(drawn.back()) - plain, size * size / 40);
  }
  EXPECT_NE(drawn[0], drawn[1]);

  const fs::path saved = engine::AssetDir();
  const fs::path empty = fs::temp_directory_path() / ("sugarspin-no-icons-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  engine::SetAssetDir(empty);
  std::vector<std::vector<bool>> painted;
  for (int icon : {art::kIconNext, art::kIconReplay}) painted.push_back(white(art::RoundButton(size, mint, icon)));
  engine::SetAssetDir(saved);
  fs::remove_all(empty);
  for (size_t i = 0; i < 2; ++i) {
    int both = 0, either = 0;
    for (size_t p = 0; p < painted[i].size(); ++p) {
      both += painted[i][p] && drawn[i][p];
      either += painted[i][p] || drawn[i][p];
    }
    EXPECT_GT(both, either * 0.7) << "icon " << i << ": the stand-in differs from the file";
  }
}

// ---------------------------------------------------------------------------------------------
// Not a check: with SUGARSPIN_DUMP_ART=<folder> this writes every picture and a rough mock of
// the machine as PNG files, to look at.

void Lay(art::Canvas& c, const Image& img, float cx, float cy) {
  art::DrawImage(c, img, static_cast<int>(cx - img.width * 0.5f), static_cast<int>(cy - img.height * 0.5f));
}

Image Tinted(Image img, engine::Color t) {
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    img.pixels[i] = static_cast<uint8_t>(img.pixels[i] * t.r);
    img.pixels[i + 1] = static_cast<uint8_t>(img.pixels[i + 1] * t.g);
    img.pixels[i + 2] = static_cast<uint8_t>(img.pixels[i + 2] * t.b);
  }
  return img;
}

TEST(MachinePictures, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART=<folder> to write the pictures";
  const fs::path out(dir);
  fs::create_directories(out);
  auto save = [&](const std::string& name, const Image& img) { engine::SavePng(img, out / (name + ".png")); };
  save("backdrop", art::WorkshopBackdrop(540, 960));
  save("backdrop-tall", art::WorkshopBackdrop(540, 1260));
  save("body", art::MachineBody(760, 420));
  save("bowl-back", art::BowlBack(820, 300));
  save("bowl-front", art::BowlFront(820, 200));
  for (int i = 0; i < 7; ++i) {
    save("puff" + std::to_string(i), art::CottonPuff(260, i, false));
    save("puff" + std::to_string(i) + "-magic", art::CottonPuff(260, i, true));
  }
  save("haze", art::CottonHalfTint(700, 220));
  save("sugar", art::SugarPile(200, 140));
  save("start", art::StartButton(220));
  save("hand", art::PointingHand(220));
  save("strand", art::CottonStrand(260));
  save("star", art::CelebrationStar(80));
  const engine::Color sky{0.55f, 0.8f, 0.95f, 1};
  save("button-next", art::RoundButton(200, sky, art::kIconNext));
  save("button-replay", art::RoundButton(200, sky, art::kIconReplay));

  // The machine in the workshop at 1080 x 1920 units, pink flavour half spun.
  art::Canvas scene(1080, 1920);
  const Image wall = art::WorkshopBackdrop(540, 960);
  art::Canvas wallCanvas(540, 960);
  art::DrawImage(wallCanvas, wall, 0, 0);
  art::DrawScaled(scene, wallCanvas);
  const engine::Color pink{1.0f, 0.72f, 0.86f, 1};
  const float bowlY = 1010;
  Lay(scene, art::MachineBody(760, 420), 540, bowlY + 355);
  Lay(scene, art::BowlBack(820, 300), 540, bowlY);
  Lay(scene, art::SugarPile(200, 140), 540, bowlY + 10);
  Lay(scene, Tinted(art::CottonHalfTint(700, 220), pink), 540, bowlY + 20);
  Lay(scene, Tinted(art::CottonPuff(260, 0, false), pink), 400, bowlY - 20);
  Lay(scene, Tinted(art::CottonPuff(260, 3, false), pink), 690, bowlY - 10);
  Lay(scene, art::CottonPuff(260, 4, true), 560, bowlY - 60);
  Lay(scene, art::BowlFront(820, 200), 540, bowlY + 95);
  Lay(scene, art::StartButton(220), 540, bowlY + 355 - 210 + 231);
  Lay(scene, art::CottonStrand(260), 250, 700);
  Lay(scene, art::PointingHand(220), 540 + 110 - 48, bowlY + 376 + 110 - 22);
  for (int i = 0; i < 5; ++i) Lay(scene, Tinted(art::CelebrationStar(80), {0.6f + 0.08f * i, 0.9f - 0.1f * i, 0.8f, 1}), 200 + 170 * i, 560 + 40 * (i % 2));
  save("mock", scene.ToImage());
}

}  // namespace
