#pragma once
/// The renderer over SDL's own renderer (the OpenGL one where there is a choice).
///
/// Two ways to make one: in the game's window, with the 1080x1920 canvas letterboxed by SDL's
/// logical size, or offscreen (SDL's `offscreen` video driver, EGL, no display needed), where
/// every frame is drawn into a texture of exactly the requested size so screenshots read back
/// the canvas pixel for pixel. Text is rasterized on the CPU with SDL_ttf. Main thread only.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/renderer.hpp"

typedef struct _TTF_Font TTF_Font;  // SDL_ttf's font handle

namespace engine {

class SdlTexture;

/// Makes a text safe to draw with a font that lacks some glyphs (they would show as boxes).
/// `hasGlyph` tells whether the font draws a code point. Kept: '\n' and every code point the
/// font has. Dropped: other control characters, and missing invisible helpers (joiners,
/// variation selectors, skin-tone modifiers, combining marks) that only decorate a neighbour.
/// Any other missing code point, and every byte that isn't valid UTF-8, becomes '?' (or is
/// dropped when the font has no '?' either).
std::string ReplaceMissingGlyphs(std::string_view utf8, const std::function<bool(char32_t)>& hasGlyph);

/// Copies any SDL surface into straight-alpha RGBA8 pixels. Empty image if SDL can't convert it.
Image ImageFromSurface(SDL_Surface* surface);

class SdlRenderer : public Renderer {
 public:
  /// A renderer drawing into `window` (which the caller keeps and destroys after the renderer;
  /// make it with SDL_WINDOW_OPENGL so SDL needn't rebuild it). The output is logicalW x
  /// logicalH, scaled to fit the window and letterboxed. Null (error logged) on failure.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, int logicalW,
                                                      int logicalH, bool vsync);
  /// A renderer with no visible window whose frames are width x height. Starts SDL video on the
  /// `offscreen` driver when video isn't running yet (and stops it again when destroyed). Null
  /// (error logged) when the machine can't do it: no screenshots then.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);

  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int OutputWidth() const override { return m_width; }
  int OutputHeight() const override { return m_height; }
  void BeginFrame(Color clear) override;
  void Present() override;
  /// Draws nothing for a texture that is invalid, from another renderer, or the current target.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend) override;
  /// On failure (empty image, too big, lost device) an invalid texture of the image's size.
  TexturePtr CreateTexture(const Image& image) override;
  TexturePtr CreateRestorableTexture(const Image& image, PixelSource source) override;
  bool UpdateTexture(Texture& texture, const Image& image) override;
  TexturePtr CreateRenderTarget(int width, int height) override;
  /// Drawing into an invalid target draws nothing until another target is set.
  void SetRenderTarget(const Texture* target) override;
  const Texture* GetRenderTarget() const override { return m_requestedTarget; }
  void Clear(Color color) override;
  /// Clips in output pixels (the logical canvas in a window). Dropped when the target changes.
  void SetClipRect(std::optional<PixelRect> rect) override;
  Image ReadPixels() override;
  Image ReadPixels(int x, int y, int w, int h) override;
  uint64_t TargetResets() const override { return m_targetResets; }
  Image RenderText(const std::string& utf8, const TextStyle& style) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
  int DrawCallsThisFrame() const override { return m_drawCalls; }

  /// Call with every SDL event. After a device reset, textures made with a pixel source are
  /// filled from it again, the others turn invalid (their owners make them again), and render
  /// targets come back transparent; after a targets reset, render targets are cleared
  /// transparent. Their content is gone either way: TargetResets() counts up and the owner
  /// redraws them.
  void HandleEvent(const SDL_Event& event);

  /// SDL's renderer underneath (for read-backs in tools and benchmarks).
  SDL_Renderer* NativeRenderer() const { return m_renderer; }
  bool IsOffscreen() const { return m_screen != nullptr; }

  /// The font used when a style names none: Comic Neue Bold from AssetDir()/fonts (.ttf or
  /// .otf), else the system's copy; "" when neither exists.
  static std::filesystem::path DefaultFontFile();

 private:
  friend class SdlTexture;
  SdlRenderer() = default;

  bool Init(SDL_Window* window, bool vsync);
  SDL_Texture* MakeSdlTexture(int width, int height, bool target, const Image* pixels);
  std::shared_ptr<SdlTexture> MakeImageTexture(const Image& image);
  void ClearSdlTexture(SDL_Texture* texture);
  void Register(const std::shared_ptr<SdlTexture>& texture);
  void Forget(const SdlTexture* texture);
  void BindTarget(const SdlTexture* target);
  void FlushBatch();
  void RebuildTextures();
  void StartFramePacing();
  void PaceFrames();
  void ClearTargets();
  SDL_BlendMode ToSdl(BlendMode blend) const;
  TTF_Font* Font(const TextStyle& style, int outline);
  SDL_Surface* RenderLine(TTF_Font* font, const std::string& text, Color color, int wrapWidth, bool centerLines);

  SDL_Window* m_window = nullptr;
  bool m_ownsWindow = false;
  bool m_ownsVideo = false;
  SDL_Renderer* m_renderer = nullptr;
  int m_width = 0, m_height = 0;
  /// Offscreen only: the frame is drawn here instead of the hidden window.
  SDL_Texture* m_screen = nullptr;
  const SdlTexture* m_target = nullptr;
  /// What SetRenderTarget was given last (null = the screen), even when it can't be drawn into.
  const Texture* m_requestedTarget = nullptr;
  bool m_targetLost = false;
  uint64_t m_targetResets = 0;
  int m_drawCalls = 0;
  bool m_loggedDrawError = false;
  SDL_BlendMode m_premultiplied = SDL_BLENDMODE_INVALID;
  SDL_BlendMode m_multiplyAlpha = SDL_BLENDMODE_INVALID;
  /// Consecutive draws with the same texture and blend wait here and go to SDL as one: SDL
  /// draws them as one GL draw either way, but each of its calls costs as much again on the CPU.
  /// Drawn before anything else reaches SDL (a target, a clip, a clear, an upload, a read-back,
  /// a present, a texture's end), so the order of everything drawn stays as it was asked.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  SDL_Texture* m_batchTexture = nullptr;
  BlendMode m_batchBlend = BlendMode::Alpha;
  /// Frames in flight: every second Present waits until the driver has finished all it was
  /// given, so at most two frames are ever queued (unbounded, the queue grows by each frame's
  /// commands and uploads: gigabytes in a long rendered run). GL renderers only.
  struct FramePacer;
  std::unique_ptr<FramePacer> m_pacer;
  std::vector<std::weak_ptr<SdlTexture>> m_textures;
  size_t m_pruneAt = 64;
  bool m_ttfStarted = false;
  bool m_ttfFailed = false;
  /// Opened fonts by (file, size, outline); null remembers a file that wouldn't open.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
};

}  // namespace engine
