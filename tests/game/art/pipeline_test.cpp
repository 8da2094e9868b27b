// Where pictures come from: an artist's file over the painter, the disk cache of painted
// pictures, and the SVG icons of the round buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/assets.hpp"
#include "game/art/pictures.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::Assets::MakePicture;
using engine::Assets::PictureRequest;
using engine::Assets::PictureSource;

const uint8_t* Px(const Image& img, int x, int y) { return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4]; }

bool IsColor(const uint8_t* p, uint32_t rgb, int tolerance = 3) {
  const int want[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - want[c]) > tolerance) return false;
  return p[3] == 255;
}

/// Every channel different and alpha running through 0, partial and full: a round trip that
/// loses, premultiplies or shifts anything shows.
Image Pattern(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7 + y);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>((x + y) * 3);
      p[3] = static_cast<uint8_t>(x % 3 == 0 ? 0 : x % 3 == 1 ? (y * 11) : 255);
    }
  return img;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesBelow(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  return files;
}

/// The game's asset sources, next to the tests' sources.
fs::path SourceAssets() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets"; }

/// An asset folder and a cache folder of its own for each test; the engine's settings come back
/// after it.
class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() /
             ("sugarspin-pipeline-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "assets" / "pictures");
    m_savedAssets = engine::AssetDir();
    engine::SetAssetDir(m_root / "assets");
    engine::Assets::SetCacheDir(Cache());
    engine::Assets::Clear();  // forgets which problems were logged already
  }
  void TearDown() override {
    engine::Assets::SetCacheDir({});
    engine::SetAssetDir(m_savedAssets);
    engine::Assets::Clear();
    fs::remove_all(m_root);
  }

  fs::path Cache() const { return m_root / "cache"; }
  fs::path Art(const std::string& file) const { return m_root / "assets" / "pictures" / file; }

  /// A picture whose painter counts its calls.
  PictureRequest Counting(const std::string& key, int w, int h, const std::string& version = "v1") {
    return {key, w, h, version, [this, w, h] {
              ++m_paints;
              return Pattern(w, h);
            }};
  }

  fs::path m_root, m_savedAssets;
  std::atomic<int> m_paints{0};
};

TEST_F(Pipeline, AnOverrideFileWinsOverThePainter) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;  // "" = a 30 x 15 PNG of #3366CC
    int w, h;
    uint32_t color;
    bool cornerClear;  // fitted into a box of other proportions: transparent beside the picture
  };
  Image wide;
  wide.width = 30;
  wide.height = 15;
  wide.pixels.resize(30 * 15 * 4);
  for (size_t i = 0; i < wide.pixels.size(); i += 4) {
    wide.pixels[i] = 0x33, wide.pixels[i + 1] = 0x66, wide.pixels[i + 2] = 0xCC, wide.pixels[i + 3] = 255;
  }
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 60 30">)"
      R"(<rect x="0" y="0" width="60" height="30" fill="#33CC66"/></svg>)";
  const Case cases[] = {
      {"png scaled up", "probe.png", "", 180, 90, 0x3366CC, false},
      {"png fitted into a square", "probe.png", "", 128, 128, 0x3366CC, true},
      {"svg rasterized at the size", "probe.svg", svg, 160, 80, 0x33CC66, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Art(""));
    fs::create_directories(Art(""));
    fs::remove_all(Cache());
    if (c.bytes.empty())
      ASSERT_TRUE(engine::SavePng(wide, Art(c.file)));
    else
      WriteFile(Art(c.file), c.bytes);
    m_paints = 0;
    PictureSource source{};
    const Image first = MakePicture(Counting("probe", c.w, c.h), &source);
    ASSERT_EQ(first.width, c.w);
    ASSERT_EQ(first.height, c.h);
    EXPECT_EQ(source, PictureSource::Override);
    EXPECT_TRUE(IsColor(Px(first, c.w / 2, c.h / 2), c.color));
    EXPECT_EQ(Px(first, 0, 0)[3], c.cornerClear ? 0 : 255);
    // Served again from the disk cache, still as the artist's picture.
    const Image second = MakePicture(Counting("probe", c.w, c.h), &source);
    EXPECT_EQ(source, PictureSource::Override);
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(m_paints, 0);
    EXPECT_EQ(FilesBelow(Cache()).size(), 1u);
  }

  // Shrinking averages in premultiplied colour: where clear meets colour the edge fades out in
  // that colour, without a dark fringe from the clear pixels' black.
  fs::remove_all(Art(""));
  fs::create_directories(Art(""));
  Image half;
  half.width = 301;  // odd, so the edge falls inside an output pixel
  half.height = 150;
  half.pixels.assign(static_cast<size_t>(301) * 150 * 4, 0);
  for (int y = 0; y < 150; ++y)
    for (int x = 150; x < 301; ++x) {
      uint8_t* p = &half.pixels[(static_cast<size_t>(y) * 301 + x) * 4];
      p[0] = 0xFF, p[1] = 0x33, p[2] = 0x66, p[3] = 255;
    }
  ASSERT_TRUE(engine::SavePng(half, Art("half.png")));
  const Image shrunk = MakePicture(Counting("half", 100, 50));
  ASSERT_EQ(shrunk.width, 100);
  int partial = 0, fringe = 0;
  for (size_t i = 0; i < shrunk.pixels.size(); i += 4) {
    const uint8_t* p = &shrunk.pixels[i];
    if (p[3] == 0) continue;
    partial += p[3] < 255;
    fringe += std::abs(p[0] - 0xFF) > 3 || std::abs(p[1] - 0x33) > 3 || std::abs(p[2] - 0x66) > 3;
  }
  EXPECT_GT(partial, 0);
  EXPECT_EQ(fringe, 0);

  // A broken file shows as the placeholder (and says so) instead of quietly becoming the painting.
  fs::remove_all(Art(""));
  fs::create_directories(Art(""));
  WriteFile(Art("broken.png"), "not a picture");
  engine::LogCapture log;
  const Image broken = MakePicture(Counting("broken", 64, 64));
  EXPECT_TRUE(IsColor(Px(broken, 0, 0), 0xFF00DC));
  EXPECT_TRUE(log.Contains("broken.png could not be loaded"));
  EXPECT_EQ(m_paints, 0);
}

TEST_F(Pipeline, CacheRoundTripGivesTheSamePixels) {
  const PictureRequest v1 = Counting("probe", 200, 150, "v1");
  PictureSource source{};
  const Image painted = MakePicture(v1, &source);
  EXPECT_EQ(source, PictureSource::Painted);
  const fs::path file = engine::Assets::CacheFileFor(v1);
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(file.parent_path(), Cache());

  const Image cached = MakePicture(v1, &source);
  EXPECT_EQ(source, PictureSource::Cache);
  EXPECT_EQ(m_paints, 1);
  EXPECT_EQ(cached.width, 200);
  EXPECT_EQ(cached.height, 150);
  EXPECT_EQ(cached.pixels, painted.pixels);

  // New painters: painted again, and the old version's file goes.
  const PictureRequest v2 = Counting("probe", 200, 150, "v2");
  MakePicture(v2, &source);
  EXPECT_EQ(source, PictureSource::Painted);
  EXPECT_EQ(m_paints, 2);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_regular_file(engine::Assets::CacheFileFor(v2)));
  // Other sizes are other files; pictures too small to pay for a file are always painted.
  const int small = 40;
  static_assert(small * small < engine::Assets::kMinCachedPixels);
  MakePicture(Counting("probe", 300, 100, "v2"));
  MakePicture(Counting("tiny", small, small, "v2"));
  MakePicture(Counting("tiny", small, small, "v2"), &source);
  EXPECT_EQ(source, PictureSource::Painted);
  EXPECT_EQ(m_paints, 5);
  EXPECT_EQ(FilesBelow(Cache()).size(), 2u);
}

TEST_F(Pipeline, DamagedCacheFileIsPaintedAgain) {
  const PictureRequest r = Counting("probe", 120, 100);
  const Image good = MakePicture(r);
  const fs::path file = engine::Assets::CacheFileFor(r);
  const std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 1000u);
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x10);
  Image other = Pattern(10, 10);

  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: a sound PNG of the wrong size
  };
  const Case cases[] = {
      {"cut short", bytes.substr(0, bytes.size() / 3)},
      {"empty", std::string()},
      {"not a PNG", std::string(4096, 'x')},
      {"one bit flipped in the pixels", flipped},
      {"a picture of another size", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes)
      WriteFile(file, *c.bytes);
    else
      ASSERT_TRUE(engine::SavePng(other, file));
    engine::Assets::Clear();
    engine::LogCapture log;
    const int before = m_paints;
    PictureSource source{};
    const Image again = MakePicture(r, &source);
    EXPECT_EQ(source, PictureSource::Painted);
    EXPECT_EQ(m_paints, before + 1);
    EXPECT_EQ(again.pixels, good.pixels);
    EXPECT_TRUE(log.Contains("is damaged"));
    // The repainted picture replaced the damaged file.
    MakePicture(r, &source);
    EXPECT_EQ(source, PictureSource::Cache);
  }
}

TEST_F(Pipeline, CacheOffWritesNothing) {
  // Wherever the default cache would be, it stays untouched.
  const fs::path home = m_root / "home";
  fs::create_directories(home);
  struct Env {
    const char* name;
    std::optional<std::string> old;
  };
  Env env[] = {{"HOME", {}}, {"XDG_CACHE_HOME", {}}};
  for (Env& e : env) {
    if (const char* v = std::getenv(e.name)) e.old = v;
    setenv(e.name, home.c_str(), 1);
  }

  struct Case {
    const char* name;
    fs::path dir;
    std::string version;
  };
  const Case cases[] = {{"cache off", {}, "v1"}, {"no version", Cache(), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Assets::SetCacheDir(c.dir);
    m_paints = 0;
    PictureSource source{};
    MakePicture(Counting("probe", 200, 200, c.version), &source);
    MakePicture(Counting("probe", 200, 200, c.version), &source);
    EXPECT_EQ(source, PictureSource::Painted);
    EXPECT_EQ(m_paints, 2);
    EXPECT_TRUE(engine::Assets::CacheFileFor(Counting("probe", 200, 200, c.version)).empty());
  }
  EXPECT_TRUE(FilesBelow(home).empty());
  EXPECT_TRUE(FilesBelow(Cache()).empty());

  for (Env& e : env) {
    if (e.old)
      setenv(e.name, e.old->c_str(), 1);
    else
      unsetenv(e.name);
  }
}

TEST_F(Pipeline, SvgIconsRasterizeAtTheRequestedSize) {
  // Where each icon must be white and where it must be clear, in fractions of its box.
  struct Case {
    int icon;
    float solidX, solidY, clearX, clearY;
  };
  const Case cases[] = {
      {art::kIconPlay, 0.5f, 0.5f, 0.12f, 0.5f},       // left of the triangle
      {art::kIconSound, 0.2f, 0.5f, 0.56f, 0.5f},      // between the speaker and its first wave
      {art::kIconSoundOff, 0.77f, 0.5f, 0.77f, 0.25f}, // the cross's middle, above it
      {art::kIconHome, 0.3f, 0.6f, 0.5f, 0.85f},       // the wall, the door
      {art::kIconBack, 0.5f, 0.5f, 0.7f, 0.3f},        // the shaft, above it
      {art::kIconOk, 0.41f, 0.7f, 0.2f, 0.2f},         // the tick's corner, its empty top left
      {art::kIconClose, 0.5f, 0.5f, 0.5f, 0.2f},       // the crossing, between two arms
      {art::kIconNext, 0.5f, 0.5f, 0.3f, 0.2f},        // the shaft, above it left of the head
      {art::kIconReplay, 0.5f, 0.82f, 0.5f, 0.54f},    // the ring's bottom, its empty middle
  };
  for (const Case& c : cases) {
    for (int size : {37, 128}) {
      SCOPED_TRACE(std::string(art::IconFile(c.icon)) + " at " + std::to_string(size));
      std::string error;
      const Image img = engine::LoadImageFile(SourceAssets() / art::IconFile(c.icon), size, size, &error);
      ASSERT_EQ(img.width, size) << error;
      ASSERT_EQ(img.height, size);
      auto at = [&](float fx, float fy) { return Px(img, static_cast<int>(fx * size), static_cast<int>(fy * size)); };
      EXPECT_TRUE(IsColor(at(c.solidX, c.solidY), 0xFFFFFF));
      EXPECT_EQ(at(c.clearX, c.clearY)[3], 0);
      EXPECT_EQ(Px(img, 0, size - 1)[3], 0);
      EXPECT_EQ(Px(img, size - 1, size - 1)[3], 0);
    }
  }
}

TEST_F(Pipeline, RoundButtonsLayTheSvgIconOnTheirBody) {
  const engine::Color mint{0.45f, 0.82f, 0.55f, 1};
  const int size = 200;
  auto iconWhite = [&](const Image& img) {  // the play triangle's middle
    return IsColor(Px(img, size / 2, static_cast<int>(size * 0.48f)), 0xFFFFFF, 8);
  };

  engine::SetAssetDir(SourceAssets());
  {
    engine::LogCapture log;
    const Image button = art::RoundButton(size, mint, art::kIconPlay);
    EXPECT_TRUE(iconWhite(button));
    EXPECT_FALSE(log.Contains("could not be loaded"));
  }

  // Without the icon files the button still shows its icon, painted, and keeps it out of the
  // disk cache so the real one appears once the files are back.
  engine::SetAssetDir(m_root / "assets");
  const PictureRequest r{"button-play", size, size, "v1", [&] { return art::RoundButton(size, mint, art::kIconPlay); }};
  const Image standIn = MakePicture(r);
  EXPECT_TRUE(iconWhite(standIn));
  EXPECT_TRUE(FilesBelow(Cache()).empty());
}

}  // namespace
