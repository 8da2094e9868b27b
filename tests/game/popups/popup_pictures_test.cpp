// The popups' pictures lie over the scene: exactly the size asked for, clear in the corners (no
// box around them), solid where the panel and the button are.
#include "game/art/popup_pictures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

uint8_t Alpha(const engine::Image& img, int x, int y) {
  return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

TEST(PopUpPictures, ExactSizeClearCornersSolidMiddle) {
  struct Case {
    std::string name;
    float w, h;  ///< the shape it is shown at
    std::function<engine::Image(int, int)> paint;
  };
  const std::vector<Case> cases = {
      {"PopupPanel", 920, 900, [](int w, int h) { return art::PopupPanel(w, h); }},
      {"PopupRibbon", 1000, 240, [](int w, int h) { return art::PopupRibbon(w, h); }},
      {"InnerPanel", 760, 440, [](int w, int h) { return art::InnerPanel(w, h); }},
      {"OkButton", 240, 240, [](int w, int) { return art::OkButton(w); }},
  };
  // Odd and small sizes too (a tablet, a phone, the smallest screen): the layouts scale with
  // the size and must not fall off the image.
  for (const Case& c : cases) {
    for (float scale : {0.71f, 0.31f, 0.17f}) {
      const int w = static_cast<int>(c.w * scale) | 1, h = static_cast<int>(c.h * scale) | 1;
      SCOPED_TRACE(c.name + " " + std::to_string(w) + "x" + std::to_string(h));
      const engine::Image img = c.paint(w, h);
      ASSERT_EQ(img.width, w);
      ASSERT_EQ(img.height, h);
      ASSERT_EQ(img.pixels.size(), static_cast<size_t>(w) * h * 4);
      EXPECT_EQ(Alpha(img, 0, 0), 0);
      EXPECT_EQ(Alpha(img, w - 1, 0), 0);
      EXPECT_EQ(Alpha(img, 0, h - 1), 0);
      EXPECT_EQ(Alpha(img, w - 1, h - 1), 0);
      EXPECT_EQ(Alpha(img, w / 2, h / 2), 255);
    }
    EXPECT_TRUE(c.paint(0, 10).Empty()) << c.name;
  }
}

}  // namespace
