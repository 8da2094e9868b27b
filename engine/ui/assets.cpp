#include "engine/ui/assets.hpp"

#include <map>
#include <set>

#include "engine/log.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/runtime.hpp"

namespace engine::Assets {
namespace {

struct Cache {
  std::map<std::string, TexturePtr> textures;
  std::set<std::string> reported;  ///< names whose failure was logged already
  const Renderer* owner = nullptr;  ///< textures belong to this renderer
  std::unique_ptr<NullRenderer> fallback;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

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

Image Checkerboard(int w, int h) {
  Image img;
  img.width = w > 0 ? w : 64;
  img.height = h > 0 ? h : 64;
  img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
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

bool IsNullRenderer(const Renderer& r) { return dynamic_cast<const NullRenderer*>(&r) != nullptr; }

}  // namespace

TexturePtr Texture(const std::string& name, int width, int height) {
  Renderer& r = CurrentRenderer();
  Cache& c = TheCache();
  const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto it = c.textures.find(key); it != c.textures.end() && it->second->IsValid()) return it->second;
  if (IsNullRenderer(r)) {
    // Logic runs need sizes, not pixels: skip reading and rasterizing files.
    Image img;
    img.width = width > 0 ? width : 64;
    img.height = height > 0 ? height : 64;
    img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
    TexturePtr t = r.CreateTexture(img);
    c.textures[key] = t;
    return t;
  }
  std::string error;
  Image img = LoadImageFile(AssetDir() / name, width, height, &error);
  if (img.Empty()) {
    if (c.reported.insert(name).second) LogError("Picture " + name + " could not be loaded: " + error);
    img = Checkerboard(width, height);
  }
  TexturePtr t = r.CreateTexture(img);
  c.textures[key] = t;
  return t;
}

TexturePtr FromImage(const std::string& key, const Image& image) {
  Renderer& r = CurrentRenderer();
  Cache& c = TheCache();
  if (auto it = c.textures.find("gen:" + key); it != c.textures.end() && it->second->IsValid()) return it->second;
  TexturePtr t = r.CreateTexture(image.Empty() ? Checkerboard(16, 16) : image);
  c.textures["gen:" + key] = t;
  return t;
}

namespace {
bool IsNull(const Renderer& r) { return dynamic_cast<const NullRenderer*>(&r) != nullptr; }
Image SizeOnly(int w, int h) {
  Image img;
  img.width = w > 0 ? w : 64;
  img.height = h > 0 ? h : 64;
  return img;
}
}  // namespace

TexturePtr Generated(const std::string& key, int width, int height, const std::function<Image()>& generate) {
  Renderer& r = CurrentRenderer();
  Cache& c = TheCache();
  const std::string full = "gen:" + key + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto it = c.textures.find(full); it != c.textures.end() && it->second->IsValid()) return it->second;
  Image img = IsNull(r) ? SizeOnly(width, height) : generate();
  if (!IsNull(r) && img.Empty()) img = Checkerboard(width, height);
  if (IsNull(r)) img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
  TexturePtr t = r.CreateTexture(img);
  c.textures[full] = t;
  return t;
}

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
