/*
 * Checks two implementations of the Renderer interface, along with picture loading and glyph
 * replacement, by comparing sizes, counters and single pixels. Tests draw through DrawRect, fetch
 * the result with ReadPixels, pick a pixel with PixelAt and compare it with Near; Bytes brings
 * float colours to the same 0..255 scale. The null renderer is tested for its bookkeeping alone,
 * the SDL one by the pixels it really produces offscreen. The SDL tests share one static renderer,
 * so their SetUp starts a fresh frame for each, or skips the test where the renderer could not be
 * created. The picture file tests each work in a temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/log.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

// --- helpers -------------------------------------------------------------------------------

struct Rgba {
  // Ints rather than bytes: a uint8_t would be streamed as a character in the failure messages.
  int r, g, b, a;
};

// Expects tightly packed RGBA rows, four bytes a pixel, top row first: in an image 5 wide, pixel
// (2, 1) starts at byte (1 * 5 + 2) * 4 = 28. The coordinates are not checked, so the caller must
// keep them inside the image.
Rgba PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 2) {
  // Each channel is compared on its own, so with the default tolerance 126 passes for 128 and 125
  // does not, however well the other three match.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  // The result carries both colours, so a failing EXPECT_TRUE prints them; it also converts to
  // bool, which the outline test uses for counting.
  return ::testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a << ") want ("
         << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

// Rounds to the nearest byte, halves away from zero: 0.5 gives 127.5 and so 128. Nothing is
// clamped, so channels must lie in 0..1.
Rgba Bytes(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

/// Two triangles covering x0..x1, y0..y1 in output pixels, the whole texture mapped on them.
void DrawRect(Renderer& r, const Texture* texture, float x0, float y0, float x1, float y1,
              Color color, BlendMode blend) {
  // Corners run clockwise from the top left, each with position, colour and texture coordinate.
  // All four share one colour, so the rectangle is flat when no texture is given.
  const Vertex v[] = {{{x0, y0}, color, {0, 0}},
                      {{x1, y0}, color, {1, 0}},
                      {{x1, y1}, color, {1, 1}},
                      {{x0, y1}, color, {0, 1}}};
  // Both triangles share the diagonal from corner 0 to corner 2. One DrawRect is therefore one
  // draw call and two triangles, which the counter checks below rely on.
  const int indices[] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(texture, v, indices, blend);
}

// Gives each test a folder of its own, named after the process and the test, so that test programs
// running side by side don't write into each other's files.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("sugarspin-render-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  // Runs after a failed ASSERT too, so the folder goes away however the test ended.
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path m_dir;
};

// --- null renderer -------------------------------------------------------------------------

TEST(NullRendererTest, KeepsSizesCountsDrawsAndOutlivesNothing) {
  // Declared outside the block so that both textures are still held when the renderer is destroyed
  // at its end.
  TexturePtr texture, target;
  {
    NullRenderer r(1080, 1920);
    EXPECT_EQ(r.OutputWidth(), 1080);
    EXPECT_EQ(r.OutputHeight(), 1920);

    // 3 * 2 pixels of four bytes make the 24.
    Image image{3, 2, std::vector<uint8_t>(24, 255)};
    texture = r.CreateTexture(image);
    target = r.CreateRenderTarget(40, 30);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_FALSE(texture->IsRenderTarget());
    EXPECT_TRUE(target->IsRenderTarget());
    EXPECT_TRUE(texture->IsValid());

    r.BeginFrame({0, 0, 0, 1});
    DrawRect(r, texture.get(), 0, 0, 10, 10, {}, BlendMode::Alpha);
    r.SetRenderTarget(target.get());
    DrawRect(r, nullptr, 0, 0, 10, 10, {}, BlendMode::Alpha);
    // ReadPixels reads whatever is the current target, so the size here is the layer's 40 x 30 and
    // not the screen's.
    const Image layer = r.ReadPixels();
    EXPECT_EQ(layer.width, 40);
    EXPECT_EQ(layer.height, 30);
    // The counters run on across a change of target: one rectangle on the screen and one in the
    // layer make 2 calls and 4 triangles.
    EXPECT_EQ(r.DrawCallsThisFrame(), 2);
    EXPECT_EQ(r.TrianglesThisFrame(), 4);

    r.BeginFrame({0, 0, 0, 1});  // back on the screen, count from zero
    EXPECT_EQ(r.DrawCallsThisFrame(), 0);
    const Image screen = r.ReadPixels();
    ASSERT_EQ(screen.width, 1080);
    ASSERT_EQ(screen.height, 1920);
    EXPECT_EQ(screen.pixels.size(), 1080u * 1920u * 4u);
    // Alpha is 0 although the frame was cleared with alpha 1: the null renderer hands out blank
    // pixels of the right size and draws nothing into them.
    EXPECT_EQ(PixelAt(screen, 500, 500).a, 0);
  }
  // The renderer is gone now. The texture objects live on and keep their size, but report
  // themselves invalid.
  EXPECT_FALSE(texture->IsValid());
  EXPECT_FALSE(target->IsValid());
  EXPECT_EQ(texture->Width(), 3);
}

TEST(NullRendererTest, TextSizeFollowsCharactersLinesAndOutline) {
  struct Case {
    const char* text;
    int pixelSize, wrapWidth, outline;
    float width, height;
  };
  const Case cases[] = {
      {"", 20, 0, 0, 0, 0},
      {"abcd", 20, 0, 0, 44, 24},           // 4 * 11, 1.2 * 20
      {"\xc3\xab\xc3\xab", 20, 0, 0, 22, 24},  // two code points, four bytes
      {"ab\ncdef", 20, 0, 0, 44, 48},       // widest line, two lines
      {"abcdefghij", 20, 50, 0, 44, 72},    // 4 characters fit in 50 px: 3 lines
      {"abcd", 20, 0, 3, 50, 30},           // outline on every side
  };
  NullRenderer r(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.pixelSize = c.pixelSize;
    style.wrapWidth = c.wrapWidth;
    style.outlinePixels = c.outline;
    const Vec2 size = r.MeasureText(c.text, style);
    EXPECT_FLOAT_EQ(size.x, c.width);
    EXPECT_FLOAT_EQ(size.y, c.height);
    // Rendering must give the size that measuring promised. The expected sizes are whole numbers,
    // so the casts lose nothing.
    const Image image = r.RenderText(c.text, style);
    EXPECT_EQ(image.width, static_cast<int>(c.width));
    EXPECT_EQ(image.height, static_cast<int>(c.height));
  }
}

// --- picture files -------------------------------------------------------------------------

using ImageIoTest = TempDir;

TEST_F(ImageIoTest, PngRoundTripKeepsEveryByte) {
  Image image{5, 3, {}};
  // Alpha varies as well, starting at 0: the first pixel is (0, 255, 1, 0). A writer or reader
  // that multiplied colour by alpha would lose its green, so this also shows that hidden colours
  // survive.
  for (int i = 0; i < 5 * 3; ++i) {
    image.pixels.insert(image.pixels.end(),
                        {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 9),
                         static_cast<uint8_t>(i * 5 + 1), static_cast<uint8_t>(i * 18)});
  }
  const auto file = m_dir / "round.png";
  ASSERT_TRUE(SavePng(image, file));
  // Filled beforehand, to see that a successful load clears the message instead of leaving the old
  // one.
  std::string error = "stale";
  // A requested size of 0 x 0 means the picture's own size.
  const Image back = LoadImageFile(file, 0, 0, &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(back.width, 5);
  ASSERT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(ImageIoTest, SvgIsRasterizedAtTheRequestedSize) {
  const auto file = m_dir / "candy.svg";
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before it is loaded.
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="20" height="10" fill="#3366cc"/>
  <circle cx="10" cy="5" r="3" fill="#ff80c0"/></svg>)";

  std::string error;
  const Image own = LoadImageFile(file, 0, 0, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(own.width, 20);
  EXPECT_EQ(own.height, 10);

  // Ten times the own size: the circle's centre lands on (100, 50) with radius 30, and (5, 5) is
  // well outside it on the blue rectangle.
  const Image big = LoadImageFile(file, 200, 100, &error);
  ASSERT_EQ(big.width, 200);
  ASSERT_EQ(big.height, 100);
  EXPECT_TRUE(Near(PixelAt(big, 100, 50), {0xff, 0x80, 0xc0, 255}));
  EXPECT_TRUE(Near(PixelAt(big, 5, 5), {0x33, 0x66, 0xcc, 255}));

  // Another shape of box: exactly that size, the picture centred in it, transparent around.
  const Image square = LoadImageFile(file, 100, 100, &error);
  ASSERT_EQ(square.width, 100);
  ASSERT_EQ(square.height, 100);
  // The 20 x 10 picture fits 100 x 100 at scale 5, as 100 x 50. That leaves 25 empty rows above
  // and below: row 5 is in the upper band, row 50 runs through the circle.
  EXPECT_EQ(PixelAt(square, 50, 5).a, 0);
  EXPECT_TRUE(Near(PixelAt(square, 50, 50), {0xff, 0x80, 0xc0, 255}));
}

TEST_F(ImageIoTest, BadFilesGiveAnEmptyImageAndAReason) {
  // One file exists but can't be decoded, the other in the loop was never written. Both must end
  // in an empty image and an error that names the file.
  std::ofstream(m_dir / "broken.png") << "not a picture at all";
  for (const char* name : {"missing.png", "broken.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    const Image image = LoadImageFile(m_dir / name, 0, 0, &error);
    EXPECT_TRUE(image.Empty());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  // The errors below are provoked on purpose, so they are kept out of the test output; the capture
  // still counts them.
  SetLogEcho(false);
  LogCapture log;
  EXPECT_FALSE(SavePng(Image{}, m_dir / "empty.png"));
  // The image is fine here but its folder does not exist: SavePng fails rather than creating it.
  EXPECT_FALSE(SavePng(Image{1, 1, {1, 2, 3, 4}}, m_dir / "no-such-folder" / "x.png"));
  EXPECT_EQ(log.Count("SavePng"), 2);
  SetLogEcho(true);
}

// --- missing glyphs ------------------------------------------------------------------------

TEST(ReplaceMissingGlyphsTest, KeepsWhatTheFontHasAndReplacesTheRest) {
  // These predicates play the font: the first has printable ASCII and U+1F36D, the second only a
  // to z and so not even the question mark.
  const auto asciiAndLollipop = [](char32_t c) { return (c >= 0x20 && c < 0x7F) || c == 0x1F36D; };
  const auto noQuestionMark = [](char32_t c) { return c >= 'a' && c <= 'z'; };
  struct Case {
    const char* text;
    bool hasQuestionMark;
    const char* want;
  };
  // A newline is kept although the predicate refuses it, while tab and carriage return vanish
  // without a mark. A missing character takes its variation selector or skin tone with it, so the
  // pair leaves one '?'. Some literals are split in two because a hex escape would otherwise
  // swallow a following letter such as b.
  const Case cases[] = {
      {"Spin it!", true, "Spin it!"},
      {"two\nlines", true, "two\nlines"},
      {"tab\there\r", true, "tabhere"},
      {"Zo\xc3\xab", true, "Zo?"},                          // e with diaeresis missing
      {"\xf0\x9f\x8d\xad!", true, "\xf0\x9f\x8d\xad!"},     // lollipop present: kept whole
      {"\xe2\x9d\xa4\xef\xb8\x8f", true, "?"},              // heart + variation selector
      {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", true, "?"},      // thumbs up + skin tone
      {"a\xe2\x80\x8d" "b", true, "ab"},                    // lone zero-width joiner
      {"x\xff" "y", true, "x?y"},                           // invalid byte
      {"x\xe4\xbd" "y", true, "x?y"},                       // cut-off sequence: one '?'
      {"x\xed\xa0\x80y", true, "x?y"},                      // encoded surrogate
      {"zo\xc3\xab", false, "zo"},                          // nothing to show it with: dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Two lambdas have two unrelated types, so one branch is made a std::function by hand to give
    // the conditional a common type.
    const std::function<bool(char32_t)> font =
        c.hasQuestionMark ? std::function<bool(char32_t)>(asciiAndLollipop) : noQuestionMark;
    EXPECT_EQ(ReplaceMissingGlyphs(c.text, font), c.want);
  }
}

// --- the SDL renderer, offscreen -----------------------------------------------------------

constexpr int kW = 64, kH = 48;
// Opaque and not black, so a pixel showing the background can be told from one that came back as
// zeros.
constexpr Color kDark{0.1f, 0.1f, 0.2f, 1};

class SdlOffscreenTest : public ::testing::Test {
 protected:
  // Ownership moves from the smart pointer to the static one, which TearDownTestSuite deletes. It
  // stays null when no offscreen renderer can be made.
  static void SetUpTestSuite() { s_renderer = SdlRenderer::CreateOffscreen(kW, kH).release(); }
  static void TearDownTestSuite() {
    delete s_renderer;
    s_renderer = nullptr;
  }
  void SetUp() override {
    // Skipping leaves SetUp and keeps the test body from running, so r() is not reached with a
    // null pointer.
    if (!s_renderer) GTEST_SKIP() << "SDL's offscreen video driver with EGL is not available here";
    r().BeginFrame(kDark);
  }
  static SdlRenderer& r() { return *s_renderer; }
  static SdlRenderer* s_renderer;
};
SdlRenderer* SdlOffscreenTest::s_renderer = nullptr;

TEST_F(SdlOffscreenTest, DrawsWhereAskedWithYDown) {
  EXPECT_EQ(r().OutputWidth(), kW);
  EXPECT_EQ(r().OutputHeight(), kH);
  DrawRect(r(), nullptr, 8, 4, 24, 12, {1, 0, 0, 1}, BlendMode::Alpha);
  // A rectangle without area still counts as a draw call.
  DrawRect(r(), nullptr, 0, 0, 0, 0, {1, 0, 0, 1}, BlendMode::Alpha);
  EXPECT_EQ(r().DrawCallsThisFrame(), 2);
  r().Present();
  const Image image = r().ReadPixels();  // offscreen: still readable after Present
  ASSERT_EQ(image.width, kW);
  ASSERT_EQ(image.height, kH);
  // The right and bottom edges are exclusive: 8..24 by 4..12 fills columns 8 to 23 and rows 4 to
  // 11. These are the first and last pixels covered.
  EXPECT_TRUE(Near(PixelAt(image, 8, 4), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(image, 23, 11), {255, 0, 0, 255}));
  // Four points lie one pixel outside each side. The fifth catches a flipped picture: with y up,
  // the rectangle would cover rows 36 to 43 and (16, 40) would be red.
  for (auto [x, y] : {std::pair{7, 4}, {24, 4}, {8, 3}, {8, 12}, {16, 40}}) {
    EXPECT_TRUE(Near(PixelAt(image, x, y), Bytes(kDark))) << x << "," << y;
  }
  r().BeginFrame(kDark);
  EXPECT_EQ(r().DrawCallsThisFrame(), 0);
}

TEST_F(SdlOffscreenTest, BlendModesMixAsDocumented) {
  const Color bg{0.2f, 0.4f, 0.6f, 1};
  const Color src{0.8f, 0.2f, 0.4f, 0.5f};
  struct Case {
    BlendMode blend;
    Color want;
  };
  // For red, with source 0.8 at alpha 0.5 over 0.2: Alpha gives 0.4 + 0.1 = 0.5, Premultiplied 0.8
  // + 0.1 = 0.9, Additive 0.4 + 0.2 = 0.6. None writes the source unchanged, its alpha of 0.5
  // included.
  const Case cases[] = {
      {BlendMode::Alpha, {0.5f, 0.3f, 0.5f, 1}},          // src*a + dst*(1-a)
      {BlendMode::Premultiplied, {0.9f, 0.4f, 0.7f, 1}},  // src + dst*(1-a)
      {BlendMode::Additive, {0.6f, 0.5f, 0.8f, 1}},       // src*a + dst
      {BlendMode::None, src},
  };
  // Solid draws and textured draws take different paths through SDL: check both.
  const TexturePtr white = r().CreateTexture(Image{1, 1, {255, 255, 255, 255}});
  // The casts give both list entries the same pointer type; without that the loop's list has no
  // type to deduce.
  for (const Texture* texture : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(white.get())}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.blend));
      SCOPED_TRACE(texture ? "textured" : "solid");
      // Clears to the background again, since the previous case's result would otherwise be what
      // this one blends with.
      r().BeginFrame(bg);
      DrawRect(r(), texture, 0, 0, kW, kH, src, c.blend);
      EXPECT_TRUE(Near(PixelAt(r().ReadPixels(), kW / 2, kH / 2), Bytes(c.want), 3));
    }
  }
}

TEST_F(SdlOffscreenTest, TexturePixelsArriveInOrder) {
  Image image{4, 3, {}};
  for (int i = 0; i < 12; ++i) {
    // Red climbs, green falls and blue alternates, so no two pixels are alike: the first is (0,
    // 200, 40), the last (220, 90, 255). Swapped channels, rows or columns would all show.
    image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(20 * i), static_cast<uint8_t>(200 - 10 * i),
                                             static_cast<uint8_t>(i % 2 ? 255 : 40), 255});
  }
  const TexturePtr texture = r().CreateTexture(image);
  ASSERT_TRUE(texture->IsValid());
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 3);
  // Four by three texels on four by three output pixels, with white vertices and no blending: each
  // texel should arrive as it is.
  DrawRect(r(), texture.get(), 10, 20, 14, 23, {1, 1, 1, 1}, BlendMode::None);
  const Image out = r().ReadPixels();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(Near(PixelAt(out, 10 + x, 20 + y), PixelAt(image, x, y), 1)) << x << "," << y;
    }
  }
}

TEST_F(SdlOffscreenTest, MagnifiedSpriteEdgesKeepTheirColour) {
  // Pink beside transparent black: filtering between them must fade the pink, not darken it.
  const TexturePtr texture = r().CreateTexture(Image{2, 1, {255, 128, 192, 255, 0, 0, 0, 0}});
  // Pink and white both have red at 255, so a correct fade between them keeps red high in every
  // column. If the black of the transparent texel leaked in, red would dip near the middle.
  r().BeginFrame({1, 1, 1, 1});
  DrawRect(r(), texture.get(), 0, 0, 20, 4, {1, 1, 1, 1}, BlendMode::Alpha);
  const Image out = r().ReadPixels();
  for (int x = 0; x < 20; ++x) EXPECT_GE(PixelAt(out, x, 2).r, 250) << x;
  // Just right of the middle, linear filtering leaves about 45% pink, so green is near 128 * 0.45
  // + 255 * 0.55 = 198. Plain white would mean that the soft edge was missing.
  EXPECT_LT(PixelAt(out, 10, 2).g, 230);  // the edge is drawn at all
}

TEST_F(SdlOffscreenTest, RenderTargetStartsTransparentAndComposesAsALayer) {
  const TexturePtr layer = r().CreateRenderTarget(16, 16);
  ASSERT_TRUE(layer->IsValid());
  EXPECT_TRUE(layer->IsRenderTarget());
  r().SetRenderTarget(layer.get());
  Image pixels = r().ReadPixels();
  ASSERT_EQ(pixels.width, 16);
  ASSERT_EQ(pixels.height, 16);
  // Byte 3 of every four is alpha; i / 4 in the message is the pixel's number.
  for (size_t i = 3; i < pixels.pixels.size(); i += 4) ASSERT_EQ(pixels.pixels[i], 0) << i / 4;

  DrawRect(r(), nullptr, 0, 0, 8, 16, {1, 0, 0, 1}, BlendMode::Alpha);
  pixels = r().ReadPixels();
  EXPECT_TRUE(Near(PixelAt(pixels, 2, 8), {255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(pixels, 12, 8).a, 0);

  // Back to the screen before the layer is used as a texture: it can't be drawn from while it is
  // being drawn into.
  r().SetRenderTarget(nullptr);
  // Premultiplied, because alpha blending onto a transparent layer has already multiplied the
  // colours by their alpha. The size is unchanged, so layer pixel (2, 8) lands on (34, 24) and the
  // empty (12, 8) on (44, 24).
  DrawRect(r(), layer.get(), 32, 16, 48, 32, {1, 1, 1, 1}, BlendMode::Premultiplied);
  const Image screen = r().ReadPixels();
  ASSERT_EQ(screen.width, kW);
  EXPECT_TRUE(Near(PixelAt(screen, 34, 24), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(screen, 44, 24), Bytes(kDark)));
}

TEST_F(SdlOffscreenTest, DeviceResetRefillsTexturesFromTheirSourceAndClearsTargets) {
  // Both sources below count here, so the 1 expected after the reset shows that one was asked and
  // the other left alone.
  int remade = 0;
  const TexturePtr restorable = r().CreateRestorableTexture(Image{1, 1, {10, 200, 30, 255}}, [&remade] {
    ++remade;
    return Image{1, 1, {10, 200, 30, 255}};
  });
  const TexturePtr plain = r().CreateTexture(Image{1, 1, {1, 2, 3, 255}});
  // Pixels given later belong to the caller: that texture no longer asks its source.
  const TexturePtr updated = r().CreateRestorableTexture(Image{1, 1, {0, 0, 0, 255}}, [&remade] {
    ++remade;
    return Image{1, 1, {0, 0, 0, 255}};
  });
  ASSERT_TRUE(r().UpdateTexture(*updated, Image{1, 1, {9, 9, 9, 255}}));
  const TexturePtr layer = r().CreateRenderTarget(8, 8);
  r().SetRenderTarget(layer.get());
  // Filled with opaque white first, so that the empty layer after the reset can't be mistaken for
  // one that never held anything.
  r().Clear({1, 1, 1, 1});

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  // The event is handed over directly; no real device is lost.
  r().HandleEvent(reset);
  EXPECT_EQ(remade, 1);
  EXPECT_TRUE(restorable->IsValid());
  EXPECT_FALSE(plain->IsValid());  // its owner makes it again
  EXPECT_FALSE(updated->IsValid());
  EXPECT_TRUE(layer->IsValid());

  // Still drawing into the layer, which came back empty.
  EXPECT_EQ(PixelAt(r().ReadPixels(), 4, 4).a, 0);
  r().SetRenderTarget(nullptr);
  DrawRect(r(), restorable.get(), 0, 0, kW, kH, {1, 1, 1, 1}, BlendMode::Alpha);
  EXPECT_TRUE(Near(PixelAt(r().ReadPixels(), 5, 5), {10, 200, 30, 255}));
  // A lost texture takes new pixels and is valid again.
  EXPECT_TRUE(r().UpdateTexture(*plain, Image{1, 1, {1, 2, 3, 255}}));
  EXPECT_TRUE(plain->IsValid());
}

TEST_F(SdlOffscreenTest, TexturesOutliveTheirRendererAsShells) {
  TexturePtr texture, layer;
  {
    auto other = SdlRenderer::CreateOffscreen(8, 8);
    ASSERT_TRUE(other);
    texture = other->CreateTexture(Image{1, 1, {1, 2, 3, 4}});
    layer = other->CreateRenderTarget(4, 4);
    // Left bound on purpose: the other renderer is destroyed while this layer is still its target.
    other->SetRenderTarget(layer.get());
    ASSERT_TRUE(texture->IsValid());
    // Another renderer's texture is not ours to draw.
    DrawRect(r(), texture.get(), 0, 0, kW, kH, {1, 1, 1, 1}, BlendMode::None);
    // The draw was ignored, so the background that SetUp cleared to is still there.
    EXPECT_TRUE(Near(PixelAt(r().ReadPixels(), 5, 5), Bytes(kDark)));
  }
  EXPECT_FALSE(texture->IsValid());
  EXPECT_FALSE(layer->IsValid());
  EXPECT_EQ(layer->Width(), 4);
  layer.reset();  // freeing a shell touches nothing of the gone renderer
  texture.reset();
  // The renderer that stays draws on as before.
  DrawRect(r(), nullptr, 0, 0, kW, kH, {0, 1, 0, 1}, BlendMode::Alpha);
  EXPECT_TRUE(Near(PixelAt(r().ReadPixels(), 5, 5), {0, 255, 0, 255}));
}

TEST_F(SdlOffscreenTest, TextRendersInTheDefaultFontAndMeasuresTheSame) {
  ASSERT_FALSE(SdlRenderer::DefaultFontFile().empty())
      << "no Comic Neue Bold in " << AssetDir() << "/fonts or the system (fonts-comic-neue)";
  TextStyle style;
  style.pixelSize = 32;
  style.color = {1, 0.5f, 0.8f, 1};
  EXPECT_TRUE(r().RenderText("", style).Empty());

  const Image text = r().RenderText("Sweet!", style);
  ASSERT_FALSE(text.Empty());
  int opaque = 0;
  // Counts the pixels fully inside the letters; the smoothed edges have lower alpha. The number
  // later serves as the yardstick for the outlined text.
  for (size_t i = 3; i < text.pixels.size(); i += 4) opaque += text.pixels[i] == 255;
  EXPECT_GT(opaque, 50);
  Vec2 size = r().MeasureText("Sweet!", style);
  EXPECT_EQ(size.x, text.width);
  EXPECT_EQ(size.y, text.height);
  EXPECT_GT(r().RenderText("Sweet!!!", style).width, text.width);

  style.outlinePixels = 3;
  style.outlineColor = {0.2f, 0.1f, 0.4f, 1};
  const Image outlined = r().RenderText("Sweet!", style);
  // Three pixels of outline on each side make 6 in both directions.
  EXPECT_EQ(outlined.width, text.width + 6);
  EXPECT_EQ(outlined.height, text.height + 6);
  int outlineOpaque = 0, fillShown = 0;
  for (int y = 0; y < outlined.height; ++y) {
    for (int x = 0; x < outlined.width; ++x) {
      const Rgba p = PixelAt(outlined, x, y);
      // Smoothed pixels between the two colours match neither, so both counts stay below the true
      // areas. That is why half of the plain letters' count is enough below.
      outlineOpaque += Near(p, Bytes(style.outlineColor), 1);
      fillShown += Near(p, Bytes(style.color), 1);
    }
  }
  EXPECT_GT(outlineOpaque, opaque / 2);  // a ring of outline colour around the letters
  EXPECT_GT(fillShown, opaque / 2);      // with the fill on top of it, not under it
  size = r().MeasureText("Sweet!", style);
  EXPECT_EQ(size.x, outlined.width);
  EXPECT_EQ(size.y, outlined.height);

  // The outline is switched off again so that the height can be compared with the plain single
  // line.
  style.outlinePixels = 0;
  style.wrapWidth = 120;
  const Image wrapped = r().RenderText("Spin the sugar, catch the stars", style);
  EXPECT_LE(wrapped.width, 120);
  EXPECT_GE(wrapped.height, 2 * text.height);
}

TEST_F(SdlOffscreenTest, MissingGlyphDrawsLikeAQuestionMark) {
  TextStyle style;
  style.pixelSize = 32;
  // The literal is split because b is a hex digit and would become part of the escape before it.
  const Image withHan = r().RenderText("a\xe4\xbd\xa0" "b", style);  // a font of Latin letters
  const Image withMark = r().RenderText("a?b", style);
  // Two empty images would be equal too, so this rules out a match that proves nothing.
  ASSERT_FALSE(withMark.Empty());
  EXPECT_EQ(withHan.width, withMark.width);
  EXPECT_EQ(withHan.pixels, withMark.pixels);
}

}  // namespace
}  // namespace engine
