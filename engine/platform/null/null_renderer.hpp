#pragma once
/// A renderer that draws nothing: the logic tests' and the headless program's stand-in.
///
/// It keeps sizes (output, textures, render targets), counts draw calls and lays text out with a
/// fixed advance, so layout code behaves as with a real renderer without fonts or a GPU.
#include <memory>

#include "engine/render/renderer.hpp"

namespace engine {

class NullRenderer : public Renderer {
 public:
  /// Width of one character of text, as a share of the text's pixel size.
  static constexpr float kCharAdvance = 0.55f;
  /// Height of one line of text, as a share of the text's pixel size.
  static constexpr float kLineHeight = 1.2f;

  NullRenderer(int outputWidth, int outputHeight);
  ~NullRenderer() override;

  int OutputWidth() const override { return m_width; }
  int OutputHeight() const override { return m_height; }

  void BeginFrame(Color clear) override;
  void Present() override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend) override;

  TexturePtr CreateTexture(const Image& image) override;
  /// Checks what the SDL renderer checks (one of ours, not a target, same size); keeps nothing.
  bool UpdateTexture(Texture& texture, const Image& image) override;
  TexturePtr CreateRenderTarget(int width, int height) override;
  void SetRenderTarget(const Texture* target) override;
  const Texture* GetRenderTarget() const override { return m_target; }
  void Clear(Color color) override;
  /// Records the clip (ClipRect()); draws nothing either way.
  void SetClipRect(std::optional<PixelRect> rect) override { m_clip = rect; }
  /// A fully transparent image of the current target's size.
  Image ReadPixels() override;
  /// A fully transparent image of the rectangle's size.
  Image ReadPixels(int x, int y, int w, int h) override;

  /// A transparent image of MeasureText's size.
  Image RenderText(const std::string& utf8, const TextStyle& style) override;
  /// kCharAdvance * pixelSize per code point, kLineHeight * pixelSize per line; lines break at
  /// '\n' and, with a wrap width, wherever the next character would pass it. The outline adds
  /// its thickness on every side.
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;

  int DrawCallsThisFrame() const override { return m_drawCalls; }
  /// Sizes only: pictures are neither read nor painted for it.
  bool DrawsPixels() const override { return false; }

  /// Triangles (indices / 3, or vertices / 3 without indices) drawn since BeginFrame.
  int TrianglesThisFrame() const { return m_triangles; }
  /// Number of Present() calls so far.
  int FramesPresented() const { return m_frames; }
  /// The render target drawn into now; null = the screen.
  const Texture* CurrentTarget() const { return m_target; }
  /// The clip set last, dropped by BeginFrame and SetRenderTarget.
  std::optional<PixelRect> ClipRect() const { return m_clip; }

 private:
  int m_width, m_height;
  int m_drawCalls = 0;
  int m_triangles = 0;
  int m_frames = 0;
  const Texture* m_target = nullptr;
  std::optional<PixelRect> m_clip;
  /// Shared with every texture made here; false once the renderer is gone.
  std::shared_ptr<bool> m_alive;
};

}  // namespace engine
