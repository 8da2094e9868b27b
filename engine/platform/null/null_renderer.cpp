/*
 * Stands in for a renderer by keeping its books only: sizes, counters, current target and clip are
 * real, while pictures come back as zero bytes. Textures made here share one flag with their
 * renderer, and the destructor sets it to false, so a texture that outlives its renderer can still
 * answer IsValid. Text size is plain arithmetic on the character count, and RenderText takes its
 * image size from MeasureText, so the two agree. BeginFrame resets target, clip and the per-frame
 * counters, while the count of presented frames runs on.
 */
#include "engine/platform/null/null_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class NullTexture : public Texture {
 public:
  NullTexture(int width, int height, bool target, std::shared_ptr<bool> alive)
      : m_width(width), m_height(height), m_target(target), m_alive(std::move(alive)) {}
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  bool IsValid() const override { return *m_alive; }
  bool IsRenderTarget() const override { return m_target; }
  // Which renderer made the texture is told by the address of this flag, not by its value.
  const std::shared_ptr<bool>& Owner() const { return m_alive; }

 private:
  int m_width, m_height;
  bool m_target;
  std::shared_ptr<bool> m_alive;
};

}  // namespace

NullRenderer::NullRenderer(int outputWidth, int outputHeight)
    : m_width(std::max(outputWidth, 0)),
      m_height(std::max(outputHeight, 0)),
      m_alive(std::make_shared<bool>(true)) {}

NullRenderer::~NullRenderer() { *m_alive = false; }

void NullRenderer::BeginFrame(Color) {
  m_target = nullptr;
  m_clip.reset();
  m_drawCalls = 0;
  m_triangles = 0;
}

void NullRenderer::Present() { ++m_frames; }

void NullRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode) {
  ++m_drawCalls;
  // A CPU-side texture makes its copy here as it would on a real renderer, so code that holds
  // on to that copy behaves the same in logic runs.
  if (texture) texture->Resolve(*this);
  // Four vertices with six indices count as 6 / 3 = 2 triangles; an incomplete last triangle is
  // dropped by the division.
  m_triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

TexturePtr NullRenderer::CreateTexture(const Image& image) {
  return std::make_shared<NullTexture>(std::max(image.width, 0), std::max(image.height, 0), false,
                                       m_alive);
}

bool NullRenderer::UpdateTexture(Texture& texture, const Image& image) {
  auto* ours = dynamic_cast<NullTexture*>(&texture);
  // Another living null renderer's flag is true as well, hence the pointer comparison. The sizes
  // are matched before the byte count, so the casts there see no negative number.
  return ours && ours->Owner() == m_alive && *m_alive && !ours->IsRenderTarget() &&
         image.width == ours->Width() && image.height == ours->Height() &&
         image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

TexturePtr NullRenderer::CreateRenderTarget(int width, int height) {
  return std::make_shared<NullTexture>(std::max(width, 0), std::max(height, 0), true, m_alive);
}

void NullRenderer::SetRenderTarget(const Texture* target) {
  // A texture that is no render target selects the screen, just as null does. The pointer owns
  // nothing: ReadPixels follows it later, so the target must live until another is set or
  // BeginFrame runs.
  m_target = target && target->IsRenderTarget() ? target : nullptr;
  m_clip.reset();
}

void NullRenderer::Clear(Color) {}

Image NullRenderer::ReadPixels() {
  Image image;
  image.width = m_target ? m_target->Width() : m_width;
  image.height = m_target ? m_target->Height() : m_height;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  return image;
}

Image NullRenderer::ReadPixels(int, int, int w, int h) {
  Image image;
  image.width = std::max(w, 0);
  image.height = std::max(h, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  return image;
}

Vec2 NullRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty() || style.pixelSize <= 0) return {0, 0};
  const float advance = kCharAdvance * static_cast<float>(style.pixelSize);
  // At pixel size 20 a character is 11 wide, so a wrap width of 100 gives 9 per line. At least one
  // fits, which also keeps the division below from dividing by zero; 0 means no wrapping.
  const int perLine =
      style.wrapWidth > 0 ? std::max(1, static_cast<int>(style.wrapWidth / advance)) : 0;

  int lines = 0, widest = 0, inLine = 0;
  auto endParagraph = [&] {
    if (perLine > 0 && inLine > perLine) {
      // Rounds up: 20 characters at 9 per line take (20 + 8) / 9 = 3 lines.
      lines += (inLine + perLine - 1) / perLine;
      widest = std::max(widest, perLine);
    } else {
      // An empty paragraph still takes a line, so "a\n" is two lines high.
      lines += 1;
      widest = std::max(widest, inLine);
    }
    inLine = 0;
  };
  for (unsigned char c : utf8) {
    if (c == '\n') {
      endParagraph();
    } else if ((c & 0xC0) != 0x80) {  // count code points, not bytes
      ++inLine;
    }
  }
  // The last paragraph has no '\n' to close it.
  endParagraph();

  const float outline = 2.0f * static_cast<float>(std::max(style.outlinePixels, 0));
  return {std::ceil(static_cast<float>(widest) * advance) + outline,
          std::ceil(static_cast<float>(lines) * kLineHeight * static_cast<float>(style.pixelSize)) +
              outline};
}

Image NullRenderer::RenderText(const std::string& utf8, const TextStyle& style) {
  const Vec2 size = MeasureText(utf8, style);
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  return image;
}

std::unique_ptr<Renderer> MakeNullRenderer(int outputWidth, int outputHeight) {
  return std::make_unique<NullRenderer>(outputWidth, outputHeight);
}

}  // namespace engine
