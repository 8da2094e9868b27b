// The outlines that hold decorations on the candy follow the edge the candy is drawn with: just
// inside every outline point the picture is solid, just outside it is clear (only the soft
// shadow and a stray wisp show there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/renderer.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/progress/item_counts.hpp"
#include "game/scenes/decoration_tool_content.hpp"

namespace {

using engine::Image;
using engine::Vec2;

float AlphaAt(const Image& img, Vec2 p) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
}

TEST(CandyEdge, EveryShapesOutlineRunsAlongItsDrawnEdgePlainAndRainbow) {
  constexpr int kSize = 300;  // half the design size
  constexpr float kScale = kSize / 600.0f;
  constexpr float kStep = 10;  // design units either side of the outline
  for (int shape = 1; shape <= progress::kShapeCount; ++shape) {
    const auto outline = art::CandyShapeOutline(shape, 72);
    ASSERT_EQ(outline.size(), 72u);
    Vec2 middle{0, 0};
    for (const Vec2 p : outline) middle = middle + p * (1.0f / 72);
    for (bool magic : {false, true}) {
      const Image img = art::CandyShape(kSize, kSize, shape, magic);
      int inside = 0, outside = 0;
      for (const Vec2 p : outline) {
        const float dx = p.x - middle.x, dy = p.y - middle.y, len = std::hypot(dx, dy);
        const Vec2 out{dx / len, dy / len};
        if (AlphaAt(img, (p - out * kStep) * kScale) > 0.9f) ++inside;
        if (AlphaAt(img, (p + out * kStep) * kScale) < 0.35f) ++outside;
      }
      // A ray that grazes the bear's ear or a star's point may land on a thin rim.
      EXPECT_GE(inside, 66) << "shape " << shape << (magic ? " rainbow" : "");
      EXPECT_GE(outside, 70) << "shape " << shape << (magic ? " rainbow" : "");
    }
  }
}

TEST(CandyEdge, OutlinesAreClosedClockwiseLoopsAroundTheStickHead) {
  // Clockwise on the screen (y up: negative area), so the chains hold what is inside them.
  auto area = [](const std::vector<Vec2>& loop) {
    double a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
      const Vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
      a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a / 2;
  };
  for (int shape = 1; shape <= 4; ++shape) {
    const auto edge = scenes::decoration_tool::CandyEdge(shape);
    EXPECT_LT(area(edge), -1e4) << "shape " << shape;
    // The stick's head (the picture's pivot) lies inside every candy.
    double winding = 0;
    for (size_t i = 0; i < edge.size(); ++i) {
      const Vec2 p = edge[i], q = edge[(i + 1) % edge.size()];
      winding += std::atan2(p.x * q.y - q.x * p.y, p.x * q.x + p.y * q.y);
    }
    EXPECT_NEAR(std::fabs(winding), 2 * 3.14159265, 1e-3) << "shape " << shape;
  }
  EXPECT_LT(area(scenes::decoration_tool::PageTwoEdge()), 0);
}

TEST(CandyEdge, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART to a folder to save the outlines over the candies";
  std::filesystem::create_directories(dir);
  for (int shape = 1; shape <= 4; ++shape) {
    Image img = art::CandyShape(600, 600, shape, false);
    for (const Vec2 p : art::CandyShapeOutline(shape, 72)) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
          if (x < 0 || y < 0 || x >= 600 || y >= 600) continue;
          uint8_t* px = &img.pixels[(static_cast<size_t>(y) * 600 + x) * 4];
          px[0] = 255, px[1] = 0, px[2] = 80, px[3] = 255;
        }
    }
    engine::SavePng(img, std::filesystem::path(dir) / ("candy-edge-" + std::to_string(shape) + ".png"));
  }
}

}  // namespace
