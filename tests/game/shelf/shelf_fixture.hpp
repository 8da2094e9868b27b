#pragma once
// A shelf of candies to open (the shelf's tests and benchmarks): candy pictures painted the way a
// finished candy looks (a background, a bag, the cotton on its stick, a bow), kept in a data
// folder of its own through the game's shelf store.
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/shelf/candy_shelf.hpp"

namespace shelf_test {

/// `top` laid over `base` at (x, y), straight alpha.
inline void Over(engine::Image& base, const engine::Image& top, int x0, int y0, engine::Color tint = {1, 1, 1, 1}) {
  for (int y = 0; y < top.height; ++y) {
    const int by = y0 + y;
    if (by < 0 || by >= base.height) continue;
    for (int x = 0; x < top.width; ++x) {
      const int bx = x0 + x;
      if (bx < 0 || bx >= base.width) continue;
      const uint8_t* s = &top.pixels[(static_cast<size_t>(y) * top.width + x) * 4];
      uint8_t* d = &base.pixels[(static_cast<size_t>(by) * base.width + bx) * 4];
      const float a = s[3] / 255.0f * tint.a;
      const float k[3] = {tint.r, tint.g, tint.b};
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(s[c] * k[c] * a + d[c] * (1 - a), 0.0f, 255.0f));
      d[3] = 255;
    }
  }
}

/// Candy `i` as the shelf keeps it (540 x 960): each one's background, bag, shape, flavour and
/// bow differ.
inline engine::Image CandyPicture(int i) {
  const int w = shelf::kPictureWidth, h = shelf::kPictureHeight;
  engine::Image picture = art::DecorationBackground(w, h, i % 16);
  Over(picture, art::DecorationCottonBag(300, 350, (i * 3) % 16), 120, 430);
  Over(picture, art::StickPicture(32, 280, i % 12 + 1), 254, 520);
  const bool magic = i % 5 == 4;
  Over(picture, art::CandyShape(330, 330, i % 4 + 1, magic), 105, 270,
       magic ? engine::Color{1, 1, 1, 1} : art::FlavorColor(i % 12 + 1));
  Over(picture, art::DecorationBow(140, 96, i % 8), 200, 740);
  return picture;
}

/// A folder of this process's own under the temporary folder, emptied first.
inline std::filesystem::path FreshFolder(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sugarspin-shelf-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Keeps `count` candies in the shelf of `dataDir`, the first one made first (so the last one is
/// the newest). Pictures repeat every `distinct` candies, to keep big shelves quick to fill.
/// False (and `why`) when one could not be kept.
inline bool FillShelf(const std::filesystem::path& dataDir, int count, std::string* why, int distinct = 8) {
  shelf::CandyShelf store(shelf::ShelfFolder(dataDir));
  std::vector<engine::Image> pictures;
  for (int i = 0; i < std::min(count, distinct); ++i) pictures.push_back(CandyPicture(i));
  for (int i = 0; i < count; ++i) {
    if (!store.Add(pictures[static_cast<size_t>(i % distinct)], 1'800'000'000 + i * 60, why)) return false;
  }
  return true;
}

}  // namespace shelf_test
