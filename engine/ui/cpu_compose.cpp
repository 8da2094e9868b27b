/*
 * Draws a UI subtree into a float buffer and converts that to an 8-bit image. ComposeOnCpu sets up
 * the buffer and starts Composer::Tree at the root; Tree walks parents before children, carrying
 * geometry and fader alpha down, and passes each picture to Picture, which maps screen pixels back
 * into the object's local box and blends what Sample reads there. Colours stay premultiplied by
 * alpha until the last loop divides it out again. Screen y runs up while image rows run down, so
 * rows are flipped on writing.
 */
#include "engine/ui/cpu_compose.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui.hpp"

namespace engine {
namespace {

/// Premultiplied float colour of the picture at texture coordinates u, v (0..1, v down), sampled
/// bilinearly with the edge clamped.
void Sample(const Image& img, float u, float v, float out[4]) {
  // Texel centres lie at half positions, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an
  // even mix of texels 1 and 2. The clamp keeps both neighbours inside the picture.
  const float fx = std::clamp(u * static_cast<float>(img.width) - 0.5f, 0.0f, static_cast<float>(img.width - 1));
  const float fy = std::clamp(v * static_cast<float>(img.height) - 0.5f, 0.0f, static_cast<float>(img.height - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  const int xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  out[0] = out[1] = out[2] = out[3] = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t* p = &img.pixels[(static_cast<size_t>(ys[k]) * img.width + xs[k]) * 4];
    // Weighting colour by alpha keeps the hidden colour of transparent texels from bleeding into
    // the edges.
    const float a = p[3] / 255.0f * w[k];
    out[0] += p[0] / 255.0f * a;
    out[1] += p[1] / 255.0f * a;
    out[2] += p[2] / 255.0f * a;
    out[3] += a;
  }
}

// Holds pixelsOf by reference, so it must not outlive the call that made it.
struct Composer {
  int width, height;
  const PixelSource& pixelsOf;
  std::vector<float> px;  ///< premultiplied RGBA, top row first

  void Picture(const Image& img, const UiGeometry& g, Vec2 lo, Vec2 hi, Vec2 uvMin, Vec2 uvMax, Color tint) {
    if (img.Empty() || hi.x <= lo.x || hi.y <= lo.y) return;
    const Affine2 toLocal = g.toScreen.Inverse();
    // The picture's screen box.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // All four corners are needed, because under rotation any of them can be the outermost.
    for (const Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
      const Vec2 s = g.toScreen.Apply(corner);
      minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height, static_cast<int>(std::ceil(maxY)));
    // The sample is premultiplied already, so its colour channels need the tint's alpha as well as
    // the tint's colour.
    const float tint4[4] = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
    for (int sy = y0; sy < y1; ++sy) {
      for (int sx = x0; sx < x1; ++sx) {
        const Vec2 l = toLocal.Apply({static_cast<float>(sx) + 0.5f, static_cast<float>(sy) + 0.5f});
        // The box only bounds a rotated picture, so each pixel centre is tested in local space.
        // The upper edges are excluded, so two pictures sharing an edge do not both draw a centre
        // lying on it.
        if (l.x < lo.x || l.x >= hi.x || l.y < lo.y || l.y >= hi.y) continue;
        const float fu = (l.x - lo.x) / (hi.x - lo.x), fv = (l.y - lo.y) / (hi.y - lo.y);
        float c[4];
        // Texture rows run top to bottom; local y runs up.
        Sample(img, uvMin.x + (uvMax.x - uvMin.x) * fu, uvMin.y + (uvMax.y - uvMin.y) * (1 - fv), c);
        for (int k = 0; k < 4; ++k) c[k] *= tint4[k];
        if (c[3] <= 0) continue;
        // Row 0 of the buffer is the top: with height 100, sy = 0 writes row 99.
        float* d = &px[(static_cast<size_t>(height - 1 - sy) * width + sx) * 4];
        // Premultiplied "over": half-transparent black (0, alpha 0.5) on opaque white leaves 0 + 1
        // * 0.5 = 0.5 in colour and 0.5 + 1 * 0.5 = 1 in alpha.
        for (int k = 0; k < 4; ++k) d[k] = c[k] + d[k] * (1 - c[3]);
      }
    }
  }

  void Tree(const GameObject* o, const UiGeometry& parent, float parentAlpha, bool isRoot) {
    if (!o->ActiveInHierarchy()) return;
    const float alpha = FaderAlpha(o, parentAlpha);
    if (alpha <= 0.001f) return;
    // The root's geometry arrives finished from ComputeGeometry; applying ChildGeometry to it
    // would place it twice.
    const UiGeometry g = isRoot ? parent : ChildGeometry(parent, o);
    if (auto* image = o->GetComponent<UiImage>(); image && image->enabled()) {
      Color tint = image->color;
      tint.a *= alpha;
      Vec2 lo = g.LocalMin(), hi = g.LocalMax();
      const TexturePtr& sprite = image->sprite;
      if (image->preserveAspect && sprite && sprite->Width() > 0 && sprite->Height() > 0) {
        const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // Shrinks the longer side and centres the rest: a square sprite in a 200x100 box moves
        // lo.x by 50 and ends 100 further on.
        if (w / h > aspect) {
          lo.x += (w - h * aspect) * 0.5f;
          hi.x = lo.x + h * aspect;
        } else {
          lo.y += (h - w / aspect) * 0.5f;
          hi.y = lo.y + w / aspect;
        }
      }
      if (sprite) Picture(pixelsOf(*sprite), g, lo, hi, {0, 0}, {1, 1}, tint);
    } else if (auto* raw = o->GetComponent<RawImage>(); raw && raw->enabled() && raw->texture) {
      Color tint = raw->color;
      tint.a *= alpha;
      Picture(pixelsOf(*raw->texture), g, g.LocalMin(), g.LocalMax(), raw->uvMin, raw->uvMax, tint);
    }
    for (const auto& child : o->Children()) Tree(child.get(), g, alpha, false);
  }
};

}  // namespace

Image ComposeOnCpu(const GameObject* root, int width, int height, const PixelSource& pixelsOf) {
  Image out;
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  // Without a root the result is still a transparent image of the requested size.
  if (!root || out.Empty()) return out;
  Composer c{out.width, out.height, pixelsOf, std::vector<float>(static_cast<size_t>(out.width) * out.height * 4, 0.0f)};
  c.Tree(root, ComputeGeometry(root), 1.0f, true);
  for (size_t i = 0; i < out.pixels.size(); i += 4) {
    const float a = c.px[i + 3];
    // Untouched pixels stay transparent black, and the division below never meets a zero alpha.
    if (a <= 0) continue;
    // Back to straight alpha: a stored red of 0.25 at alpha 0.5 becomes 0.5, written as 128.
    for (int k = 0; k < 3; ++k) out.pixels[i + k] = static_cast<uint8_t>(std::lround(std::clamp(c.px[i + k] / a, 0.0f, 1.0f) * 255));
    out.pixels[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
  }
  return out;
}

}  // namespace engine
