// The shelf's pictures: the sizes asked for, the frame's hole left clear for the candy's picture
// (and its edges covered, so the picture's square corners never show), the arrows mirrored.
#include "game/art/shelf_pictures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

int Alpha(const engine::Image& img, int x, int y) { return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3]; }

TEST(ShelfPictures, EveryPictureHasTheSizeAskedFor) {
  struct Case {
    const char* name;
    std::function<engine::Image(int, int)> paint;
    bool square;
  };
  const Case cases[] = {
      {"button", [](int w, int) { return art::ShelfButton(w); }, true},
      {"backdrop", art::ShelfBackdrop, false},
      {"plank", art::ShelfPlank, false},
      {"frame", art::CandyFrame, false},
      {"placeholder", art::CandyPlaceholder, false},
      {"arrow", [](int w, int) { return art::ShelfArrow(w, true); }, true},
      {"empty", art::EmptyShelf, false},
      {"save", [](int w, int) { return art::ShelfSaveButton(w); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Image img = c.paint(120, 180);
    EXPECT_EQ(img.width, 120);
    EXPECT_EQ(img.height, c.square ? 120 : 180);
    EXPECT_TRUE(c.paint(0, 10).Empty());
  }
}

TEST(ShelfPictures, TheFrameLeavesItsHoleClearAndCoversThePicturesCorners) {
  const int w = 300, h = 505;
  const engine::Image frame = art::CandyFrame(w, h);
  const int inset = static_cast<int>(w * art::kCandyFrameInset);
  EXPECT_EQ(Alpha(frame, w / 2, h / 2), 0);
  EXPECT_EQ(Alpha(frame, inset + 20, inset + 20), 0);
  // Just inside each corner of the hole's rectangle the frame is opaque: the rounded hole hides
  // the picture's corner there.
  for (const auto& [x, y] : {std::pair{inset + 1, inset + 1}, std::pair{w - inset - 2, inset + 1},
                             std::pair{inset + 1, h - inset - 2}, std::pair{w - inset - 2, h - inset - 2}}) {
    EXPECT_EQ(Alpha(frame, x, y), 255) << x << ", " << y;
  }
}

TEST(ShelfPictures, TheArrowsPointBothWays) {
  const engine::Image back = art::ShelfArrow(100, false), forward = art::ShelfArrow(100, true);
  // The chevron's tip: white right of the middle going forward, left of it going back.
  auto white = [](const engine::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
    return img.pixels[i] > 240 && img.pixels[i + 1] > 240 && img.pixels[i + 2] > 240;
  };
  EXPECT_TRUE(white(forward, 62, 48));
  EXPECT_FALSE(white(forward, 38, 48));
  EXPECT_TRUE(white(back, 38, 48));
  EXPECT_FALSE(white(back, 62, 48));
}

}  // namespace
