#include "game/art/paint.hpp"

namespace art {

Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Darker(Color c, float amount) {
  // Scaling keeps the hue; the slight push on the strongest channel keeps outlines from going
  // grey-brown, so a pink outline stays a deeper pink.
  const float k = 1.0f - amount;
  const float top = std::max({c.r, c.g, c.b});
  auto ch = [&](float v) { return Clamp01(v * k - (top - v) * amount * 0.35f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Color Lighter(Color c, float amount) { return Mix(c, Color{1, 1, 1, c.a}, amount); }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// ---------------------------------------------------------------------------------------------

float Ellipse::Distance(float x, float y) const {
  const float px = (x - c.x), py = (y - c.y);
  const float k0 = std::hypot(px / radii.x, py / radii.y);
  const float k1 = std::hypot(px / (radii.x * radii.x), py / (radii.y * radii.y));
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0f) / k1;
}

float RoundRect::Distance(float x, float y) const {
  const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
  const float r = std::min({radius, (box.x1 - box.x0) * 0.5f, (box.y1 - box.y0) * 0.5f});
  const float qx = std::fabs(x - cx) - ((box.x1 - box.x0) * 0.5f - r);
  const float qy = std::fabs(y - cy) - ((box.y1 - box.y0) * 0.5f - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule::Distance(float x, float y) const {
  const float pax = x - a.x, pay = y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  const float len2 = bax * bax + bay * bay;
  const float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
  return std::hypot(pax - bax * h, pay - bay * h) - radius;
}

float Arc::Distance(float x, float y) const {
  const float mid = (from + to) * 0.5f, half = std::fabs(to - from) * 0.5f;
  const float cs = std::cos(-mid), sn = std::sin(-mid);
  const float px = (x - c.x) * cs - (y - c.y) * sn;
  const float py = std::fabs((x - c.x) * sn + (y - c.y) * cs);
  if (std::atan2(py, px) <= half) return std::fabs(std::hypot(px, py) - r) - halfWidth;
  return std::hypot(px - r * std::cos(half), py - r * std::sin(half)) - halfWidth;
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

float Field::Distance(float x, float y) const {
  const float fx = x - 0.5f - x0_, fy = y - 0.5f - y0_;
  if (fx < 0 || fy < 0 || fx > w_ - 1 || fy > h_ - 1) return reach_;
  const int ix = std::min(static_cast<int>(fx), w_ - 2 < 0 ? 0 : w_ - 2);
  const int iy = std::min(static_cast<int>(fy), h_ - 2 < 0 ? 0 : h_ - 2);
  const float tx = fx - ix, ty = fy - iy;
  const std::vector<float>& d = *d_;
  const size_t i = static_cast<size_t>(iy) * w_ + ix;
  const size_t dx = w_ > 1 ? 1 : 0, dy = h_ > 1 ? w_ : 0;
  const float top = d[i] + (d[i + dx] - d[i]) * tx;
  const float bottom = d[i + dy] + (d[i + dy + dx] - d[i + dy]) * tx;
  return top + (bottom - top) * ty;
}

// ---------------------------------------------------------------------------------------------

Color Gradient::At(float t) const {
  if (stops.empty()) return {0, 0, 0, 0};
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float span = stops[i].first - stops[i - 1].first;
      return Mix(stops[i - 1].second, stops[i].second,
                 span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
    }
  }
  return stops.back().second;
}

Color Linear::operator()(float x, float y) const {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  return g.At(len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f);
}

Color Radial::operator()(float x, float y) const {
  return g.At(std::hypot(x - c.x, y - c.y) / r);
}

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

void Canvas::FlipHorizontal() {
  for (int y = 0; y < h_; ++y) {
    float* row = &px_[static_cast<size_t>(y) * w_ * 4];
    for (int a = 0, b = w_ - 1; a < b; ++a, --b)
      for (int k = 0; k < 4; ++k) std::swap(row[a * 4 + k], row[b * 4 + k]);
  }
}

Image Canvas::ToImage() const {
  Image img;
  img.width = w_;
  img.height = h_;
  img.pixels.resize(static_cast<size_t>(w_) * h_ * 4);
  const size_t n = static_cast<size_t>(w_) * h_;
  for (size_t i = 0; i < n; ++i) {
    const float* p = &px_[i * 4];
    const float a = Clamp01(p[3]);
    uint8_t* o = &img.pixels[i * 4];
    if (a <= 0.0f) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    const float inv = 255.0f / a;
    o[0] = static_cast<uint8_t>(std::min(p[0] * inv + 0.5f, 255.0f));
    o[1] = static_cast<uint8_t>(std::min(p[1] * inv + 0.5f, 255.0f));
    o[2] = static_cast<uint8_t>(std::min(p[2] * inv + 0.5f, 255.0f));
    o[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
  }
  return img;
}

// ---------------------------------------------------------------------------------------------

namespace {
inline float Lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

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
