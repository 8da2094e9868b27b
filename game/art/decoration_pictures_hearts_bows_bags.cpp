// Stand-in pictures until the painters for these items land: a plain disc per item.
#include "game/art/decoration_pictures.hpp"

#include <cmath>

namespace art {
namespace {

engine::Image Disc(int w, int h, int index, unsigned rgb) {
  engine::Image img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  const float cx = w * 0.5f, cy = h * 0.5f, r = 0.4f * static_cast<float>(std::min(w, h));
  const unsigned shade = static_cast<unsigned>(index * 37) & 0x3F;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy > r * r) continue;
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(((rgb >> 16) & 0xFF) - shade);
      p[1] = static_cast<uint8_t>((rgb >> 8) & 0xFF);
      p[2] = static_cast<uint8_t>(rgb & 0xFF);
      p[3] = 255;
    }
  return img;
}

}  // namespace

engine::Image DecorationHeartFlower(int size, int index) { return Disc(size, size, index, 0xFF6FA8); }
engine::Image DecorationCottonBag(int w, int h, int index) { return Disc(w, h, index, 0xCDB4F5); }
engine::Image DecorationBow(int w, int h, int index) { return Disc(w, h, index, 0xF06BA8); }

}  // namespace art
