// Picture files in and out through SDL_image: PNG and whatever else it reads, SVG rasterized at
// the size asked for. No renderer involved: loading runs on worker threads too (SDL keeps its
// error text per thread).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/log.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

bool IsSvg(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

/// The SVG rasterizer fits the picture inside the requested box keeping its proportions (and
/// rounds up); callers asked for exactly width x height, so centre it in a transparent box.
Image FitInto(Image image, int width, int height) {
  if (image.width == width && image.height == height) return image;
  Image out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  const int dx = (width - image.width) / 2, dy = (height - image.height) / 2;
  for (int y = 0; y < height; ++y) {
    const int sy = y - dy;
    if (sy < 0 || sy >= image.height) continue;
    const int x0 = std::max(0, dx), x1 = std::min(width, dx + image.width);
    if (x1 <= x0) continue;
    std::memcpy(out.pixels.data() + (static_cast<size_t>(y) * width + x0) * 4,
                image.pixels.data() + (static_cast<size_t>(sy) * image.width + (x0 - dx)) * 4,
                static_cast<size_t>(x1 - x0) * 4);
  }
  return out;
}

}  // namespace

Image LoadImageFile(const std::filesystem::path& file, int width, int height, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    SetError(error, "no such picture file: " + file.string());
    return {};
  }
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    SetError(error, "cannot open " + file.string() + ": " + SDL_GetError());
    return {};
  }
  // SDL_image sets its PNG reader up on first use without a lock; do that once, here, so
  // worker threads loading pictures at the same time don't race on it.
  static std::once_flag pngReady;
  std::call_once(pngReady, [] { IMG_Init(IMG_INIT_PNG); });
  const bool svg = IsSvg(file);
  SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, std::max(width, 0), std::max(height, 0))
                             : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surface) {
    SetError(error, "cannot read " + file.string() + ": " + IMG_GetError());
    return {};
  }
  Image image = ImageFromSurface(surface);
  SDL_FreeSurface(surface);
  if (image.Empty()) {
    SetError(error, "cannot convert " + file.string() + ": " + SDL_GetError());
    return {};
  }
  if (svg && width > 0 && height > 0) image = FitInto(std::move(image), width, height);
  if (error) error->clear();
  return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    LogError("SavePng: no pixels for " + file.string());
    return false;
  }
  // IMG_SavePNG only reads the surface; SDL's API just isn't const-correct.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("SavePng: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) LogError("SavePng: cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
