#pragma once
/// A picture kept on the CPU that the game reads and writes pixel by pixel, drawn through a copy
/// on the renderer.
///
/// Coordinates follow the screen's convention: (0, 0) is the bottom-left pixel and rows are
/// numbered upwards, and "row by row" means from the bottom row up (the raw data and the
/// GetPixels arrays). Changes stay on the CPU until Apply() uploads them; a texture drawn before
/// its first Apply (or on a renderer it hasn't been uploaded to yet) uploads its current pixels
/// then. Should the device lose the renderer's copy, the next draw uploads the pixels again.
///
/// A Texture2D is itself a Texture: hand it to a RawImage, a SpriteRenderer or a Material like any
/// other. Main thread only (Apply and drawing talk to the renderer).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

enum class TextureFormat {
  RGBA32,  ///< 4 bytes a pixel: r, g, b, a, straight alpha
  Alpha8,  ///< 1 byte a pixel: alpha only; reads and draws as white with that alpha
};

/// One pixel as bytes.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D final : public Texture {
 public:
  /// A texture of `width` x `height` (clamped to at least 1) with every pixel transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  ~Texture2D() override;
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32) {
    return std::make_shared<Texture2D>(width, height, format);
  }
  /// An RGBA32 texture holding `image` (top row first, as images are).
  static std::shared_ptr<Texture2D> FromImage(const Image& image);

  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  /// Always true: the pixels live here, whatever happens to a renderer.
  bool IsValid() const override { return true; }
  bool IsRenderTarget() const override { return false; }
  /// The renderer's copy, made or refreshed when it is missing, stale or on another renderer.
  const Texture* Resolve(Renderer& renderer) const override;

  TextureFormat Format() const { return m_format; }

  /// The pixel at (x, y); coordinates outside are clamped to the edge. Alpha8 gives (1, 1, 1, a).
  Color GetPixel(int x, int y) const;
  /// Sets one pixel (components clamped to 0..1); outside the texture does nothing. Alpha8 keeps
  /// only the alpha.
  void SetPixel(int x, int y, Color color);
  /// All pixels, row by row from the bottom row.
  std::vector<Color> GetPixels() const;
  /// The pixels of the block x, y, w, h, row by row from its bottom row. A block that isn't
  /// wholly inside the texture is an error: empty result, logged.
  std::vector<Color> GetPixels(int x, int y, int w, int h) const;
  /// Replaces all pixels (exactly Width() * Height() of them, else an error: nothing changes).
  void SetPixels(std::span<const Color> colors);
  /// Replaces the block x, y, w, h (wholly inside, w * h colours, else an error).
  void SetPixels(int x, int y, int w, int h, std::span<const Color> colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);

  /// The pixels as stored: 4 or 1 bytes a pixel, row by row from the bottom row.
  std::span<const uint8_t> GetRawTextureData() const { return m_data; }
  /// The same bytes to change in place (a mask edited every tap); Apply() uploads them.
  std::span<uint8_t> RawTextureDataForWriting() { return m_data; }
  /// Replaces the stored bytes; false (nothing changes) unless the size matches exactly.
  bool LoadRawTextureData(std::span<const uint8_t> bytes);

  /// Uploads the pixels to the current renderer's copy (made on first use). With no renderer
  /// set, the upload waits for the first draw.
  void Apply();
  /// Times Apply() ran: lets a cache of something drawn from this texture tell it is stale.
  uint64_t Version() const { return m_version; }

  /// Copies the rectangle x, y (bottom-left corner, in pixels from the bottom-left of the
  /// renderer's current target), w x h into this texture at (destX, destY). The target is taken
  /// to hold premultiplied colour, as everything blended into a cleared target does, and is
  /// un-premultiplied on the way: the texture holds straight alpha like every other picture.
  /// Parts outside the target or this texture are skipped. Needs Apply() to be drawn, as any
  /// other change. Without a renderer, an error (logged).
  void ReadPixels(int x, int y, int w, int h, int destX, int destY);
  void ReadPixels(Renderer& renderer, int x, int y, int w, int h, int destX, int destY);

  /// The pixels as an image (top row first, straight alpha; Alpha8 as white with that alpha).
  Image ToImage() const;
  /// Writes the pixels as a PNG. False on failure.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * m_width + x) * BytesPerPixel(); }
  int BytesPerPixel() const { return m_format == TextureFormat::RGBA32 ? 4 : 1; }
  bool BlockInside(int x, int y, int w, int h, const char* what) const;
  bool Upload(Renderer& renderer) const;

  int m_width, m_height;
  TextureFormat m_format;
  std::vector<uint8_t> m_data;
  uint64_t m_version = 0;
  // The renderer's copy. Mutable: drawing (a const operation) may have to make it.
  mutable TexturePtr m_gpu;
  mutable const Renderer* m_gpuOwner = nullptr;
  mutable uint64_t m_gpuVersion = 0;  ///< m_version when m_gpu was last filled
};

/// Turns premultiplied colour into straight alpha in place (what to do before saving a layer read
/// back from a render target as a PNG). Pixels with alpha 0 become transparent black.
void UnpremultiplyAlpha(Image& image);
/// The opposite: colour times alpha.
void PremultiplyAlpha(Image& image);

}  // namespace engine
