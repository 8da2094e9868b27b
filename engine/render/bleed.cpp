#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

void BleedIntoTransparent(Image& image) {
  const int w = image.width, h = image.height;
  uint8_t* px = image.pixels.data();
  // Alpha with a transparent border, so the neighbour test needs no bounds checks: it runs for
  // every transparent pixel, and most of a sprite's margin is far from any edge.
  const int stride = w + 2;
  std::vector<uint8_t> alpha(static_cast<size_t>(stride) * (h + 2), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) alpha[(y + 1) * stride + x + 1] = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
  }
  constexpr int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  constexpr int kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  int around[8];
  for (int i = 0; i < 8; ++i) around[i] = kDy[i] * stride + kDx[i];
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &alpha[(y + 1) * stride + 1];
    for (int x = 0; x < w; ++x) {
      const uint8_t* a = row + x;
      if (*a != 0 || (a[around[0]] | a[around[1]] | a[around[2]] | a[around[3]] | a[around[4]] |
                      a[around[5]] | a[around[6]] | a[around[7]]) == 0) {
        continue;
      }
      int r = 0, g = 0, b = 0, n = 0;
      for (int i = 0; i < 8; ++i) {
        if (a[around[i]] == 0) continue;
        const uint8_t* q = px + (static_cast<size_t>(y + kDy[i]) * w + x + kDx[i]) * 4;
        r += q[0];
        g += q[1];
        b += q[2];
        ++n;
      }
      uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = static_cast<uint8_t>(r / n);
      p[1] = static_cast<uint8_t>(g / n);
      p[2] = static_cast<uint8_t>(b / n);
    }
  }
  image.edgesBled = true;
}

}  // namespace engine
