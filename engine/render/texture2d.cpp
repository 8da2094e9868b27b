/*
 * Pixels are held as bytes in m_data, bottom row first, and the getters and setters convert
 * between those bytes and colours. Images run top row first, so FromImage, ToImage and ReadPixels
 * flip the rows on the way. Writing changes m_data alone: Apply raises m_version and uploads if
 * there is a renderer, while Resolve uploads when the renderer's copy is missing, invalid, made by
 * another renderer or behind m_version. The two functions at the end convert an image between
 * straight and premultiplied alpha, and ReadPixels relies on one of them.
 */
#include "engine/render/texture2d.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

// Clamping comes first so the cast can't wrap, and rounding makes 0.5 (127.5) into 128. A byte
// passed through ToFloat comes back unchanged.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
float ToFloat(uint8_t b) { return static_cast<float>(b) / 255.0f; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_format(format) {
  // Widened to size_t before multiplying, so a large size doesn't overflow int. Both sides are at
  // least 1, so m_data is never empty and the address of its first pixel is valid.
  m_data.assign(static_cast<size_t>(m_width) * m_height * BytesPerPixel(), 0);
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image) {
  // Made before the check, so a bad image still gives a usable transparent texture instead of
  // null.
  auto texture = Create(image.width, image.height, TextureFormat::RGBA32);
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    LogError("Texture2D: from an empty or malformed image");
    return texture;
  }
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // Row 0 of a 3-row image is its top and lands in texture row 2.
    std::memcpy(&texture->m_data[(image.height - 1 - y) * row], &image.pixels[y * row], row);
  }
  return texture;
}

// ---- pixels ----

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  const uint8_t* p = &m_data[Index(x, y)];
  if (m_format == TextureFormat::Alpha8) return {1, 1, 1, ToFloat(p[0])};
  return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  // Dropped, not clamped as in GetPixel, so a shape drawn partly off the edge doesn't smear along
  // the border.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &m_data[Index(x, y)];
  if (m_format == TextureFormat::Alpha8) {
    p[0] = ToByte(c.a);
    return;
  }
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool Texture2D::BlockInside(int x, int y, int w, int h, const char* what) const {
  // A block may touch the far edge: x 6, w 4 fits a width of 10. Empty blocks pass too.
  if (x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= m_width && y + h <= m_height) return true;
  LogError(std::string("Texture2D: ") + what + " of a block outside the texture (" + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(w) + " x " + std::to_string(h) + " in " +
           std::to_string(m_width) + " x " + std::to_string(m_height) + ")");
  return false;
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, m_width, m_height); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (!BlockInside(x, y, w, h, "GetPixels")) return out;
  out.reserve(static_cast<size_t>(w) * h);
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) out.push_back(GetPixel(col, row));
  }
  return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, m_width, m_height, colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
  if (!BlockInside(x, y, w, h, "SetPixels")) return;
  // Compared after BlockInside has ruled out negative sizes, which the cast would turn into huge
  // ones.
  if (colors.size() != static_cast<size_t>(w) * h) {
    LogError("Texture2D: SetPixels with " + std::to_string(colors.size()) + " colours for " + std::to_string(w) +
             " x " + std::to_string(h) + " pixels");
    return;
  }
  // Colours are taken in the order GetPixels produces, so a block read there can be written back
  // here.
  size_t i = 0;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) SetPixel(col, row, colors[i++]);
  }
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(static_cast<size_t>(m_width) * m_height);
  if (m_format == TextureFormat::RGBA32) {
    std::memcpy(out.data(), m_data.data(), m_data.size());
  } else {
    // Alpha8 stores one byte a pixel, so the same i indexes both arrays.
    for (size_t i = 0; i < out.size(); ++i) out[i] = {255, 255, 255, m_data[i]};
  }
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (colors.size() != static_cast<size_t>(m_width) * m_height) {
    LogError("Texture2D: SetPixels32 with " + std::to_string(colors.size()) + " colours for " +
             std::to_string(m_width) + " x " + std::to_string(m_height) + " pixels");
    return;
  }
  if (m_format == TextureFormat::RGBA32) {
    std::memcpy(m_data.data(), colors.data(), m_data.size());
  } else {
    for (size_t i = 0; i < colors.size(); ++i) m_data[i] = colors[i].a;
  }
}
// The members must also stay in the order r, g, b, a, which the size alone doesn't prove.
static_assert(sizeof(Color32) == 4, "Color32 is copied as the raw RGBA32 bytes");

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
  // The size depends on the format: a 2 x 2 texture takes 16 bytes as RGBA32 and 4 as Alpha8.
  if (bytes.size() != m_data.size()) {
    LogError("Texture2D: raw data of " + std::to_string(bytes.size()) + " bytes for a texture of " +
             std::to_string(m_data.size()));
    return false;
  }
  std::memcpy(m_data.data(), bytes.data(), bytes.size());
  return true;
}

Image Texture2D::ToImage() const {
  Image image;
  image.width = m_width;
  image.height = m_height;
  image.pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
  for (int y = 0; y < m_height; ++y) {
    uint8_t* out = &image.pixels[static_cast<size_t>(m_height - 1 - y) * m_width * 4];
    const uint8_t* in = &m_data[Index(0, y)];
    if (m_format == TextureFormat::RGBA32) {
      std::memcpy(out, in, static_cast<size_t>(m_width) * 4);
      continue;
    }
    for (int x = 0; x < m_width; ++x) {
      out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
      out[x * 4 + 3] = in[x];
    }
  }
  return image;
}

// Qualified because the member of the same name hides the free function.
bool Texture2D::SavePng(const std::filesystem::path& file) const { return engine::SavePng(ToImage(), file); }

// ---- the renderer's copy ----

bool Texture2D::Upload(Renderer& renderer) const {
  const Image image = ToImage();
  // The copy is refilled only if this renderer made it and it is still valid. A failed update
  // falls through to making a new one.
  if (m_gpu && m_gpuOwner == &renderer && m_gpu->IsValid() && renderer.UpdateTexture(*m_gpu, image)) {
    m_gpuVersion = m_version;
    return true;
  }
  m_gpu = renderer.CreateTexture(image);
  m_gpuOwner = &renderer;
  // Recorded even if creation failed: Resolve also tests the copy itself, so the next draw tries
  // again.
  m_gpuVersion = m_version;
  return m_gpu && m_gpu->IsValid();
}

const Texture* Texture2D::Resolve(Renderer& renderer) const {
  // Edits without Apply leave m_version alone, so an existing valid copy is drawn as last
  // uploaded.
  if (!m_gpu || m_gpuOwner != &renderer || !m_gpu->IsValid() || m_gpuVersion != m_version) {
    if (!Upload(renderer)) return nullptr;
  }
  return m_gpu.get();
}

void Texture2D::Apply() {
  // Raised before uploading so Upload records the new number. With no renderer, the mismatch makes
  // Resolve upload later.
  ++m_version;
  if (Renderer* r = Runtime::Get().GetRenderer()) Upload(*r);
}

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
  Renderer* r = Runtime::Get().GetRenderer();
  if (!r) {
    LogError("Texture2D: ReadPixels without a renderer");
    return;
  }
  ReadPixels(*r, x, y, w, h, destX, destY);
}

void Texture2D::ReadPixels(Renderer& renderer, int x, int y, int w, int h, int destX, int destY) {
  if (w <= 0 || h <= 0) return;
  const Texture* target = renderer.GetRenderTarget();
  // Used to flip the rectangle: with a height of 100, y 10 and h 20 start at row 70 from the top.
  const int targetH = target ? target->Height() : renderer.OutputHeight();
  // The renderer counts rows from the top.
  Image image = renderer.ReadPixels(x, targetH - (y + h), w, h);
  UnpremultiplyAlpha(image);
  // The columns that land inside the texture, the same on every row.
  const int firstCol = std::max(0, -destX), endCol = std::min(w, m_width - destX);
  if (firstCol >= endCol) return;
  for (int row = 0; row < h; ++row) {
    const int ty = destY + row;
    if (ty < 0 || ty >= m_height) continue;
    // Row 0 is the bottom of the rectangle, which is the last row of the image.
    const uint8_t* in = &image.pixels[static_cast<size_t>(h - 1 - row) * w * 4];
    uint8_t* out = &m_data[Index(destX + firstCol, ty)];
    if (m_format == TextureFormat::Alpha8) {
      for (int col = firstCol; col < endCol; ++col) *out++ = in[col * 4 + 3];
    } else {
      std::memcpy(out, in + static_cast<size_t>(firstCol) * 4, static_cast<size_t>(endCol - firstCol) * 4);
    }
  }
}

// ---- premultiplied alpha ----

void UnpremultiplyAlpha(Image& image) {
  // Written as i + 3 < size so an empty image doesn't underflow and an incomplete last pixel is
  // left alone.
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    uint8_t* p = &image.pixels[i];
    const int a = p[3];
    if (a == 255) continue;
    // Also keeps the division below from dividing by zero.
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. Colour above its
    // alpha would exceed 255, hence the min.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a));
  }
}

void PremultiplyAlpha(Image& image) {
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    uint8_t* p = &image.pixels[i];
    const int a = p[3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * a + 127) / 255);
  }
}

}  // namespace engine
