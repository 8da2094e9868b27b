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
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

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
  /// Masks what is drawn already: every channel of the destination times the source's alpha,
  /// dst * src.a (the source's colour is ignored). Keeps a premultiplied layer premultiplied,
  /// so a layer masked this way still composites with Premultiplied.
  MultiplyAlpha,
};

/// RGBA8 pixels, row-major, top row first, straight (not premultiplied) alpha.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
  /// Set by BleedIntoTransparent: the transparent pixels at the picture's edges carry their
  /// neighbours' colour already, so a renderer need not do it again. Whoever changes the pixels
  /// afterwards clears it.
  bool edgesBled = false;
  bool Empty() const { return width <= 0 || height <= 0; }
};

/// Transparent pixels keep whatever colour the painter left (mostly black). Linear filtering
/// blends that colour into the sprite's edge, which shows as a dark fringe on our pastels, so
/// this gives every transparent pixel next to a visible one its visible neighbours' mean colour.
/// Alpha stays 0; a second call changes nothing. Sets `edgesBled`. Any thread.
void BleedIntoTransparent(Image& image);

/// A rectangle of output pixels: top-left corner (y down), width and height.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Renderer;

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// False once the renderer that made it is gone (or lost it in a device reset).
  virtual bool IsValid() const = 0;
  /// Set only on textures made with CreateRenderTarget.
  virtual bool IsRenderTarget() const = 0;
  /// What `renderer` actually draws for this texture: the texture itself, or for a texture kept
  /// on the CPU (Texture2D) its copy on that renderer, made or refreshed on demand. Null draws
  /// nothing. Called by the renderers from DrawTriangles; main thread only.
  virtual const Texture* Resolve(Renderer& /*renderer*/) const { return this; }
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
  bool centerLines = false;  ///< wrapped lines centred on each other (else flush left)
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

  /// A texture from pixels (straight alpha RGBA8). The renderer keeps no copy of them: should
  /// the device lose its textures (a phone's GPU reset), this one turns invalid (IsValid false)
  /// and whoever holds it makes it again.
  virtual TexturePtr CreateTexture(const Image& image) = 0;
  /// Makes a texture's pixels again, on the main thread, after the device lost them.
  using PixelSource = std::function<Image()>;
  /// The same for pixels that `source` can make again (a picture read back from the picture
  /// cache or its file): after a device reset the texture fills itself from `source` and stays
  /// valid, so whatever holds it needn't know. A renderer that never loses textures ignores it.
  virtual TexturePtr CreateRestorableTexture(const Image& image, PixelSource source) {
    (void)source;
    return CreateTexture(image);
  }
  /// Replaces the pixels of a texture made by CreateTexture with an image of the same size
  /// (straight alpha RGBA8). The texture keeps its identity, so whatever holds it shows the new
  /// pixels; they are not kept either, so after a device reset it is invalid (even one made
  /// with a source). False (nothing changes) for a render target, another renderer's texture or
  /// a different size.
  virtual bool UpdateTexture(Texture& texture, const Image& image) = 0;
  /// A texture that can be drawn into. Its content starts fully transparent.
  virtual TexturePtr CreateRenderTarget(int width, int height) = 0;
  /// Draws into `target` from now on; null = the screen. Clears nothing by itself.
  virtual void SetRenderTarget(const Texture* target) = 0;
  /// The target drawn into now; null = the screen.
  virtual const Texture* GetRenderTarget() const = 0;
  /// Clears the current target to `color` (fully transparent allowed). Ignores the clip.
  virtual void Clear(Color color) = 0;
  /// Limits drawing on the current target to `rect` (a scroll list that hides what lies outside
  /// it); nothing = draw everywhere. BeginFrame and SetRenderTarget drop the clip. A renderer
  /// that cannot clip draws everywhere.
  virtual void SetClipRect(std::optional<PixelRect> rect) { (void)rect; }
  /// Reads the current target's pixels back (straight alpha, top row first).
  /// A render target is returned as it is stored: layers drawn with Alpha into a transparent
  /// target hold premultiplied colour, and nothing un-premultiplies it. In a window, read before
  /// Present() (the shown buffer can't be read back); offscreen, any time until the next frame.
  virtual Image ReadPixels() = 0;
  /// The same for the rectangle x, y (top-left corner, y down), w x h of the current target,
  /// clipped to it; pixels outside the target read as transparent black. Cheaper than reading the
  /// whole target when only a few pixels are needed.
  virtual Image ReadPixels(int x, int y, int w, int h) = 0;
  /// How many times render targets have lost their content (a device or targets reset) since the
  /// renderer was made. Whoever owns a target's content (a camera that draws on demand, a cached
  /// layer) compares it with the value at its last draw and redraws when it changed. Cameras that
  /// render every frame need nothing: the next frame redraws them.
  virtual uint64_t TargetResets() const { return 0; }

  /// Rasterizes one text into an image (straight alpha). Empty image for an empty text.
  virtual Image RenderText(const std::string& utf8, const TextStyle& style) = 0;
  /// Pixel width and height a text would take (one line or wrapped).
  virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;

  /// Number of DrawTriangles calls since BeginFrame (for benchmarks).
  virtual int DrawCallsThisFrame() const = 0;

  /// False for a renderer that keeps sizes only (the null renderer of logic runs): pictures are
  /// then neither read nor painted, and textures are size-only.
  virtual bool DrawsPixels() const { return true; }
};

/// The null renderer (engine/platform/null): draws nothing and keeps sizes. What the picture store
/// makes its textures with while no renderer is set.
std::unique_ptr<Renderer> MakeNullRenderer(int outputWidth, int outputHeight);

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
