#include "app/harness/window_fit.hpp"

#include <algorithm>

namespace app {

WindowRect FitWindow(const WindowRect& usable, const WindowBorders& borders, int maxW, int maxH) {
  constexpr int kMinH = 160;
  const int roomW = usable.w - borders.left - borders.right;
  const int roomH = usable.h - borders.top - borders.bottom;
  // Heights in steps of 16 keep the width a whole number of pixels at exactly 9:16.
  int h = std::min({maxH, maxW * 16 / 9, roomH, roomW * 16 / 9});
  h = std::max(kMinH, h / 16 * 16);
  const int w = h * 9 / 16;
  const int outerW = w + borders.left + borders.right;
  const int outerH = h + borders.top + borders.bottom;
  const int x = usable.x + std::max(0, (usable.w - outerW) / 2) + borders.left;
  const int y = usable.y + std::max(0, (usable.h - outerH) / 2) + borders.top;
  return {x, y, w, h};
}

}  // namespace app
