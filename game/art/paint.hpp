#pragma once
/// A tiny anti-aliased software painter: the game's pictures are drawn by code when a scene loads.
///
/// Every shape is a signed distance (in pixels, negative inside) plus a bounding box, so an edge
/// gets a smooth one-pixel ramp for free, outlines are |distance| bands, soft shadows are a wider
/// ramp of the same distance and a shape only visits the pixels of its own box.
///
/// The Canvas holds premultiplied float colour while painting and turns into a straight-alpha
/// engine::Image at the end. Coordinates are pixels, origin top-left, y down; pixel (x, y) is
/// sampled at its centre (x + 0.5, y + 0.5).
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/renderer.hpp"

namespace art {

using engine::Color;
using engine::Image;
using engine::Vec2;

inline constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------------------------
// Colours

// Forced inline: these run per pixel inside paints, and an out-of-line call passing a Color
// through the stack costs more than the arithmetic (the halves don't forward to the reload).
#if defined(__GNUC__)
#define ART_HOT inline __attribute__((always_inline))
#else
#define ART_HOT inline
#endif

/// 0xRRGGBB as a colour.
ART_HOT Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}
/// Linear mix, t = 0 gives a, t = 1 gives b (alpha mixes too).
ART_HOT Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
/// The same hue, deeper: amount 0..1 scales the colour down (outlines, shaded sides). The
/// weaker channels drop a little more, so a pink outline stays a deeper pink and not grey-brown.
ART_HOT Color Darker(Color c, float amount) {
  const float k = 1.0f - amount;
  const float top = std::max({c.r, c.g, c.b});
  auto ch = [&](float v) { return std::clamp(v * k - (top - v) * amount * 0.25f, 0.0f, 1.0f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
/// Towards white by amount 0..1 (lit sides, highlights).
ART_HOT Color Lighter(Color c, float amount) { return Mix(c, Color{1, 1, 1, c.a}, amount); }
ART_HOT Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
/// The colour scaled by `k` (shading), alpha kept.
ART_HOT Color Scale(Color c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

// ---------------------------------------------------------------------------------------------
// Geometry helpers

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  Box Shift(Vec2 by) const { return {x0 + by.x, y0 + by.y, x1 + by.x, y1 + by.y}; }
  Box Join(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  Box Meet(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

/// Length of (x, y). std::hypot guards against overflow we never meet and is several times slower.
ART_HOT float Len(float x, float y) { return std::sqrt(x * x + y * y); }
/// floor() for the per-pixel paths: the baseline x86-64 target has no rounding instruction, so
/// std::floor is a library call there. Valid well beyond any picture's coordinates.
ART_HOT float Floor(float v) {
  const float t = static_cast<float>(static_cast<int>(v));
  return t > v ? t - 1.0f : t;
}
/// atan2 to within about 0.01 radians: plenty for swirls and fibre directions, and several
/// times cheaper than std::atan2.
ART_HOT float FastAtan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float big = std::max(ax, ay);
  if (big <= 0.0f) return 0.0f;
  const float a = std::min(ax, ay) / big;
  const float s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  if (ay > ax) r = 1.57079637f - r;
  if (x < 0) r = 3.14159274f - r;
  return y < 0 ? -r : r;
}
ART_HOT float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
ART_HOT float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
/// Fraction of a pixel covered at signed distance d for an edge ramp `feather` pixels wide.
ART_HOT float Coverage(float d, float feather) {
  float t = Clamp01(0.5f - d / feather);
  return t * t * (3.0f - 2.0f * t);
}
/// Anti-aliased square wave of period 1: 1 on the first half of each period. `fw` is how much v
/// changes per pixel, so the stripe edge stays about one pixel soft at any scale.
ART_HOT float Stripe(float v, float fw) {
  float a = std::fabs(v - Floor(v) - 0.25f);  // 0 mid-stripe .. 0.75
  a = std::min(a, 1.0f - a);                       // distance to the stripe centre in periods
  return Clamp01((0.25f - a) / std::max(fw, 1e-4f) + 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Shapes: anything with `float Distance(float x, float y) const` and `Box Bounds() const`.

template <class S>
concept Shape = requires(const S& s, float x) {
  { s.Distance(x, x) } -> std::convertible_to<float>;
  { s.Bounds() } -> std::convertible_to<Box>;
};

struct Circle {
  Vec2 c;
  float r = 0;
  float Distance(float x, float y) const { return Len(x - c.x, y - c.y) - r; }
  Box Bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

/// Axis-aligned ellipse. The distance is the usual first-order estimate: exact on the edge,
/// good enough for one-pixel edges and soft shadows away from it.
struct Ellipse {
  Vec2 c;
  Vec2 radii;
  float Distance(float x, float y) const;
  Box Bounds() const { return {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}; }
};

/// Rectangle from x0,y0 to x1,y1 with corners rounded by `radius` (inside the box).
struct RoundRect {
  Box box;
  float radius = 0;
  float Distance(float x, float y) const;
  Box Bounds() const { return box; }
};

/// A line from a to b, `radius` thick on each side, with round caps.
struct Capsule {
  Vec2 a, b;
  float radius = 0;
  float Distance(float x, float y) const;
  Box Bounds() const {
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}
        .Grow(radius);
  }
};

/// A round-capped arc of a circle: centre, radius, angles in radians (0 = +x, growing
/// clockwise on screen since y points down) from `from` to `to`, `halfWidth` thick each side.
class Arc {
 public:
  Arc(Vec2 c, float r, float from, float to, float halfWidth);
  float Distance(float x, float y) const;
  Box Bounds() const { return bounds_; }

 private:
  Vec2 c_;
  float r_, halfWidth_;
  float cos_, sin_;          // rotation that puts the arc's middle on +x
  float half_;               // half the opening angle
  Vec2 end_;                 // the end point in rotated space (the other is mirrored)
  Box bounds_;
};

/// A closed polygon (any winding); `rounding` rounds the corners by growing the shape that much,
/// so give the points that far inside the wanted outline.
struct Polygon {
  std::vector<Vec2> points;
  float rounding = 0;
  float Distance(float x, float y) const;
  Box Bounds() const;
};

// Combinators. They hold copies, so keep the shapes small (a Field is a cheap handle).
template <Shape S>
struct Moved {
  S s;
  Vec2 by;
  float Distance(float x, float y) const { return s.Distance(x - by.x, y - by.y); }
  Box Bounds() const { return s.Bounds().Shift(by); }
};
/// Grown outwards by `by` pixels (negative shrinks): outline bases, rims, insets.
template <Shape S>
struct Grown {
  S s;
  float by;
  float Distance(float x, float y) const { return s.Distance(x, y) - by; }
  Box Bounds() const { return s.Bounds().Grow(std::max(by, 0.0f)); }
};
template <Shape A, Shape B>
struct Joined {
  A a;
  B b;
  float Distance(float x, float y) const { return std::min(a.Distance(x, y), b.Distance(x, y)); }
  Box Bounds() const { return a.Bounds().Join(b.Bounds()); }
};
/// a with b cut out of it.
template <Shape A, Shape B>
struct Cut {
  A a;
  B b;
  float Distance(float x, float y) const { return std::max(a.Distance(x, y), -b.Distance(x, y)); }
  Box Bounds() const { return a.Bounds(); }
};
/// Where a and b overlap.
template <Shape A, Shape B>
struct Common {
  A a;
  B b;
  float Distance(float x, float y) const { return std::max(a.Distance(x, y), b.Distance(x, y)); }
  Box Bounds() const { return a.Bounds().Meet(b.Bounds()); }
};

/// The shape, but only ever looked at inside `box`: for strokes and shades along one edge of a
/// big shape, whose own box would make them visit every pixel.
template <Shape S>
struct Clipped {
  S s;
  Box box;
  float Distance(float x, float y) const { return s.Distance(x, y); }
  Box Bounds() const { return s.Bounds().Meet(box); }
};

/// `s` turned by `angle` radians (clockwise on screen) about `pivot`.
template <Shape S>
struct Rotated {
  S s;
  Vec2 pivot;
  float cs = 1, sn = 0;
  float Distance(float x, float y) const {
    const float dx = x - pivot.x, dy = y - pivot.y;
    return s.Distance(pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs);
  }
  Box Bounds() const {
    const Box b = s.Bounds();
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 p : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
      const float dx = p.x - pivot.x, dy = p.y - pivot.y;
      const float x = pivot.x + dx * cs - dy * sn, y = pivot.y + dx * sn + dy * cs;
      out = out.Join(Box{x, y, x, y});
    }
    return out;
  }
};

template <Shape S>
Clipped<S> Clip(const S& s, Box box) { return {s, box}; }
template <Shape S>
Moved<S> Move(const S& s, Vec2 by) { return {s, by}; }
template <Shape S>
Grown<S> Grow(const S& s, float by) { return {s, by}; }
template <Shape A, Shape B>
Joined<A, B> Join(const A& a, const B& b) { return {a, b}; }
template <Shape A, Shape B>
Cut<A, B> Subtract(const A& a, const B& b) { return {a, b}; }
template <Shape A, Shape B>
Common<A, B> Intersect(const A& a, const B& b) { return {a, b}; }
template <Shape S>
Rotated<S> Rotate(const S& s, Vec2 pivot, float angle) {
  return {s, pivot, std::cos(angle), std::sin(angle)};
}

/// A star of `points` points round `o`, the first straight up and the rest clockwise, all turned
/// clockwise by `turn` radians: its points `outer` from `o`, the notches between them `inner`.
/// `rounding` rounds it as a Polygon's does (it grows by that much, so give the radii that much
/// smaller for points that reach `outer`).
Polygon StarPolygon(Vec2 o, float outer, float inner, float rounding = 0, int points = 5, float turn = 0);
/// The same star with its rounded points reaching `r` from `o` and its notches `inner` times that.
inline Polygon RoundStar(Vec2 o, float r, float inner, float rounding, int points = 5) {
  return StarPolygon(o, r - rounding, r * inner - rounding, rounding, points);
}

/// The heart every painter draws, in its own units: the point at the origin, the lobes' tops near
/// y = 1.1, y up. Signed distance, negative inside.
ART_HOT float UnitHeartDistance(float px, float py) {
  if (px + py > 1.0f) return Len(px - 0.25f, py - 0.75f) - 0.35355f;
  const float k = 0.5f * std::max(px + py, 0.0f);
  const float d = std::sqrt(std::min(px * px + (py - 1) * (py - 1), (px - k) * (px - k) + (py - k) * (py - k)));
  return px < py ? -d : d;
}

/// A heart about 2 r tall around `c` (x right, y down), its point at the bottom. Rounder with a
/// Grow() of a small amount.
struct Heart {
  Vec2 c;
  float r = 1;
  float Distance(float x, float y) const {
    const float s = 0.62f / r;
    return UnitHeartDistance(std::fabs(x - c.x) * s, -(y - c.y) * s + 0.52f) / s;
  }
  Box Bounds() const { return {c.x - r, c.y - 0.96f * r, c.x + r, c.y + 0.86f * r}; }
};

/// A distance field rasterised once on a pixel grid: the union (and cuts) of many shapes, e.g.
/// the dozens of puffs of a cotton candy, sampled in O(1) by the shadow, outline and rim passes.
/// Distances are exact only up to `reach` pixels from the shapes; farther is reported as reach.
/// `cell` is the grid spacing in pixels: smooth unions of round shapes interpolate well at 2,
/// a quarter of the work. Copies share the grid.
class Field {
 public:
  Field(Box area, float reach, float cell = 1.0f);
  template <Shape S>
  void Add(const S& s);
  template <Shape S>
  void Remove(const S& s);
  /// Bilinear sample; `reach` outside the grid.
  float Distance(float x, float y) const;
  Box Bounds() const { return bounds_; }

 private:
  template <Shape S, class Op>
  void Apply(const S& s, Box touched, Op op);
  float ox_ = 0, oy_ = 0;  // pixel position of grid node (0, 0)
  float cell_ = 1, inv_ = 1;
  int w_ = 0, h_ = 0;
  float reach_ = 0;
  Box bounds_{1e9f, 1e9f, -1e9f, -1e9f};
  std::shared_ptr<std::vector<float>> d_;
};

// ---------------------------------------------------------------------------------------------
// Paints: a Color, or anything callable as Color(float x, float y).

struct Gradient {
  std::vector<std::pair<float, Color>> stops;  ///< positions 0..1, ascending
  Color At(float t) const {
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
};

/// Colour along the line from a (t = 0) to b (t = 1), clamped beyond.
struct Linear {
  Vec2 a, b;
  Gradient g;
  Color operator()(float x, float y) const;
};

/// Colour by distance from c: t = 0 at the centre, 1 at radius r and beyond.
struct Radial {
  Vec2 c;
  float r = 1;
  Gradient g;
  Color operator()(float x, float y) const;
};

inline Color PaintAt(const Color& c, float, float) { return c; }
template <class P>
  requires std::invocable<const P&, float, float>
Color PaintAt(const P& p, float x, float y) {
  return p(x, y);
}

// ---------------------------------------------------------------------------------------------
// The canvas

class Canvas {
 public:
  Canvas(int width, int height);  ///< fully transparent
  int Width() const { return w_; }
  int Height() const { return h_; }

  /// "Over": straight-alpha colour c with extra coverage 0..1.
  void Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    if (a >= 1.0f) {  // solid paint: most pixels of most shapes
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
      return;
    }
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }
  /// Pixel rows and columns [x0, x1) x [y0, y1) that a box touches, clipped to the canvas.
  void PixelRange(Box b, int& x0, int& y0, int& x1, int& y1) const;
  /// Premultiplied RGBA of a pixel (no bounds check).
  const float* Pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  float* Pixel(int x, int y) { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  /// Straight-alpha RGBA8, lightly dithered.
  Image ToImage() const;

 private:
  int w_, h_;
  // Premultiplied RGBA. calloc: big blocks come straight from the system already zeroed, so a
  // new canvas costs no clearing pass.
  struct Free {
    void operator()(float* p) const { std::free(p); }
  };
  std::unique_ptr<float[], Free> px_;
};

/// Lays `src` over all of `dst`, stretched with bilinear filtering: soft, blurry layers are
/// painted small and scaled up, a quarter of the work.
void DrawScaled(Canvas& dst, const Canvas& src);

/// Lays a straight-alpha picture (an icon rasterized from SVG) over the canvas, its top-left
/// corner at pixel (x, y); whatever falls off the canvas is dropped.
void DrawImage(Canvas& c, const Image& img, int x, int y, float opacity = 1.0f);
/// A soft shadow of a picture's shape: its alpha blurred over about `blur` pixels, in `color`
/// (whose alpha scales it), the picture's top-left corner at pixel (x, y). Lay the picture itself
/// over it a little higher, as DropShadow does for painted shapes.
void DrawImageShadow(Canvas& c, const Image& img, int x, int y, float blur, Color color);

/// Lays a top-to-bottom gradient over the whole canvas (skies, backdrops): one colour per row.
void FillVertical(Canvas& c, const Gradient& g);

/// Pixels along a row that can be skipped after one `gap` pixels too far from a shape: a
/// distance never shrinks faster than one per pixel. The margin allows for the shapes whose
/// distance is only an estimate (ellipses, fields).
inline int SkipPixels(float gap) { return static_cast<int>(gap * 0.8f); }

/// Fills a shape. `feather` is the edge ramp width in pixels (1 = crisp anti-aliased edge;
/// larger = blurred edge, used for clouds and glows); `opacity` scales the paint's alpha.
template <Shape S, class P>
void Fill(Canvas& c, const S& shapeIn, const P& paintIn, float feather = 1.0f,
          float opacity = 1.0f) {
  // Local copies: the canvas is written through float pointers, which could alias the float
  // fields of a shape or paint held by reference and would make every pixel reload them.
  const S shape = shapeIn;
  const P paint = paintIn;
  int x0, y0, x1, y1;
  c.PixelRange(shape.Bounds().Grow(feather * 0.5f + 1.0f), x0, y0, x1, y1);
  const float limit = feather * 0.5f, inv = 1.0f / feather;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      const float d = shape.Distance(px, py);
      if (d >= limit) {
        x += SkipPixels(d - limit);
        continue;
      }
      float k = opacity;
      if (d > -limit) {
        const float t = 0.5f - d * inv;
        k *= t * t * (3.0f - 2.0f * t);
      }
      c.Blend(x, y, PaintAt(paint, px, py), k);
    }
  }
}

/// Fills a shape inside an outline `width` pixels wide around it, in one pass: the shape's
/// distance is worked out once per pixel for both (most pictures outline most shapes).
template <Shape S, class P>
void FillOutlined(Canvas& c, const S& shapeIn, const P& paintIn, float width, Color line,
                  float feather = 1.0f) {
  const S shape = shapeIn;  // local copies, as in Fill
  const P paint = paintIn;
  int x0, y0, x1, y1;
  c.PixelRange(shape.Bounds().Grow(width + feather * 0.5f + 1.0f), x0, y0, x1, y1);
  const float limit = feather * 0.5f;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      const float d = shape.Distance(px, py);
      if (d - width >= 0.5f) {
        x += SkipPixels(d - width - 0.5f);
        continue;
      }
      if (d > -limit) c.Blend(x, y, line, Coverage(d - width, 1.0f));
      if (d < limit) c.Blend(x, y, PaintAt(paint, px, py), Coverage(d, feather));
    }
  }
}

/// A line of `width` pixels centred on the shape's edge.
template <Shape S, class P>
void Stroke(Canvas& c, const S& shape, float width, const P& paint, float opacity = 1.0f) {
  struct Band {
    S s;
    float half;
    float Distance(float x, float y) const { return std::fabs(s.Distance(x, y)) - half; }
    Box Bounds() const { return s.Bounds().Grow(half); }
  };
  Fill(c, Band{shape, width * 0.5f}, paint, 1.0f, opacity);
}

/// A soft shadow: the shape's coverage moved by `offset` and blurred over `blur` pixels.
/// The shape itself is painted opaque over its shadow afterwards, so the shadow skips the
/// shape's inside (for big shapes, most of the work).
template <Shape S>
void DropShadow(Canvas& c, const S& shapeIn, Vec2 offset, float blur, Color color) {
  const S shape = shapeIn;
  const float feather = std::max(blur, 1.0f), limit = feather * 0.5f, inv = 1.0f / feather;
  // Shrinking by a third of the blur keeps the shadow about the shape's size once spread out.
  const float shrink = blur * 0.3f;
  int x0, y0, x1, y1;
  c.PixelRange(shape.Bounds().Shift(offset).Grow(limit + 1.0f), x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      const float inside = shape.Distance(px, py);
      if (inside < -1.0f) {  // hidden under the shape
        x += SkipPixels(-1.0f - inside);
        continue;
      }
      const float d = shape.Distance(px - offset.x, py - offset.y) + shrink;
      if (d >= limit) continue;
      const float t = Clamp01(0.5f - d * inv);
      c.Blend(x, y, color, t * t * (3.0f - 2.0f * t));
    }
  }
}

/// Shading inside the shape along the edge that faces away from `offset`: the shape, minus a
/// soft copy of itself moved by `offset`. A light colour with offset (+,+) gives a top-left rim
/// light; a dark colour with offset (0,-) darkens the bottom; (0,+) is an inset shadow on top.
template <Shape S, class P>
void InnerShade(Canvas& c, const S& shapeIn, Vec2 offset, float blur, const P& paintIn,
                float opacity = 1.0f) {
  const S shape = shapeIn;  // local copies, as in Fill
  const P paint = paintIn;
  int x0, y0, x1, y1;
  c.PixelRange(shape.Bounds().Grow(1.0f), x0, y0, x1, y1);
  const float feather = std::max(blur, 1.0f);
  const float deep = Len(offset.x, offset.y) + feather + 1.0f;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      const float d = shape.Distance(px, py);
      if (d >= 0.5f) {
        x += SkipPixels(d - 0.5f);
        continue;
      }
      if (d < -deep) {  // the moved copy surely covers it: nothing to shade
        x += SkipPixels(-deep - d);
        continue;
      }
      const float moved = shape.Distance(px - offset.x, py - offset.y);
      const float k = Coverage(d, 1.0f) * (1.0f - Coverage(moved + blur * 0.5f, feather));
      if (k > 0.0f) c.Blend(x, y, PaintAt(paint, px, py), k * opacity);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Noise (fibres, strands, paper grain)

/// Smooth value noise in 0..1 with a lattice spacing of one unit.
inline float ValueNoise(float x, float y, uint32_t seed);
/// Sum of `octaves` layers of value noise (each twice as fine, half as strong), in 0..1.
float Fbm(float x, float y, int octaves, uint32_t seed);
/// A small deterministic random generator, so every picture comes out the same each time.
class Random {
 public:
  explicit Random(uint32_t seed) : s_((seed * 2654435761u) | 1u) {}
  float Next();  ///< 0..1
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t s_;
};

// ---------------------------------------------------------------------------------------------
// Field templates

template <Shape S, class Op>
void Field::Apply(const S& s, Box touched, Op op) {
  const int gx0 = std::max(0, static_cast<int>(std::ceil((touched.x0 - ox_) * inv_)));
  const int gy0 = std::max(0, static_cast<int>(std::ceil((touched.y0 - oy_) * inv_)));
  const int gx1 = std::min(w_, static_cast<int>(std::floor((touched.x1 - ox_) * inv_)) + 1);
  const int gy1 = std::min(h_, static_cast<int>(std::floor((touched.y1 - oy_) * inv_)) + 1);
  std::vector<float>& d = *d_;
  for (int j = gy0; j < gy1; ++j) {
    float* row = &d[static_cast<size_t>(j) * w_];
    const float y = oy_ + j * cell_;
    for (int i = gx0; i < gx1; ++i) row[i] = op(row[i], s.Distance(ox_ + i * cell_, y));
  }
}

template <Shape S>
void Field::Add(const S& s) {
  const Box b = s.Bounds();
  bounds_ = bounds_.Join(b);
  Apply(s, b.Grow(reach_), [](float have, float ds) { return std::min(have, ds); });
}

template <Shape S>
void Field::Remove(const S& s) {
  Apply(s, s.Bounds().Grow(reach_), [](float have, float ds) { return std::max(have, -ds); });
}

// ---------------------------------------------------------------------------------------------
// Per-pixel hot paths, inline so paints and fills can fold them into their loops.

inline float Ellipse::Distance(float x, float y) const {
  const float px = (x - c.x), py = (y - c.y);
  const float k0 = Len(px / radii.x, py / radii.y);
  const float k1 = Len(px / (radii.x * radii.x), py / (radii.y * radii.y));
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0f) / k1;
}

inline float RoundRect::Distance(float x, float y) const {
  const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
  const float r = std::min({radius, (box.x1 - box.x0) * 0.5f, (box.y1 - box.y0) * 0.5f});
  const float qx = std::fabs(x - cx) - ((box.x1 - box.x0) * 0.5f - r);
  const float qy = std::fabs(y - cy) - ((box.y1 - box.y0) * 0.5f - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return Len(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Capsule::Distance(float x, float y) const {
  const float pax = x - a.x, pay = y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  const float len2 = bax * bax + bay * bay;
  const float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
  return Len(pax - bax * h, pay - bay * h) - radius;
}


inline float Field::Distance(float x, float y) const {
  const float fx = (x - ox_) * inv_, fy = (y - oy_) * inv_;
  if (!(fx >= 0 && fy >= 0 && fx < w_ - 1 && fy < h_ - 1)) return reach_;
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = fx - ix, ty = fy - iy;
  const float* d = &(*d_)[static_cast<size_t>(iy) * w_ + ix];
  const float top = d[0] + (d[1] - d[0]) * tx;
  const float bottom = d[w_] + (d[w_ + 1] - d[w_]) * tx;
  return top + (bottom - top) * ty;
}

inline Color Linear::operator()(float x, float y) const {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  return g.At(len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f);
}

inline Color Radial::operator()(float x, float y) const {
  return g.At(Len(x - c.x, y - c.y) / r);
}


namespace detail {
inline float Lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace detail

inline float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = Floor(x), fy = Floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = detail::Lattice(ix, iy, seed), b = detail::Lattice(ix + 1, iy, seed);
  const float c = detail::Lattice(ix, iy + 1, seed), d = detail::Lattice(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}


}  // namespace art
