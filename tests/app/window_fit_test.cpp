// The desktop window opens at the largest 9:16 size that fits the usable screen, centred.
#include "app/harness/window_fit.hpp"

#include <gtest/gtest.h>

namespace {

using app::FitWindow;
using app::WindowBorders;
using app::WindowRect;

// Checks FitWindow on usable areas that are roomy, low, narrow, offset or tiny, asking for 540 by
// 960 each time and expecting an exact 9:16 result.
TEST(WindowFitTest, LargestPortraitWindowThatFitsCentred) {
  struct Case {
    const char* what;
    WindowRect usable;
    WindowBorders borders;
    WindowRect expected;
  };
  // The laptop's 768 less a 32 border leaves 736, which is 46 times 16, so the width is 46 times
  // 9, or 414. The tiny area shows the floor: 90 by 160, even though it doesn't fit.
  const Case cases[] = {
      {"a laptop screen lower than the window", {0, 0, 1366, 768}, {32, 0, 0, 0}, {476, 32, 414, 736}},
      {"a full-HD screen with a task bar", {0, 0, 1920, 1040}, {30, 1, 1, 1}, {690, 54, 540, 960}},
      {"no window manager (Xvfb)", {0, 0, 1080, 1920}, {}, {270, 480, 540, 960}},
      {"a second display to the right", {1920, 0, 1080, 1920}, {}, {2190, 480, 540, 960}},
      {"a narrow area: the width decides", {0, 0, 300, 1000}, {}, {1, 236, 297, 528}},
      {"an area too small for anything", {0, 0, 50, 50}, {}, {0, 0, 90, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowRect r = FitWindow(c.usable, c.borders, 540, 960);
    EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_EQ(r.w * 16, r.h * 9);  // exactly 9:16
  }
}

}  // namespace
