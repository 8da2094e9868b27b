#pragma once
// What the hearts and flowers, the cotton bags and the bows are painted with: a heart, a star
// and a ring of petals as shapes, a rotation, a ribbon along a spine, the glossy "sweet" look of
// a lit shape with its outline and shadow, and the printed patterns a bag or a bow is made of.
// Private to those painters (decoration_pictures_hearts.cpp, _bags.cpp, _bows.cpp).
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"

namespace art::sweets {

using namespace palette;  // NOLINT: the shared pastels, everywhere in these painters

/// A soft bump, 1 at 0 falling to 0 at |x| = w: a cheap bell curve for sheens and streaks.
ART_HOT float Bump(float x, float w) {
  const float t = std::max(0.0f, 1.0f - (x / w) * (x / w));
  return t * t;
}

/// A deeper, richer shade: the weaker channels drop more, so yellow turns gold, not olive.
ART_HOT Color Deeper(Color c, float amount = 0.35f) {
  const float top = std::max(std::max(c.r, c.g), c.b);
  auto ch = [&](float v) { return Clamp01((v - (top - v) * amount) * (1.0f - amount * 0.3f)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

/// sin and cos to within about 2e-4, for the per-pixel paths (std::sin is a library call).
ART_HOT float FastSin(float x) {
  x -= 2 * kPi * Floor(x / (2 * kPi) + 0.5f);  // -pi .. pi
  if (x > kPi / 2) x = kPi - x;
  else if (x < -kPi / 2) x = -kPi - x;
  const float x2 = x * x;
  return x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040))));
}
ART_HOT float FastCos(float x) { return FastSin(x + kPi / 2); }

/// Lit from the top left across a box: light at its top left, the colour in the middle, deeper
/// at its bottom right.
inline Linear Lit(Box b, Color col, float light = 0.45f, float dark = 0.2f) {
  return Linear{{b.x0 + (b.x1 - b.x0) * 0.25f, b.y0},
                {b.x1 - (b.x1 - b.x0) * 0.25f, b.y1},
                {{{0, Lighter(col, light)}, {0.5f, col}, {1, Darker(col, dark)}}}};
}

/// A five-pointed star, outer radius `r`, notches at `inner` times that, one point up.
struct Star {
  Vec2 c;
  float r = 1, inner = 0.45f;
  float Distance(float x, float y) const {
    const float dx = x - c.x, dy = y - c.y;
    float a = FastAtan2(dx, -dy);  // 0 at the top, growing clockwise
    constexpr float kSector = 2 * kPi / 5;
    a = std::fabs(a - kSector * Floor(a / kSector + 0.5f));
    const float rho = Len(dx, dy);
    const float qx = rho * FastSin(a), qy = rho * FastCos(a);
    const float nx = r * inner * std::sin(kSector / 2), ny = r * inner * std::cos(kSector / 2);
    const float ex = nx, ey = ny - r;
    const float h = Clamp01((qx * ex + (qy - r) * ey) / (ex * ex + ey * ey));
    const float d = Len(qx - ex * h, qy - r - ey * h);
    return qx * ey - (qy - r) * ex > 0 ? -d : d;
  }
  Box Bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

/// A ring of `n` oval petals round `c`: each `rx` long (along its ray) and `ry` wide, its middle
/// `reach` from the centre, the first at angle `phase`. `notch` cuts a round notch of that radius
/// into each tip (blossoms); `taper` 0..1 narrows the petals towards the centre.
struct Petals {
  Vec2 c;
  int n = 5;
  float reach = 1, rx = 1, ry = 1, phase = 0, notch = 0, taper = 0;
  float cstep = std::cos(2 * kPi / n), sstep = std::sin(2 * kPi / n);  ///< the turn between petals
  float Petal(float px, float py) const {
    const float w = ry * (1.0f - taper * Clamp01(0.5f - (px - reach) / (2 * rx)));
    const float ex = px - reach;
    const float k0 = Len(ex / rx, py / w), k1 = Len(ex / (rx * rx), py / (w * w));
    float d = k1 < 1e-6f ? -std::min(rx, w) : k0 * (k0 - 1.0f) / k1;
    if (notch > 0) d = std::max(d, notch - Len(px - reach - rx, py));
    return d;
  }
  float Distance(float x, float y) const {
    const float dx = x - c.x, dy = y - c.y;
    const float step = 2 * kPi / n, rho = Len(dx, dy);
    // The angle past the petal before, then measured from it and from the one after.
    float r = FastAtan2(dy, dx) - phase;
    r -= step * Floor(r / step);
    const float cr = FastCos(r), sr = FastSin(r);
    const float d0 = Petal(rho * cr, rho * sr);
    const float d1 = Petal(rho * (cr * cstep + sr * sstep), rho * (sr * cstep - cr * sstep));
    return std::min(d0, d1);
  }
  Box Bounds() const {
    const float R = reach + rx;
    return {c.x - R, c.y - R, c.x + R, c.y + R};
  }
  /// The middle of petal `i`.
  Vec2 At(int i, float along = 1) const {
    const float a = phase + i * 2 * kPi / n;
    return {c.x + std::cos(a) * reach * along, c.y + std::sin(a) * reach * along};
  }
};

/// A ribbon along a spine: the points and the half width at each, closed round both ends (a
/// stem, a leaf, a bow's tail). `rounding` as for Polygon.
Polygon Ribbon(const std::vector<Vec2>& spine, const std::vector<float>& half, float rounding = 0);

/// A round tube along a spine, its radius changing from point to point: a bow's loop or tail.
/// Round at both ends; cheaper to measure than the same outline as a polygon.
struct Tube {
  std::vector<Vec2> p;
  std::vector<float> r;
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  void Add(Vec2 at, float radius) {
    p.push_back(at);
    r.push_back(radius);
    box = box.Join(Box{at.x, at.y, at.x, at.y}.Grow(radius));
  }
  float Distance(float x, float y) const {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const float ax = x - p[i].x, ay = y - p[i].y, bx = p[i + 1].x - p[i].x, by = p[i + 1].y - p[i].y;
      const float len2 = bx * bx + by * by;
      const float h = len2 > 0 ? Clamp01((ax * bx + ay * by) / len2) : 0.0f;
      d = std::min(d, Len(ax - bx * h, ay - by * h) - (r[i] + (r[i + 1] - r[i]) * h));
    }
    return d;
  }
  Box Bounds() const { return box; }
};

/// A leaf from `base` to `tip`, `width` across at its widest, bending by `bend` (a fraction of
/// its length, to the left of the direction of growth for positive values).
Polygon Leaf(Vec2 base, Vec2 tip, float width, float bend = 0);

/// A point on the quadratic curve from a through b (its control) to c.
inline Vec2 Bezier(Vec2 a, Vec2 b, Vec2 c, float t) {
  const float s = 1 - t;
  return {s * s * a.x + 2 * s * t * b.x + t * t * c.x, s * s * a.y + 2 * s * t * b.y + t * t * c.y};
}

/// A soft four-point twinkle with a glow.
void Twinkle(Canvas& c, Vec2 at, float r, float alpha = 0.95f);

/// A glossy highlight: a tilted white oval and a dot beside it.
void Shine(Canvas& c, Vec2 at, float rx, float ry, float angle, float alpha = 0.75f);

/// A shape's distances worked out once on a grid, for the several passes that paint it: exact
/// up to `reach` pixels from its edge, on a grid of about two design units (1 to 2.5 pixels).
template <Shape S>
Field Rasterise(const S& s, float reach, float u) {
  Field f(s.Bounds().Grow(reach + 2), reach, std::clamp(u * 2.0f, 1.0f, 2.5f));
  f.Add(s);
  return f;
}

/// The sweets' look for one shape: a soft plum shadow down and right, the body in `paint` with
/// an outline `width` design units wide in `line`, a deeper edge in `shade` at the bottom right
/// and a light rim at the top left. `u` is pixels per design unit.
template <Shape S, class P>
void SweetPainted(Canvas& c, const S& shape, const P& paint, Color line, Color shade, float u,
                  float width = 2.2f, bool shadow = true) {
  const Field s = Rasterise(shape, 8 * u + 1, u);
  if (shadow) DropShadow(c, s, {1.6f * u, 2.8f * u}, 5 * u, WithAlpha(kShadow, 0.28f));
  FillOutlined(c, s, paint, std::max(width * u, 0.8f), line);
  InnerShade(c, s, {-2.5f * u, -3.5f * u}, 5 * u, WithAlpha(shade, 0.45f));
  InnerShade(c, s, {1.8f * u, 2.4f * u}, 3 * u, WithAlpha(kWhite, 0.5f));
}
/// The same, lit from the top left in `col`, its outline and shading deeper shades of it.
template <Shape S>
void Sweet(Canvas& c, const S& s, Color col, float u, float width = 2.2f, bool shadow = true) {
  SweetPainted(c, s, Lit(s.Bounds(), col), Deeper(col, 0.42f), Deeper(col, 0.3f), u, width, shadow);
}

// ---------------------------------------------------------------------------------------------
// Prints: the patterns of the bags' paper and the bows' ribbon.

enum class Print {
  kPlain,     ///< the base colour, a satin sheen left to the painter
  kStripes,   ///< ink stripes `cell` apart along `across`, `size` of the period wide
  kDots,      ///< ink dots of radius size * cell on a staggered grid
  kStars,     ///< little ink stars
  kHearts,    ///< little ink hearts
  kGingham,   ///< crossing translucent ink bands
  kWaves,     ///< wavy ink bands
  kClouds,    ///< little white clouds
  kRainbow,   ///< bands of the rainbow along `across`
  kFoil,      ///< crinkled metallic foil in the base colour
  kSparkles,  ///< twinkles and glitter in ink
  kConfetti,  ///< little bars in many colours
  kFlowers,   ///< little five-petal flowers in ink with ink2 middles
  kChevron,   ///< zigzag ink bands
  kNight,     ///< moons and stars in ink
  kHolo,      ///< shifting pastel colours
};

struct PrintSpec {
  Print kind = Print::kPlain;
  Color base{1, 1, 1, 1}, ink{1, 1, 1, 1};
  float cell = 40;  ///< the pattern's repeat, in design units
  float size = 0.25f;
  Vec2 across{1, 0};  ///< the direction stripes and bands follow each other in (see Across)
  Color ink2{1, 1, 1, 1};  ///< a second ink: the flowers' middles, the little stars at night
};

/// The direction at `angle` radians from +x (clockwise on screen), for PrintSpec::across.
inline Vec2 Across(float angle) { return {std::cos(angle), std::sin(angle)}; }

/// The print's colour at a point, in design units; `px` is how many design units one pixel
/// spans (so edges stay one pixel soft at any size).
Color PrintAt(const PrintSpec& p, float x, float y, float px);

/// The rainbow's pastel colours round a loop: t = 0..1 runs red to violet, and wraps.
Color RainbowLoop(float t);

}  // namespace art::sweets
