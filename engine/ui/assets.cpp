/*
 * Hands out textures from one cache keyed by strings, building each on its first request and
 * returning the same pointer afterwards. A request first goes through CurrentRenderer, which drops
 * the textures of a previous renderer, then looks up its key, and on a miss makes an image and
 * stores the new texture. With a null renderer, file loading and generators are skipped in favour
 * of blank images of the right size. An image that comes out empty is replaced by a checkerboard,
 * which is cached like any other picture.
 */
#include "engine/ui/assets.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "engine/log.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/runtime.hpp"

namespace engine::Assets {
namespace {

struct Cache {
  std::map<std::string, TexturePtr> textures;
  std::set<std::string> reported;   ///< names whose failure was logged already
  const Renderer* owner = nullptr;  ///< textures belong to this renderer
  std::unique_ptr<NullRenderer> fallback;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Call this before any lookup: it is what keeps the cache from returning textures of a renderer
// that is no longer current. The fallback is made once and kept, so repeated calls without a
// renderer do not empty the cache.
Renderer& CurrentRenderer() {
  Cache& c = TheCache();
  Renderer* r = Runtime::Get().GetRenderer();
  if (!r) {
    if (!c.fallback) c.fallback = std::make_unique<NullRenderer>(1080, 1920);
    r = c.fallback.get();
  }
  if (r != c.owner) {
    c.textures.clear();  // textures of another renderer cannot be drawn here
    c.owner = r;
  }
  return *r;
}

bool IsNull(const Renderer& r) { return dynamic_cast<const NullRenderer*>(&r) != nullptr; }

/// A transparent picture of a size: what logic runs get instead of pixels.
Image SizeOnly(int w, int h) {
  Image img;
  // Each side falls back to 64 separately: 0x0 gives 64x64, and 200x0 gives 200x64.
  img.width = w > 0 ? w : 64;
  img.height = h > 0 ? h : 64;
  img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
  return img;
}

Image Checkerboard(int w, int h) {
  Image img = SizeOnly(w, h);
  // About eight cells along the shorter side, but at least 4 pixels each: 64x64 gets 8-pixel
  // cells, 16x16 gets 4-pixel ones.
  const int cell = std::max(4, std::min(img.width, img.height) / 8);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
      p[0] = 255;
      p[1] = magenta ? 0 : 255;
      p[2] = magenta ? 220 : 255;
      p[3] = 255;
    }
  }
  return img;
}

std::string GeneratedKey(const std::string& key, int width, int height) {
  return "gen:" + key + "@" + std::to_string(width) + "x" + std::to_string(height);
}

TexturePtr Cached(const std::string& key) {
  Cache& c = TheCache();
  auto it = c.textures.find(key);
  // A texture that is no longer valid counts as a miss, so the caller makes a new one and Store
  // replaces the entry.
  return it != c.textures.end() && it->second->IsValid() ? it->second : nullptr;
}

TexturePtr Store(Renderer& r, const std::string& key, const Image& img) {
  TexturePtr t = r.CreateTexture(img);
  TheCache().textures[key] = t;
  return t;
}

}  // namespace

TexturePtr Texture(const std::string& name, int width, int height) {
  Renderer& r = CurrentRenderer();
  const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (TexturePtr t = Cached(key)) return t;
  // Logic runs need sizes, not pixels: skip reading and rasterizing files.
  if (IsNull(r)) return Store(r, key, SizeOnly(width, height));
  std::string error;
  Image img = LoadImageFile(AssetDir() / name, width, height, &error);
  if (img.Empty()) {
    // Keyed by name without the size, so a picture failing at several sizes is logged once.
    if (TheCache().reported.insert(name).second) LogError("Picture " + name + " could not be loaded: " + error);
    img = Checkerboard(width, height);
  }
  return Store(r, key, img);
}

TexturePtr FromImage(const std::string& key, const Image& image) {
  Renderer& r = CurrentRenderer();
  const std::string full = "img:" + key;
  // The key alone decides: a different image under a key already cached is ignored until the cache
  // is cleared.
  if (TexturePtr t = Cached(full)) return t;
  return Store(r, full, image.Empty() ? Checkerboard(16, 16) : image);
}

TexturePtr Generated(const std::string& key, int width, int height, const std::function<Image()>& generate) {
  Renderer& r = CurrentRenderer();
  const std::string full = GeneratedKey(key, width, height);
  if (TexturePtr t = Cached(full)) return t;
  if (IsNull(r)) return Store(r, full, SizeOnly(width, height));
  Image img = generate();
  if (img.Empty()) {
    if (TheCache().reported.insert(key).second) LogError("Picture " + key + " could not be made");
    img = Checkerboard(width, height);
  }
  return Store(r, full, img);
}

bool HasGenerated(const std::string& key, int width, int height) {
  // Called for its side effect: textures of a former renderer must be gone before the lookup.
  CurrentRenderer();
  return Cached(GeneratedKey(key, width, height)) != nullptr;
}

bool DrawsPixels() { return !IsNull(CurrentRenderer()); }

TexturePtr White() {
  Image img;
  img.width = img.height = 1;
  img.pixels = {255, 255, 255, 255};
  return FromImage("white", img);
}

void Clear() {
  Cache& c = TheCache();
  c.textures.clear();
  c.reported.clear();
}

}  // namespace engine::Assets
