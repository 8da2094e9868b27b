// The transform tool's pictures: the size asked for, clear round the drawn thing, solid where
// the child presses; the frame's middle is a hole the decoration shows through.
#include "game/art/decoration_tool_pictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using engine::Image;

float Alpha(const Image& img, float fx, float fy) {
  const int x = static_cast<int>(fx * img.width), y = static_cast<int>(fy * img.height);
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
}

TEST(DecorationToolPictures, SizedAsAskedClearAtTheCornersAndSolidWhereTheyArePressed) {
  struct Case {
    const char* name;
    std::function<Image(int)> paint;
    float middle;  // alpha wanted at the centre
  };
  const Case cases[] = {
      {"frame", art::DecorationFrame, 0},
      {"handle", art::DecorationHandle, 1},
      {"delete", art::DecorationDelete, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int size : {70, 140, 230}) {
      const Image img = c.paint(size);
      ASSERT_EQ(img.width, size);
      ASSERT_EQ(img.height, size);
      EXPECT_LT(Alpha(img, 0.01f, 0.01f), 0.05f);
      EXPECT_LT(Alpha(img, 0.99f, 0.99f), 0.05f);
      EXPECT_NEAR(Alpha(img, 0.5f, 0.5f), c.middle, 0.05f);
    }
    EXPECT_TRUE(c.paint(0).Empty());
  }
  // The frame's line runs along every side.
  const Image frame = art::DecorationFrame(230);
  for (const auto& [x, y] : {std::pair{0.5f, 0.06f}, {0.5f, 0.94f}, {0.06f, 0.5f}, {0.94f, 0.5f}}) {
    EXPECT_GT(Alpha(frame, x, y), 0.9f) << x << ", " << y;
  }
}

TEST(DecorationToolPictures, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_ART");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_ART to a folder to save the pictures";
  std::filesystem::create_directories(dir);
  const std::filesystem::path out(dir);
  engine::SavePng(art::DecorationFrame(230), out / "tool-frame.png");
  engine::SavePng(art::DecorationHandle(280), out / "tool-handle.png");
  engine::SavePng(art::DecorationDelete(280), out / "tool-delete.png");
}

}  // namespace
