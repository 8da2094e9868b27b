#include "game/art/paint.hpp"

namespace art {

// ---------------------------------------------------------------------------------------------

Arc::Arc(Vec2 c, float r, float from, float to, float halfWidth)
    : c_(c), r_(r), halfWidth_(halfWidth) {
  if (to < from) std::swap(from, to);
  const float mid = (from + to) * 0.5f;
  half_ = std::min((to - from) * 0.5f, kPi);
  cos_ = std::cos(-mid);
  sin_ = std::sin(-mid);
  end_ = {r * std::cos(half_), r * std::sin(half_)};
  // Box of the end points plus every axis extreme the arc passes.
  auto at = [&](float a) { return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
  const Vec2 a = at(from), b = at(to);
  bounds_ = Box{a.x, a.y, a.x, a.y}.Join(Box{b.x, b.y, b.x, b.y});
  const float first = std::ceil(from / (kPi * 0.5f));
  for (float k = first; k * kPi * 0.5f <= to; k += 1) {
    const Vec2 p = at(k * kPi * 0.5f);
    bounds_ = bounds_.Join(Box{p.x, p.y, p.x, p.y});
  }
  bounds_ = bounds_.Grow(halfWidth);
}

float Arc::Distance(float x, float y) const {
  const float dx = x - c_.x, dy = y - c_.y;
  const float px = dx * cos_ - dy * sin_;
  const float py = std::fabs(dx * sin_ + dy * cos_);
  // Inside the opening when the point's angle is at most half_ (compare with the end's ray).
  if (px * end_.y - py * end_.x >= 0 || half_ >= kPi) return std::fabs(Len(px, py) - r_) - halfWidth_;
  return Len(px - end_.x, py - end_.y) - halfWidth_;
}

float Polygon::Distance(float x, float y) const {
  const size_t n = points.size();
  if (n < 3) return 1e9f;
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 vi = points[i], vj = points[j];
    const float ex = vj.x - vi.x, ey = vj.y - vi.y;
    const float wx = x - vi.x, wy = y - vi.y;
    const float len2 = ex * ex + ey * ey;
    const float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
    const float bx = wx - ex * h, by = wy - ey * h;
    best = std::min(best, bx * bx + by * by);
    // Even-odd crossing test along +x.
    if ((vi.y > y) != (vj.y > y) && x < vi.x + (y - vi.y) * ex / ey) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(best) - rounding;
}

Box Polygon::Bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec2& p : points) b = b.Join(Box{p.x, p.y, p.x, p.y});
  return b.Grow(rounding);
}

// ---------------------------------------------------------------------------------------------

Field::Field(Box area, float reach) : reach_(reach) {
  const Box b = area.Grow(reach + 1.0f);
  x0_ = static_cast<int>(std::floor(b.x0));
  y0_ = static_cast<int>(std::floor(b.y0));
  w_ = std::max(1, static_cast<int>(std::ceil(b.x1)) - x0_);
  h_ = std::max(1, static_cast<int>(std::ceil(b.y1)) - y0_);
  d_ = std::make_shared<std::vector<float>>(static_cast<size_t>(w_) * h_, reach);
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : w_(std::max(width, 0)), h_(std::max(height, 0)),
      px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

void Canvas::PixelRange(Box b, int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::clamp(static_cast<int>(std::floor(b.x0)), 0, w_);
  y0 = std::clamp(static_cast<int>(std::floor(b.y0)), 0, h_);
  x1 = std::clamp(static_cast<int>(std::ceil(b.x1)), 0, w_);
  y1 = std::clamp(static_cast<int>(std::ceil(b.y1)), 0, h_);
}

void FillVertical(Canvas& c, const Gradient& g) {
  for (int y = 0; y < c.Height(); ++y) {
    const Color col = g.At((y + 0.5f) / c.Height());
    for (int x = 0; x < c.Width(); ++x) c.Blend(x, y, col, 1.0f);
  }
}

Image Canvas::ToImage() const {
  Image img;
  img.width = w_;
  img.height = h_;
  img.pixels.resize(static_cast<size_t>(w_) * h_ * 4);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const size_t i = static_cast<size_t>(y) * w_ + x;
      const float* p = &px_[i * 4];
      const float a = Clamp01(p[3]);
      uint8_t* o = &img.pixels[i * 4];
      if (a <= 0.0f) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Half a step of dither hides the bands 8-bit channels leave in wide soft gradients.
      uint32_t hsh = static_cast<uint32_t>(x) * 0x27d4eb2du ^ static_cast<uint32_t>(y) * 0x165667b1u;
      hsh = (hsh ^ (hsh >> 15)) * 0x2c1b3c6du;
      const float dither = ((hsh >> 8) & 0xFF) / 255.0f;
      const float inv = 255.0f / a;
      for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::clamp(p[k] * inv + dither, 0.0f, 255.0f));
      o[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return img;
}

// ---------------------------------------------------------------------------------------------

float Fbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101u) * amp;
    norm += amp;
    x *= 2.0f;
    y *= 2.0f;
    amp *= 0.5f;
  }
  return norm > 0 ? sum / norm : 0.0f;
}

float Random::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return (s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

}  // namespace art
