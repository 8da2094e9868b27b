// The eating scene as the player sees it, drawn with offscreen GL: a bite shows what lies behind
// the candy exactly where the finger was, on every screen shape, with a soft edge.
#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.hpp"
#include "engine/ui/ui.hpp"
#include "game/art/workshop_pictures.hpp"
#include "tests/game/eating/eating_fixture.hpp"

namespace eating_test {
namespace {

/// A screen-sized picture with the painted cloud candy where the workshop leaves the finished
/// candy (600 x 600 canvas units, its middle 54 units below the screen's centre), as a capture
/// of an undecorated candy looks.
std::shared_ptr<engine::Texture2D> PaintedCandy(int w, int h) {
  const float scale = std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
  const int size = static_cast<int>(600 * scale);
  const engine::Image candy = art::CandyShape(size, size, art::kCandyCloud, false);
  engine::Image screen;
  screen.width = w;
  screen.height = h;
  screen.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  const int left = w / 2 - size / 2;
  const int top = static_cast<int>(static_cast<float>(h) / 2 + 54 * scale) - size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      const uint8_t* in = &candy.pixels[(static_cast<size_t>(y) * size + x) * 4];
      uint8_t* out = &screen.pixels[(static_cast<size_t>(sy) * w + sx) * 4];
      // Tinted with a blueberry blue, as the workshop tints the white cotton: far from the shop's
      // pink wall, so a bite shows plainly.
      out[0] = static_cast<uint8_t>(in[0] * 0.45f), out[1] = static_cast<uint8_t>(in[1] * 0.6f), out[2] = in[2];
      out[3] = in[3];
    }
  }
  return engine::Texture2D::FromImage(screen);
}

class RenderedEating : public EatingFixture {
 protected:
  void OpenRendered(int w, int h) {
    engine::SetAdNetworks(nullptr, nullptr);
    app::Headless::Options options;
    options.width = w;
    options.height = h;
    options.render = true;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
    CaptureCottonStickImg::cottonStickFinished = PaintedCandy(w, h);
    CaptureCottonStickImg::cottonStickToys = engine::Texture2D::Create(w, h);
    ASSERT_TRUE(engine::Runtime::Get().LoadScene("Gameplay2"));
    game->Frames(2);
    ASSERT_NE(Eat(), nullptr);
  }
  /// The screen's pixel at a screen point (pixels from the bottom-left), straight alpha.
  engine::Color PixelAt(engine::Vec2 p) {
    engine::Renderer* r = game->GetRenderer();
    r->SetRenderTarget(nullptr);
    const engine::Image px = r->ReadPixels(static_cast<int>(p.x), r->OutputHeight() - 1 - static_cast<int>(p.y), 1, 1);
    return {px.pixels[0] / 255.0f, px.pixels[1] / 255.0f, px.pixels[2] / 255.0f, px.pixels[3] / 255.0f};
  }
  /// The candy picture's colour at a screen point.
  static engine::Color CandyAt(engine::Vec2 p) {
    return CaptureCottonStickImg::cottonStickFinished->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static float Diff(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
  }
};

class EatingScreens : public RenderedEating, public ::testing::WithParamInterface<std::pair<int, int>> {};

// After a bite in the candy's middle, the screen there shows the backdrop as it was before the
// candy (read where the candy never was, at the same height), while candy far from the bite is
// still drawn as it was captured.
TEST_P(EatingScreens, ABiteShowsWhatIsBehindTheCandyWhereTheFingerWas) {
  const auto [w, h] = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenRendered(w, h));
  ASSERT_NO_FATAL_FAILURE(ToEating());
  const float scale = std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
  const engine::Vec2 middle{static_cast<float>(w) / 2, static_cast<float>(h) / 2 - 54 * scale};
  const engine::Vec2 farCandy{middle.x - 200 * scale, middle.y + 30 * scale};
  ASSERT_GT(CandyAt(middle).a, 0.99f);
  ASSERT_GT(CandyAt(farCandy).a, 0.99f);
  game->Frames(1);
  const engine::Color before = PixelAt(middle);
  EXPECT_LT(Diff(before, CandyAt(middle)), 0.1f) << "the whole candy is drawn where it was captured";

  const int whole = MaskCount();
  game->TapAt(middle);
  ASSERT_LT(MaskCount(), whole) << "the tap took no bite";
  Run(1.0);  // the crumbs have fallen away
  const engine::Color bitten = PixelAt(middle);
  EXPECT_GT(Diff(bitten, before), 0.15f) << "the bite left the candy on the screen";
  EXPECT_LT(Diff(PixelAt(farCandy), CandyAt(farCandy)), 0.1f) << "candy away from the bite is no longer drawn as captured";
}

INSTANTIATE_TEST_SUITE_P(Screens, EatingScreens,
                         // 9:16, 9:21 and 3:4 (small, so the offscreen frames stay quick).
                         ::testing::Values(std::pair{540, 960}, std::pair{450, 1050}, std::pair{768, 1024}));

// Not a check: with SUGARSPIN_DUMP_SCREENS=<folder> set, saves the eating scene wrapped, half
// eaten, nearly eaten and at its end on the four screen shapes, for looking at.
TEST_F(RenderedEating, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SCREENS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SCREENS to a folder to save the screens";
  const std::filesystem::path out(dir);
  std::filesystem::create_directories(out);
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1536, 2048}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    ASSERT_NO_FATAL_FAILURE(OpenRendered(w, h));
    ASSERT_NO_FATAL_FAILURE(ToWrapped());
    ASSERT_TRUE(game->Screenshot(out / ("eating-" + size + "-1-wrapped.png"), nullptr));
    ASSERT_NO_FATAL_FAILURE(ToEating());
    const int whole = E().activePixelsCount;
    while (!E().Finished() && MaskCount() > whole / 2) EatUp(1);
    game->Frames(3);
    ASSERT_TRUE(game->Screenshot(out / ("eating-" + size + "-2-half.png"), nullptr));
    while (!E().Finished() && MaskCount() > whole / 10) EatUp(1);
    game->Frames(3);
    ASSERT_TRUE(game->Screenshot(out / ("eating-" + size + "-3-nearly.png"), nullptr));
    EatUp();
    Run(1.0);
    ASSERT_TRUE(game->Screenshot(out / ("eating-" + size + "-4-end.png"), nullptr));
  }
}

}  // namespace
}  // namespace eating_test
