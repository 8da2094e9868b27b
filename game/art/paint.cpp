/*
 * Works out the costlier shape distances, composites and resamples premultiplied float pixels,
 * blurs picture alpha into shadows, and converts a finished canvas to 8-bit straight alpha. Arc
 * and Field do their set-up once in the constructor so that sampling per pixel stays cheap. Most
 * painting here goes through Canvas::Blend, which checks no bounds, so callers clip first;
 * DrawScaled writes premultiplied pixels itself. Canvas::ToImage comes last and leaves the canvas
 * unchanged. The noise and random functions depend only on their inputs and seeds, so pictures
 * repeat exactly.
 */
#include "game/art/paint.hpp"

#include <array>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art {

// ---------------------------------------------------------------------------------------------

Arc::Arc(Vec2 c, float r, float from, float to, float halfWidth)
    : c_(c), r_(r), halfWidth_(halfWidth) {
  // Swapped ends still describe the sweep between the two numbers, not the shorter way round: 3 to
  // -3 passes through 0.
  if (to < from) std::swap(from, to);
  const float mid = (from + to) * 0.5f;
  half_ = std::min((to - from) * 0.5f, kPi);
  // Turning by -mid makes the arc symmetric about the x axis, so Distance can fold the lower half
  // onto the upper and test a single end point.
  cos_ = std::cos(-mid);
  sin_ = std::sin(-mid);
  end_ = {r * std::cos(half_), r * std::sin(half_)};
  // Box of the end points plus every axis extreme the arc passes.
  auto at = [&](float a) { return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
  const Vec2 a = at(from), b = at(to);
  bounds_ = Box{a.x, a.y, a.x, a.y}.Join(Box{b.x, b.y, b.x, b.y});
  // Axis extremes lie at whole quarter turns. From 0.5 to 2.0 radians, k starts at ceil(0.32) = 1
  // and stops before 2, adding only the point at pi/2; without it the box would cut off the arc's
  // bulge.
  const float first = std::ceil(from / (kPi * 0.5f));
  for (float k = first; k * kPi * 0.5f <= to; k += 1) {
    const Vec2 p = at(k * kPi * 0.5f);
    bounds_ = bounds_.Join(Box{p.x, p.y, p.x, p.y});
  }
  bounds_ = bounds_.Grow(halfWidth);
}

// Rotates the point into the arc's own frame, then uses the sign of a cross product in place of an
// angle. A full ring needs the separate kPi test, because its end ray lies on the fold, where
// rounding could flip that sign.
float Arc::Distance(float x, float y) const {
  const float dx = x - c_.x, dy = y - c_.y;
  const float px = dx * cos_ - dy * sin_;
  const float py = std::fabs(dx * sin_ + dy * cos_);
  // Inside the opening when the point's angle is at most half_ (compare with the end's ray).
  if (px * end_.y - py * end_.x >= 0 || half_ >= kPi) return std::fabs(Len(px, py) - r_) - halfWidth_;
  // Past the opening the nearest part of the arc is its end point, which gives the round cap.
  return Len(px - end_.x, py - end_.y) - halfWidth_;
}

float Polygon::Distance(float x, float y) const {
  const size_t n = points.size();
  // Fewer than three points enclose nothing, so the shape reports itself far away; 1e9 still fits
  // an int after SkipPixels scales it.
  if (n < 3) return 1e9f;
  float best = 1e30f;
  bool inside = false;
  // j trails i by one, starting at the last point, so the closing edge is included.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 vi = points[i], vj = points[j];
    const float ex = vj.x - vi.x, ey = vj.y - vi.y;
    const float wx = x - vi.x, wy = y - vi.y;
    const float len2 = ex * ex + ey * ey;
    // Clamping the projection keeps the nearest point on the edge. Repeated points give a
    // zero-length edge, which falls back to its vertex instead of dividing by zero.
    const float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
    const float bx = wx - ex * h, by = wy - ey * h;
    // Squared distances are compared so that one square root after the loop is enough.
    best = std::min(best, bx * bx + by * by);
    // Even-odd crossing test along +x.
    if ((vi.y > y) != (vj.y > y) && x < vi.x + (y - vi.y) * ex / ey) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(best) - rounding;
}

Polygon StarPolygon(Vec2 o, float outer, float inner, float rounding, int points, float turn) {
  Polygon p;
  p.rounding = rounding;
  for (int i = 0; i < points * 2; ++i) {
    // With y down, -pi/2 points straight up. Outer and inner points alternate, so five points take
    // ten steps of 36 degrees.
    const float a = turn - kPi * 0.5f + i * kPi / points;
    const float k = i % 2 == 0 ? outer : inner;
    p.points.push_back({o.x + std::cos(a) * k, o.y + std::sin(a) * k});
  }
  return p;
}

Box Polygon::Bounds() const {
  // An inside-out box is the neutral start for Join. With no points it stays inside out, and
  // PixelRange turns it into an empty range.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec2& p : points) b = b.Join(Box{p.x, p.y, p.x, p.y});
  return b.Grow(rounding);
}

// ---------------------------------------------------------------------------------------------

Field::Field(Box area, float reach, float cell)
    : cell_(std::max(cell, 0.25f)), inv_(1.0f / cell_), reach_(reach) {
  // The margin leaves room for the `reach` band that Add and Remove update around shapes inside
  // `area`.
  const Box b = area.Grow(reach + 2.0f * cell_);
  ox_ = b.x0;
  oy_ = b.y0;
  // Nodes are fence posts: 10 pixels at a cell of 2 need 5 + 1 = 6. At least two are kept because
  // a bilinear sample reads a right and a lower neighbour.
  w_ = std::max(2, static_cast<int>(std::ceil((b.x1 - b.x0) * inv_)) + 1);
  h_ = std::max(2, static_cast<int>(std::ceil((b.y1 - b.y0) * inv_)) + 1);
  // Nodes start at `reach`, meaning nothing near, and Add lowers them by minimum. Copies share
  // these nodes but keep their own bounds_, so add the shapes before copying.
  d_ = std::make_shared<std::vector<float>>(static_cast<size_t>(w_) * h_, reach);
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : w_(std::max(width, 0)), h_(std::max(height, 0)),
      px_(static_cast<float*>(std::calloc(static_cast<size_t>(w_) * h_ * 4 + 4, sizeof(float)))) {
  // The four spare floats keep the request above zero even for an empty canvas, so null here means
  // the allocation failed.
  if (!px_) throw std::bad_alloc();
}

// Rounds outwards so partly touched pixels count: -3.2 to 4.1 on a 10-pixel canvas gives 0 to 5. A
// box wholly outside yields an empty range. The cast comes before the clamp, so coordinates must
// fit an int.
void Canvas::PixelRange(Box b, int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::clamp(static_cast<int>(std::floor(b.x0)), 0, w_);
  y0 = std::clamp(static_cast<int>(std::floor(b.y0)), 0, h_);
  x1 = std::clamp(static_cast<int>(std::ceil(b.x1)), 0, w_);
  y1 = std::clamp(static_cast<int>(std::ceil(b.y1)), 0, h_);
}

void DrawScaled(Canvas& dst, const Canvas& src) {
  // An empty source has no pixel to sample and would give std::clamp an upper bound below its
  // lower one.
  if (src.Width() <= 0 || src.Height() <= 0) return;
  const float sx = static_cast<float>(src.Width()) / dst.Width();
  const float sy = static_cast<float>(src.Height()) / dst.Height();
  std::vector<int> col0(dst.Width());
  std::vector<float> colT(dst.Width());
  for (int x = 0; x < dst.Width(); ++x) {
    // Maps pixel centres to pixel centres. Stretching 4 columns to 8, x = 3 lands on 1.25, so
    // column 1 with weight 0.25; x = 7 lands on 3, stored as column 2 with weight 1 so that a
    // right neighbour exists.
    const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, src.Width() - 1.0f);
    col0[x] = std::min(static_cast<int>(fx), std::max(src.Width() - 2, 0));
    colT[x] = fx - col0[x];
  }
  // In a one-column source each pixel serves as its own right neighbour.
  const int dx = src.Width() > 1 ? 4 : 0;
  for (int y = 0; y < dst.Height(); ++y) {
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, src.Height() - 1.0f);
    const int y0 = std::min(static_cast<int>(fy), std::max(src.Height() - 2, 0));
    const int y1 = std::min(y0 + 1, src.Height() - 1);
    const float ty = fy - y0;
    float* out = dst.Pixel(0, y);
    for (int x = 0; x < dst.Width(); ++x, out += 4) {
      const float* a = src.Pixel(col0[x], y0);
      const float* b = src.Pixel(col0[x], y1);
      if (a[3] <= 0.0f && a[3 + dx] <= 0.0f && b[3] <= 0.0f && b[3 + dx] <= 0.0f) continue;
      const float tx = colT[x];
#if defined(__SSE2__)
      const __m128 vtx = _mm_set1_ps(tx), vty = _mm_set1_ps(ty);
      const __m128 a0 = _mm_loadu_ps(a), a1 = _mm_loadu_ps(a + dx);
      const __m128 b0 = _mm_loadu_ps(b), b1 = _mm_loadu_ps(b + dx);
      const __m128 top = _mm_add_ps(a0, _mm_mul_ps(_mm_sub_ps(a1, a0), vtx));
      const __m128 bottom = _mm_add_ps(b0, _mm_mul_ps(_mm_sub_ps(b1, b0), vtx));
      const __m128 p = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), vty));
      // Both pictures are premultiplied, so "over" only scales what lies below by one minus the
      // new alpha, and transparent neighbours don't tint the interpolated edges.
      const __m128 keep = _mm_sub_ps(_mm_set1_ps(1.0f), _mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)));
      _mm_storeu_ps(out, _mm_add_ps(p, _mm_mul_ps(_mm_loadu_ps(out), keep)));
#else
      float p[4];
      for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (a[k + dx] - a[k]) * tx;
        const float bottom = b[k] + (b[k + dx] - b[k]) * tx;
        p[k] = top + (bottom - top) * ty;
      }
      const float keep = 1.0f - p[3];
      for (int k = 0; k < 4; ++k) out[k] = p[k] + out[k] * keep;
#endif
    }
  }
}

void DrawImage(Canvas& c, const Image& img, int x, int y, float opacity) {
  // The loop bounds are in image pixels. A 20-wide image at x = -5 on a 10-wide canvas uses
  // columns 5 to 14, which land on 0 to 9.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(img.width, c.Width() - x), y1 = std::min(img.height, c.Height() - y);
  for (int j = y0; j < y1; ++j) {
    const uint8_t* p = &img.pixels[(static_cast<size_t>(j) * img.width + x0) * 4];
    for (int i = x0; i < x1; ++i, p += 4) {
      if (p[3] == 0) continue;
      c.Blend(x + i, y + j, Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, opacity);
    }
  }
}

namespace {
/// One box-blur pass of radius r along rows (step 1) or columns (step = width) of a float plane,
/// with a running sum, so the cost doesn't grow with the radius.
void BoxBlur(std::vector<float>& v, int w, int h, int r, bool rows) {
  const int n = rows ? w : h, lines = rows ? h : w;
  const size_t step = rows ? 1 : static_cast<size_t>(w);
  // The results overwrite the plane, so the window must read from an untouched copy of the line.
  std::vector<float> line(static_cast<size_t>(n));
  const float inv = 1.0f / (2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    float* base = rows ? &v[static_cast<size_t>(l) * w] : &v[static_cast<size_t>(l)];
    for (int i = 0; i < n; ++i) line[i] = base[i * step];
    float sum = 0;
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += line[i];
    for (int i = 0; i < n; ++i) {
      base[i * step] = sum * inv;
      if (i + r + 1 < n) sum += line[i + r + 1];
      if (i - r >= 0) sum -= line[i - r];
    }
  }
}
}  // namespace

void DrawImageShadow(Canvas& c, const Image& img, int x, int y, float blur, Color color) {
  if (img.Empty()) return;
  // Two box passes each way come close to a Gaussian; at this radius an edge ramps over about
  // `blur` pixels, as a painted shape's feathered edge does.
  const int r = std::max(1, static_cast<int>(std::lround(blur * 0.22f)));
  // Two passes spread alpha by at most 2r pixels, so this border keeps the shadow from being cut
  // off. A blur of 20 gives r = 4 and a pad of 9.
  const int pad = 2 * r + 1, w = img.width + 2 * pad, h = img.height + 2 * pad;
  std::vector<float> a(static_cast<size_t>(w) * h, 0.0f);
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i)
      a[static_cast<size_t>(j + pad) * w + i + pad] = img.pixels[(static_cast<size_t>(j) * img.width + i) * 4 + 3] / 255.0f;
  for (int pass = 0; pass < 2; ++pass) {
    BoxBlur(a, w, h, r, true);
    BoxBlur(a, w, h, r, false);
  }
  // The padded plane starts `pad` pixels up and left of the picture, which keeps the shadow
  // aligned with it.
  const int ox = x - pad, oy = y - pad;
  for (int j = std::max(0, -oy); j < std::min(h, c.Height() - oy); ++j)
    for (int i = std::max(0, -ox); i < std::min(w, c.Width() - ox); ++i)
      c.Blend(ox + i, oy + j, color, a[static_cast<size_t>(j) * w + i]);
}

void FillVertical(Canvas& c, const Gradient& g) {
  for (int y = 0; y < c.Height(); ++y) {
    const Color col = g.At((y + 0.5f) / c.Height());
    for (int x = 0; x < c.Width(); ++x) c.Blend(x, y, col, 1.0f);
  }
}

Image Canvas::ToImage() const {
  // Half a step of dither hides the bands 8-bit channels leave in wide soft gradients. A small
  // tile of hashed offsets is plenty and keeps this pass cheap.
  static const auto kDither = [] {
    std::array<float, 64 * 64 * 4> t{};
    for (uint32_t i = 0; i < 64 * 64; ++i) {
      uint32_t h = i * 0x27d4eb2du;
      h = (h ^ (h >> 15)) * 0x2c1b3c6du;
      const float d = ((h >> 8) & 0xFF) / 255.0f;
      // One offset for all three colour channels makes the dither vary brightness, not hue. It is
      // added before truncation, so 100.3 becomes 101 in roughly three pixels of ten.
      t[i * 4] = t[i * 4 + 1] = t[i * 4 + 2] = d;
      t[i * 4 + 3] = 0.5f;  // alpha rounds, it is never dithered
    }
    return t;
  }();
  Image img;
  if (w_ <= 0 || h_ <= 0) return img;
  img.width = w_;
  img.height = h_;
  img.pixels.resize(static_cast<size_t>(w_) * h_ * 4);
  for (int y = 0; y < h_; ++y) {
    const float* dither = &kDither[(y & 63) * 64 * 4];
    const float* row = &px_[static_cast<size_t>(y) * w_ * 4];
    uint8_t* out = &img.pixels[static_cast<size_t>(y) * w_ * 4];
    // First as if every pixel were opaque (premultiplied = straight there)...
    int x = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(255.0f), top = _mm_set1_ps(255.0f);
    for (; x + 4 <= w_; x += 4) {
      const float* p = row + x * 4;
      const float* dt = dither + (x & 63) * 4;
      __m128i q[4];
      for (int k = 0; k < 4; ++k) {
        const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(p + k * 4), scale), _mm_loadu_ps(dt + k * 4));
        // The cap comes before truncation, so full white plus dither stays at 255.
        q[k] = _mm_cvttps_epi32(_mm_min_ps(v, top));
      }
      const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), packed);
    }
#endif
    for (; x < w_; ++x)
      for (int k = 0; k < 4; ++k)
        out[x * 4 + k] = static_cast<uint8_t>(
            static_cast<int>(std::min(row[x * 4 + k] * 255.0f + dither[(x & 63) * 4 + k], 255.0f)));
    // ...then redo the see-through ones, un-premultiplying.
    for (x = 0; x < w_; ++x) {
      const float* p = row + x * 4;
      if (p[3] >= 1.0f) continue;
      uint8_t* o = out + x * 4;
      const float a = Clamp01(p[3]);
      if (a <= 0.0f) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Dividing by alpha restores straight colour: 0.25 stored at alpha 0.5 gives 127.5 before
      // dither. Zero alpha was handled above, so the division is defined.
      const float inv = 255.0f / a, d = dither[(x & 63) * 4];
      for (int k = 0; k < 3; ++k)
        o[k] = static_cast<uint8_t>(static_cast<int>(std::min(p[k] * inv + d, 255.0f)));
      o[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return img;
}

// ---------------------------------------------------------------------------------------------

float Fbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so the layers don't repeat one lattice at different scales.
    sum += ValueNoise(x, y, seed + i * 101u) * amp;
    norm += amp;
    x *= 2.0f;
    y *= 2.0f;
    amp *= 0.5f;
  }
  // Dividing by the summed weights, 0.875 for three octaves, keeps the result in 0..1; no octaves
  // gives 0.
  return norm > 0 ? sum / norm : 0.0f;
}

// A xorshift step, which would stay stuck at zero; the constructor sets the lowest bit, and these
// shifts never turn a non-zero state into zero. The low 24 bits fit a float exactly, so the result
// stays below 1.
float Random::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return (s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

}  // namespace art
