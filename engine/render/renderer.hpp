#pragma once
/// The renderer: the one way the engine draws.
///
/// Coordinates are output pixels with the origin at the TOP-left (y down), as SDL has them; the
/// engine converts from its bottom-left screen convention before it draws. Every draw call is
/// made between BeginFrame() and Present() on the main thread. Textures are owned by shared
/// pointers; a texture outlives the renderer only as an empty shell (IsValid() false).
///
/// Implementations: SdlRenderer (engine/platform/sdl: SDL's OpenGL renderer in a window or the
/// `offscreen` video driver) and NullRenderer (engine/platform/null: draws nothing, keeps sizes).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

/// One vertex of a textured triangle: output pixel position, colour (multiplied with the texture),
/// texture coordinate 0..1.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

enum class BlendMode {
  Alpha,          ///< straight alpha: src*a + dst*(1-a)
  Premultiplied,  ///< src + dst*(1-a): layers drawn into transparent targets
  Additive,       ///< src*a + dst
  None,           ///< copy
};

/// RGBA8 pixels, row-major, top row first, straight (not premultiplied) alpha.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
  bool Empty() const { return width <= 0 || height <= 0; }
};

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// False once the renderer that made it is gone (or lost it in a device reset).
  virtual bool IsValid() const = 0;
  /// Set only on textures made with CreateRenderTarget.
  virtual bool IsRenderTarget() const = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Text drawing options.
struct TextStyle {
  std::string fontFile;  ///< a .ttf path; "" = the game's default font
  int pixelSize = 48;    ///< point size at which the font is rasterized, in output pixels
  Color color{1, 1, 1, 1};
  int outlinePixels = 0;  ///< 0 = none; else an outline of that thickness in outlineColor
  Color outlineColor{0, 0, 0, 1};
  int wrapWidth = 0;  ///< 0 = one line; else wrap at this many pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Size in pixels of what the renderer draws into (the logical output: the canvas the engine
  /// lays out, not necessarily the window's size).
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  /// Starts a frame: binds the screen and clears it to `clear`.
  virtual void BeginFrame(Color clear) = 0;
  /// Shows the frame (window) or finishes it (offscreen).
  virtual void Present() = 0;

  /// Draws indexed triangles. `texture` may be null (solid colour). Positions in output pixels of
  /// the current target.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;

  /// A texture from pixels (straight alpha RGBA8).
  virtual TexturePtr CreateTexture(const Image& image) = 0;
  /// A texture that can be drawn into. Its content starts fully transparent.
  virtual TexturePtr CreateRenderTarget(int width, int height) = 0;
  /// Draws into `target` from now on; null = the screen. Clears nothing by itself.
  virtual void SetRenderTarget(const Texture* target) = 0;
  /// Clears the current target to `color` (fully transparent allowed).
  virtual void Clear(Color color) = 0;
  /// Reads the current target's pixels back (straight alpha, top row first).
  /// A render target is returned as it is stored: layers drawn with Alpha into a transparent
  /// target hold premultiplied colour, and nothing un-premultiplies it. In a window, read before
  /// Present() (the shown buffer can't be read back); offscreen, any time until the next frame.
  virtual Image ReadPixels() = 0;

  /// Rasterizes one text into an image (straight alpha). Empty image for an empty text.
  virtual Image RenderText(const std::string& utf8, const TextStyle& style) = 0;
  /// Pixel width and height a text would take (one line or wrapped).
  virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;

  /// Number of DrawTriangles calls since BeginFrame (for benchmarks).
  virtual int DrawCallsThisFrame() const = 0;
};

/// Loads a picture file into pixels: PNG (and whatever else SDL_image reads) at its own size,
/// SVG rasterized at width x height (0 = the picture's own size). On failure: an empty image and
/// `error` says why. Thread-safe (no renderer involved).
Image LoadImageFile(const std::filesystem::path& file, int width, int height, std::string* error);
/// Writes pixels as a PNG. False on failure.
bool SavePng(const Image& image, const std::filesystem::path& file);

/// Where the game's assets were installed (the "assets" folder next to the program, or the build
/// folder's). Set by the programs; tests use the build folder.
std::filesystem::path AssetDir();
void SetAssetDir(const std::filesystem::path& dir);

}  // namespace engine
