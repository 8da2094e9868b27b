// The decorations of the first menu page's first two groups, sugar pearls and sprinkles, fruits
// and little cakes, and the seven group buttons' icons.
//
// Every item is painted in a square design grid (120 units for the pearls, 160 for the fruits
// and cakes, 140 for the icons) scaled to the size asked for, so it reads the same from a
// 64-pixel button to a 400-pixel decoration on a big screen. Light comes from the top left;
// each piece has an outline in a deeper shade of its own colour and a soft plum shadow.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

// ---------------------------------------------------------------------------------------------
// The kit: shapes and finishes every item here is made of.

/// Where an item is painted: the canvas and the pixels per design unit.
struct Pen {
  Canvas& c;
  float u;
  float Ow() const { return std::max(1.0f, 2.4f * u); }  ///< outline width
  Vec2 At(float x, float y) const { return {x * u, y * u}; }
};

/// The index into a group of `count` items, wrapped round as the menu may ask for any number.
int Wrap(int index, int count) { return ((index % count) + count) % count; }

/// Two shapes flowing into each other with a round seam `k` pixels wide.
template <Shape A, Shape B>
struct Blend2 {
  A a;
  B b;
  float k;
  float Distance(float x, float y) const {
    const float da = a.Distance(x, y), db = b.Distance(x, y);
    const float m = std::max(k - std::fabs(da - db), 0.0f) / k;
    return std::min(da, db) - m * m * k * 0.25f;
  }
  Box Bounds() const { return a.Bounds().Join(b.Bounds()); }
};
template <Shape A, Shape B>
Blend2<A, B> Flow(const A& a, const B& b, float k) { return {a, b, k}; }

/// A heart, its point at the bottom, spanning `c.y - r` .. `c.y + r` and about 1.1 r each side;
/// `round` softens its point (and every edge) by that many pixels.
struct RoundedHeart {
  Vec2 c;
  float r;
  float round = 0;
  float Distance(float x, float y) const {
    const float k = 0.55f / r;
    return UnitHeartDistance(std::fabs(x - c.x) * k, (c.y + r - y) * k) / k - round;
  }
  Box Bounds() const { return Box{c.x - r * 1.1f, c.y - r, c.x + r * 1.1f, c.y + r}.Grow(round); }
};

/// Any number of one kind of shape as one shape: a snowflake's arms, drips, a flower's petals.
template <Shape S>
struct Many {
  std::vector<S> parts;
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  void Add(S k) {
    box = box.Join(k.Bounds());
    parts.push_back(std::move(k));
  }
  float Distance(float x, float y) const {
    float d = 1e9f;
    for (const S& k : parts) d = std::min(d, k.Distance(x, y));
    return d;
  }
  Box Bounds() const { return box; }
};
using Strokes = Many<Capsule>;

/// A round shape whose radius wobbles with the angle: cookies, icing edges, frosting.
struct Wobbly {
  Vec2 c;
  float r, amp;
  int waves;
  float phase = 0;
  float Distance(float x, float y) const {
    const float a = FastAtan2(y - c.y, x - c.x);
    const float edge = r + amp * (0.7f * std::sin(waves * a + phase) + 0.3f * std::sin((waves * 2 + 1) * a));
    return (Len(x - c.x, y - c.y) - edge) * 0.85f;  // the wobble steepens the edge a little
  }
  Box Bounds() const { return Box{c.x - r, c.y - r, c.x + r, c.y + r}.Grow(amp); }
};

/// A band along a curve from `a` through (near) `m` to `b`, `width` across in the middle and
/// narrowing to `tip` at the ends: bananas, stems, leaves.
Polygon Band(Vec2 a, Vec2 m, Vec2 b, float width, float tip, float rounding, int kSteps = 18) {
  std::vector<Vec2> spine, normal;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, s = 1 - t;
    spine.push_back({s * s * a.x + 2 * s * t * m.x + t * t * b.x, s * s * a.y + 2 * s * t * m.y + t * t * b.y});
    const float dx = 2 * s * (m.x - a.x) + 2 * t * (b.x - m.x), dy = 2 * s * (m.y - a.y) + 2 * t * (b.y - m.y);
    const float l = std::max(Len(dx, dy), 1e-4f);
    normal.push_back({-dy / l, dx / l});
  }
  Polygon p;
  p.rounding = rounding;
  for (int side : {1, -1}) {
    for (int j = 0; j <= kSteps; ++j) {
      const int i = side > 0 ? j : kSteps - j;
      const float t = static_cast<float>(i) / kSteps;
      const float half = std::max(tip + (width - tip) * std::sin(kPi * t), rounding * 2) * 0.5f - rounding;
      p.points.push_back({spine[i].x + normal[i].x * half * side, spine[i].y + normal[i].y * half * side});
    }
  }
  return p;
}

/// A leaf from `base` to `tip`, `width` across at its widest.
Polygon LeafShape(Vec2 base, Vec2 tip, float width, float bend = 0.0f) {
  const Vec2 mid{(base.x + tip.x) * 0.5f - (tip.y - base.y) * bend, (base.y + tip.y) * 0.5f + (tip.x - base.x) * bend};
  return Band(base, mid, tip, width, width * 0.08f, width * 0.06f, 10);
}

/// Lit from the top left across a box: light at its top left, `col` in the middle, deeper at the
/// bottom right.
Linear LitAcross(Box b, Color col, float light = 0.4f, float dark = 0.2f) {
  return Linear{{b.x0 + (b.x1 - b.x0) * 0.15f, b.y0},
                {b.x1 - (b.x1 - b.x0) * 0.15f, b.y1},
                {{{0, Lighter(col, light)}, {0.5f, col}, {1, Darker(col, dark)}}}};
}

/// The soft plum shadow under a piece, down and to the right.
template <Shape S>
void Shadow(const Pen& p, const S& s, float strength = 0.3f) {
  DropShadow(p.c, s, {1.5f * p.u, 3.5f * p.u}, 6 * p.u, WithAlpha(kShadow, strength));
}

/// A piece in its colour, lit from the top left, with an outline of a deeper shade.
template <Shape S>
void Piece(const Pen& p, const S& s, Color col, float light = 0.4f, float outline = 1.0f) {
  FillOutlined(p.c, s, LitAcross(s.Bounds(), col, light), p.Ow() * outline, Darker(col, 0.4f));
}

/// How a ball's surface faces the light: 0 turned away .. 1 straight at it, for a pixel at
/// (nx, ny) of the unit disc. The light is up and to the left, a little in front.
float Facing(float nx, float ny) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
  return Clamp01(-0.45f * nx - 0.55f * ny + 0.7f * nz);
}

/// A ball's colour at a pixel: lit, shaded, with light bounced back along the bottom-right rim.
Color BallShade(Color col, float nx, float ny, float depth = 0.3f) {
  const float f = Facing(nx, ny);
  Color out = Mix(Darker(col, depth), col, SmoothStep(0.0f, 0.55f, f));
  out = Mix(out, Lighter(col, 0.45f), SmoothStep(0.6f, 1.0f, f));
  const float rim = SmoothStep(0.72f, 0.98f, Len(nx, ny)) * Clamp01(nx * 0.5f + ny * 0.8f);
  return Mix(out, Lighter(col, 0.3f), rim * 0.6f);
}

/// The crisp window of light a glossy ball shows at its top left, and a dot beside it.
void Gloss(const Pen& p, Circle b, float strength = 1.0f) {
  const Vec2 at{b.c.x - b.r * 0.4f, b.c.y - b.r * 0.42f};
  Fill(p.c, Rotate(Ellipse{at, {b.r * 0.3f, b.r * 0.17f}}, at, -0.7f), WithAlpha(kWhite, 0.8f * strength),
       std::max(1.0f, b.r * 0.08f));
  Fill(p.c, Circle{{b.c.x - b.r * 0.06f, b.c.y - b.r * 0.66f}, b.r * 0.07f}, WithAlpha(kWhite, 0.75f * strength),
       std::max(1.0f, b.r * 0.04f));
}

/// A glossy ball in one colour, with its outline.
void Ball(const Pen& p, Circle b, Color col, float depth = 0.3f) {
  FillOutlined(p.c, b, [=](float x, float y) { return BallShade(col, (x - b.c.x) / b.r, (y - b.c.y) / b.r, depth); },
               p.Ow(), Darker(col, 0.42f));
  Gloss(p, b);
}

/// A metal-leaf ball: the sky and the floor mirrored in bands, a hard bright spot.
void MetalBall(const Pen& p, Circle b, Color col) {
  FillOutlined(p.c, b, [=](float x, float y) {
    const float nx = (x - b.c.x) / b.r, ny = (y - b.c.y) / b.r;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    // The reflection's height: the horizon bends round the ball.
    const float h = ny / (0.55f + 0.45f * nz);
    Color out = Mix(Lighter(col, 0.55f), col, SmoothStep(-0.9f, -0.05f, h));
    out = Mix(out, Darker(col, 0.3f), SmoothStep(-0.1f, 0.2f, h));
    out = Mix(out, Lighter(col, 0.25f), SmoothStep(0.25f, 0.8f, h));
    out = Mix(out, Darker(col, 0.25f), SmoothStep(0.75f, 1.0f, Len(nx, ny)) * 0.7f);
    return out;
  }, p.Ow(), Darker(col, 0.48f));
  Gloss(p, b, 1.1f);
}

/// A soft four-point twinkle of light.
void Glint(const Pen& p, Vec2 at, float r, float alpha = 0.95f) {
  Fill(p.c, Circle{at, r * 0.9f}, Radial{at, r * 0.9f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  Fill(p.c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), WithAlpha(kWhite, alpha));
}

// The sprinkles' colours, bright enough to read on pink, chocolate or cream.
const Color kSprinkles[] = {Hex(0xFF5C8A), Hex(0xFFD23F), Hex(0x4FC3F7), Hex(0x7ED957), Hex(0xB07CFF), Hex(0xFFFFFF),
                            Hex(0xFF9F43)};
constexpr int kSprinkleColours = 7;

/// Little rod sprinkles scattered where `inside` says, `len` long and `r` thick, in design units.
template <class Inside>
void Sprinkles(const Pen& p, Inside inside, Box area, int count, float len, float r, uint32_t seed) {
  Random rnd(seed);
  for (int placed = 0, tries = 0; placed < count && tries < count * 12; ++tries) {
    const Vec2 at{rnd.Range(area.x0, area.x1), rnd.Range(area.y0, area.y1)};
    const float a = rnd.Range(0, kPi);
    if (!inside(at.x, at.y)) continue;
    const Vec2 d{std::cos(a) * len * 0.5f, std::sin(a) * len * 0.5f};
    const Capsule rod{p.At(at.x - d.x, at.y - d.y), p.At(at.x + d.x, at.y + d.y), r * p.u};
    const Color col = kSprinkles[placed % kSprinkleColours];
    FillOutlined(p.c, rod, col, std::max(0.6f, 0.8f * p.u), Darker(col, 0.35f));
    ++placed;
  }
}

/// Paints a square picture with `paint(pen)` in a design grid `units` wide.
template <class F>
Image Paint(int size, float units, F paint) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  paint(Pen{c, size / units});
  return c.ToImage();
}

/// Lays a picture on the canvas centred at `at` (pixels).
void LayCentred(Canvas& c, const Image& img, Vec2 at) {
  DrawImage(c, img, static_cast<int>(std::lround(at.x - img.width * 0.5f)),
            static_cast<int>(std::lround(at.y - img.height * 0.5f)));
}

// =============================================================================================
// Group 1: pearls and sprinkles, in the 120-unit grid.

void PinkPearl(const Pen& p) {
  const Circle b{p.At(58, 57), 43 * p.u};
  Shadow(p, b);
  Ball(p, b, Hex(0xFF9CC8));
}

/// A metal-leaf pearl with twinkles of light round it, at `glints` (design units) of `radii`.
void MetalPearl(const Pen& p, Circle b, Color col, std::initializer_list<Vec2> glints, std::initializer_list<float> radii) {
  Shadow(p, b);
  MetalBall(p, b, col);
  auto r = radii.begin();
  for (Vec2 g : glints) Glint(p, p.At(g.x, g.y), *r++ * p.u);
}

void GoldPearl(const Pen& p) { MetalPearl(p, {p.At(58, 57), 42 * p.u}, Hex(0xF5C242), {{88, 26}}, {11}); }

void PearlTrio(const Pen& p) {
  const Circle top{p.At(60, 38), 25 * p.u}, left{p.At(37, 77), 26 * p.u}, right{p.At(83, 77), 26 * p.u};
  Shadow(p, Join(top, Join(left, right)));
  Ball(p, top, Hex(0xB9A0F5));
  Ball(p, left, Hex(0x7FE0C0));
  Ball(p, right, Hex(0x8CCBFF));
}

void SilverPearl(const Pen& p) {
  MetalPearl(p, {p.At(58, 59), 40 * p.u}, Hex(0xC9CDE8), {{24, 24}, {96, 30}, {100, 96}}, {12, 8, 6});
}

void StripedBall(const Pen& p) {
  const Circle b{p.At(58, 57), 43 * p.u};
  const Color red = Hex(0xF0385E);
  Shadow(p, b);
  FillOutlined(p.c, b, [=](float x, float y) {
    const float dx = x - b.c.x, dy = y - b.c.y, r = Len(dx, dy);
    // Six swirling stripes, like a boiled sweet's.
    const float v = FastAtan2(dy, dx) / (2 * kPi) * 6 + r / b.r * 1.1f;
    const float fw = 6 / (2 * kPi) / std::max(r, 1.0f) + 1.1f / b.r;
    const Color col = Mix(Hex(0xFFF6F8), red, Stripe(v, fw * 1.5f));
    return BallShade(col, dx / b.r, dy / b.r, 0.22f);
  }, p.Ow(), Darker(red, 0.35f));
  Gloss(p, b);
}

/// A flat glossy sugar shape (a star, a heart, a moon): shaded along its lower edge, a window of
/// light at `shine` (design units) and a dot of light at `dot`.
template <Shape S>
void SugarShape(const Pen& p, const S& shape, Color col, Vec2 shine, float shineTurn, Vec2 dot) {
  Shadow(p, shape);
  Piece(p, shape, col, 0.45f);
  InnerShade(p.c, shape, {-3 * p.u, -4 * p.u}, 6 * p.u, WithAlpha(Darker(col, 0.3f), 0.45f));
  const Vec2 at = p.At(shine.x, shine.y);
  Fill(p.c, Rotate(Ellipse{at, {10 * p.u, 5.5f * p.u}}, at, shineTurn), WithAlpha(kWhite, 0.78f), 2 * p.u);
  if (dot.x > 0) Fill(p.c, Circle{p.At(dot.x, dot.y), 3 * p.u}, WithAlpha(kWhite, 0.7f), 1.5f);
}

void StarSprinkle(const Pen& p) {
  SugarShape(p, RoundStar(p.At(60, 63), 50 * p.u, 0.5f, 7 * p.u), Hex(0xFFD23F), {47, 50}, -0.6f, {59, 37});
}

void HeartSprinkle(const Pen& p) {
  SugarShape(p, RoundedHeart{p.At(60, 61), 40 * p.u, 4 * p.u}, Hex(0xFF6A8E), {38, 42}, -0.8f, {52, 36});
}

void Confetti(const Pen& p) {
  // Rods, dots and a tiny star tumbling together, a pinch of them.
  struct Rod {
    float x, y, angle;
    int colour;
  };
  const Rod rods[] = {{34, 38, 0.5f, 0}, {64, 28, -0.3f, 2}, {90, 44, 1.1f, 1}, {30, 72, -1.0f, 3},
                      {58, 58, 0.2f, 4}, {86, 80, -0.6f, 6}, {50, 92, 0.9f, 1}, {76, 102, 0.1f, 0}};
  const float half = 12, r = 5.2f;
  Strokes all;
  for (const Rod& k : rods) {
    const Vec2 d{std::cos(k.angle) * half, std::sin(k.angle) * half};
    all.Add(Capsule{p.At(k.x - d.x, k.y - d.y), p.At(k.x + d.x, k.y + d.y), r * p.u});
  }
  const Circle dots[] = {{p.At(22, 54), 5.5f * p.u}, {p.At(100, 64), 6 * p.u}, {p.At(70, 80), 5 * p.u},
                         {p.At(42, 112 - 6), 5 * p.u}, {p.At(100, 22), 4.5f * p.u}};
  Shadow(p, all, 0.25f);
  for (const Circle& d : dots) Shadow(p, d, 0.25f);
  for (size_t i = 0; i < all.parts.size(); ++i) {
    const Color col = kSprinkles[rods[i].colour];
    const Capsule& k = all.parts[i];
    FillOutlined(p.c, k, LitAcross(k.Bounds(), col, 0.35f), p.Ow() * 0.8f, Darker(col, 0.4f));
    // A line of light along each rod's top edge.
    const Vec2 shine{-std::sin(rods[i].angle) * r * 0.4f * p.u, -std::fabs(std::cos(rods[i].angle)) * r * 0.4f * p.u};
    const Vec2 a{k.a.x * 0.8f + k.b.x * 0.2f + shine.x, k.a.y * 0.8f + k.b.y * 0.2f + shine.y};
    const Vec2 b{k.a.x * 0.35f + k.b.x * 0.65f + shine.x, k.a.y * 0.35f + k.b.y * 0.65f + shine.y};
    Fill(p.c, Capsule{a, b, r * 0.28f * p.u}, WithAlpha(kWhite, 0.7f));
  }
  const Color dotColours[] = {kSprinkles[4], kSprinkles[0], kSprinkles[2], kSprinkles[6], kSprinkles[3]};
  for (int i = 0; i < 5; ++i) Ball(p, dots[i], dotColours[i]);
}

void SwirlPearl(const Pen& p) {
  const Circle b{p.At(58, 57), 43 * p.u};
  const Color arms[] = {Hex(0xFF7FAE), Hex(0xFFD45C), Hex(0x6FD6A8), Hex(0x70B8FF), Hex(0xB98CFF)};
  Shadow(p, b);
  FillOutlined(p.c, b, [=](float x, float y) {
    const float dx = x - b.c.x, dy = y - b.c.y, r = Len(dx, dy);
    // A lollipop's spiral: five coloured arms wound round the middle, a white line between.
    const float v = (FastAtan2(dy, dx) / (2 * kPi) + r / b.r * 0.9f) * 5;
    const float k = v - Floor(v);
    const int arm = ((static_cast<int>(Floor(v)) % 5) + 5) % 5;
    const float fw = 5 / (2 * kPi) / std::max(r, 1.0f) + 4.5f / b.r;
    const float line = Clamp01((0.08f - std::min(k, 1 - k)) / fw + 0.5f);
    const Color col = Mix(arms[arm], Hex(0xFFFDF8), r < b.r * 0.1f ? 1.0f : line);
    return BallShade(col, dx / b.r, dy / b.r, 0.18f);
  }, p.Ow(), Hex(0xB0679A));
  Gloss(p, b);
}

void PearlBracelet(const Pen& p) {
  // A ring of mother-of-pearl beads on a thread, a bigger pink one at the bottom.
  const Vec2 o = p.At(60, 58);
  const float R = 38 * p.u;
  Stroke(p.c, Circle{o, R}, std::max(1.0f, 1.6f * p.u), Hex(0xC98BB8));
  std::vector<Circle> beads;
  constexpr int kBeads = 12;
  for (int i = 0; i < kBeads; ++i) {
    const float a = kPi * 0.5f + i * 2 * kPi / kBeads;
    beads.push_back({{o.x + std::cos(a) * R, o.y + std::sin(a) * R}, (i == 0 ? 14.5f : 10.5f) * p.u});
  }
  for (const Circle& b : beads) Shadow(p, b, 0.22f);
  // The back half of the ring first, so the front beads overlap it.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i < kBeads; ++i) {
      const Circle b = beads[i];
      if ((b.c.y < o.y) != (pass == 0)) continue;
      // Mother-of-pearl: cream with a pink and sky-blue sheen that moves round each bead.
      FillOutlined(p.c, b, [=](float x, float y) {
        const float nx = (x - b.c.x) / b.r, ny = (y - b.c.y) / b.r;
        const Color sheen = Mix(Hex(0xFFD6EA), Hex(0xCFE6FF), Clamp01(0.5f + 0.6f * (nx - ny)));
        return BallShade(Mix(Hex(0xFFF4E6), sheen, 0.6f), nx, ny, 0.24f);
      }, p.Ow() * 0.85f, Hex(0xB98AAE));
      Gloss(p, b);
    }
  Ball(p, beads[0], Hex(0xFF7FB0));
  Glint(p, p.At(98, 20), 8 * p.u, 0.9f);
}

void PearlFlower(const Pen& p) {
  const Vec2 o = p.At(60, 60);
  std::vector<Circle> petals;
  for (int i = 0; i < 6; ++i) {
    const float a = -kPi * 0.5f + i * kPi / 3;
    petals.push_back({{o.x + std::cos(a) * 31 * p.u, o.y + std::sin(a) * 31 * p.u}, 19 * p.u});
  }
  Many<Circle> all;
  for (const Circle& b : petals) all.Add(b);
  Shadow(p, all);
  for (const Circle& b : petals) Ball(p, b, Hex(0xFF9FB8), 0.25f);
  const Circle middle{o, 20 * p.u};
  DropShadow(p.c, middle, {1 * p.u, 2 * p.u}, 4 * p.u, WithAlpha(kShadow, 0.3f));
  Ball(p, middle, Hex(0xFFD84F), 0.25f);
}

void PolkaBall(const Pen& p) {
  const Circle b{p.At(58, 57), 43 * p.u};
  const Color blue = Hex(0x6FC0FF);
  // White dots fixed on the ball's surface, so the ones near the rim come out squashed.
  struct Dir {
    float x, y, z;
  };
  std::vector<Dir> dots;
  const float spots[][2] = {{-0.1f, -0.1f}, {0.55f, -0.5f}, {-0.6f, -0.55f}, {0.62f, 0.32f}, {-0.55f, 0.5f},
                            {0.05f, 0.75f}, {0.0f, -0.85f}, {-0.92f, 0.0f}, {0.92f, -0.05f}};
  for (const auto& s : spots) dots.push_back({s[0], s[1], std::sqrt(std::max(0.0f, 1 - s[0] * s[0] - s[1] * s[1]))});
  Shadow(p, b);
  FillOutlined(p.c, b, [=](float x, float y) {
    const float nx = (x - b.c.x) / b.r, ny = (y - b.c.y) / b.r;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    float cover = 0;
    for (const Dir& d : dots) {
      const float chord = Len(Len(nx - d.x, ny - d.y), nz - d.z);
      const float fw = 1.0f / (b.r * std::max(nz, 0.25f));
      cover = std::max(cover, Clamp01((0.24f - chord) / fw + 0.5f));
    }
    return BallShade(Mix(blue, Hex(0xFFFFFF), cover), nx, ny, 0.25f);
  }, p.Ow(), Darker(blue, 0.42f));
  Gloss(p, b, 0.9f);
}

void SugarGem(const Pen& p) {
  // A cut sugar crystal: a flat table on top, the crown's facets, the pavilion down to a point.
  const Vec2 tl = p.At(40, 22), tr = p.At(80, 22), gl = p.At(12, 48), gr = p.At(108, 48), tip = p.At(60, 106);
  const Vec2 ml = p.At(34, 48), mm = p.At(60, 48), mr = p.At(86, 48);
  const Color aqua = Hex(0x5FD8E8), line = Darker(aqua, 0.45f);
  const float round = 1.5f * p.u;
  const Polygon whole{{tl, tr, gr, tip, gl}, round};
  Shadow(p, whole);
  struct Facet {
    std::vector<Vec2> pts;
    float light;  // -1 shaded .. 1 lit
  };
  const Facet facets[] = {
      {{tl, tr, mr, ml}, 0.55f},  {{tl, ml, gl}, 0.9f},       {{tr, gr, mr}, -0.2f},
      {{gl, ml, tip}, 0.35f},     {{ml, mm, tip}, 0.0f},      {{mm, mr, tip}, -0.35f},
      {{mr, gr, tip}, -0.6f},
  };
  Fill(p.c, whole, aqua);
  for (const Facet& f : facets) {
    const Color col = f.light > 0 ? Lighter(aqua, f.light * 0.55f) : Darker(aqua, -f.light * 0.35f);
    const Polygon shape{f.pts, 0};
    Fill(p.c, shape, LitAcross(shape.Bounds(), col, 0.15f, 0.08f));
  }
  const float thin = std::max(0.7f, 1.1f * p.u);
  for (const Facet& f : facets) Stroke(p.c, Polygon{f.pts, 0}, thin, WithAlpha(line, 0.45f));
  Stroke(p.c, whole, p.Ow(), line);
  Glint(p, p.At(44, 30), 10 * p.u);
  Glint(p, p.At(28, 58), 6 * p.u, 0.8f);
  Glint(p, p.At(100, 90), 7 * p.u, 0.9f);
}

void MoonSprinkle(const Pen& p) {
  const float k = 4 * p.u;
  const auto moon = Grow(Subtract(Circle{p.At(56, 60), 44 * p.u - k}, Circle{p.At(80, 46), 36 * p.u + k}), k);
  const Color blue = Hex(0x9EAEFF);
  SugarShape(p, moon, blue, {28, 34}, -0.9f, {-1, -1});
  // A sleepy face: a closed eye, a smile and a rosy cheek.
  const Color face = Darker(blue, 0.5f);
  Fill(p.c, Arc{p.At(30, 56), 6 * p.u, kPi * 0.1f, kPi * 0.9f, 1.6f * p.u}, face);
  Fill(p.c, Arc{p.At(36, 74), 8 * p.u, kPi * 0.15f, kPi * 0.75f, 1.6f * p.u}, face);
  Fill(p.c, Circle{p.At(24, 68), 4.5f * p.u}, WithAlpha(Hex(0xFF8FB8), 0.6f), 2 * p.u);
  const Polygon star = RoundStar(p.At(90, 84), 15 * p.u, 0.48f, 2.5f * p.u);
  Shadow(p, star, 0.25f);
  Piece(p, star, Hex(0xFFD84F), 0.5f, 0.8f);
}

void Snowflake(const Pen& p) {
  const Vec2 o = p.At(60, 60);
  Strokes flake;
  for (int i = 0; i < 6; ++i) {
    const float a = -kPi * 0.5f + i * kPi / 3;
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 end{o.x + d.x * 44 * p.u, o.y + d.y * 44 * p.u};
    flake.Add(Capsule{o, end, 5 * p.u});
    for (float along : {0.5f, 0.78f}) {
      const Vec2 at{o.x + d.x * along * 44 * p.u, o.y + d.y * along * 44 * p.u};
      const float reach = (along < 0.6f ? 15.0f : 9.0f) * p.u;
      for (float side : {-1.0f, 1.0f}) {
        const float b = a + side * kPi / 3.2f;
        flake.Add(Capsule{at, {at.x + std::cos(b) * reach, at.y + std::sin(b) * reach}, 3.6f * p.u});
      }
    }
  }
  const Color ice = Hex(0xDDF1FF), line = Hex(0x5FA6E0);
  Field shape(flake.Bounds(), 10 * p.u);  // thirty arms, measured once
  shape.Add(flake);
  Shadow(p, shape);
  FillOutlined(p.c, shape, Radial{p.At(44, 40), 70 * p.u, {{{0, kWhite}, {0.6f, ice}, {1, Hex(0xB8DEFF)}}}}, p.Ow(), line);
  const Polygon middle = RoundStar(o, 12 * p.u, 0.9f, 2 * p.u, 6);
  FillOutlined(p.c, middle, Hex(0xC6E6FF), p.Ow() * 0.7f, line);
  Fill(p.c, Circle{o, 4 * p.u}, kWhite);
  Glint(p, p.At(86, 22), 8 * p.u, 0.9f);
}

void Teardrop(const Pen& p) {
  const auto drop = Flow(Circle{p.At(60, 72), 34 * p.u}, Polygon{{p.At(60, 14), p.At(85, 62), p.At(35, 62)}, 3 * p.u}, 14 * p.u);
  const Color orange = Hex(0xFFA04D);
  const Circle belly{p.At(60, 72), 34 * p.u};
  Shadow(p, drop);
  FillOutlined(p.c, drop, [=](float x, float y) {
    return BallShade(orange, (x - belly.c.x) / (belly.r * 1.1f), (y - belly.c.y) / (belly.r * 1.25f), 0.25f);
  }, p.Ow(), Darker(orange, 0.42f));
  Fill(p.c, Rotate(Ellipse{p.At(46, 62), {6 * p.u, 12 * p.u}}, p.At(46, 62), 0.35f), WithAlpha(kWhite, 0.75f), 2 * p.u);
  Fill(p.c, Circle{p.At(52, 40), 3 * p.u}, WithAlpha(kWhite, 0.7f), 1.5f);
}

using Painter = void (*)(const Pen&);
const Painter kPearls[] = {PinkPearl,   GoldPearl,  PearlTrio,  SilverPearl, StripedBall, StarSprinkle,
                           HeartSprinkle, Confetti, SwirlPearl, PearlBracelet, PearlFlower, PolkaBall,
                           SugarGem,    MoonSprinkle, Snowflake, Teardrop};
static_assert(static_cast<int>(std::size(kPearls)) == progress::kDecorationGroupSizes[progress::kGroupPearls - 1]);

// =============================================================================================
// Group 2: fruits and little cakes, in the 160-unit grid.

/// One of the flavour labels' fruits, laid at the middle `share` of the picture.
void LabelFruit(const Pen& p, int flavor, float share = 0.9f) {
  const int side = static_cast<int>(std::lround(p.c.Width() * share));
  LayCentred(p.c, FlavorText(side, side, flavor), {p.c.Width() * 0.5f, p.c.Height() * 0.5f});
}

void Strawberry(const Pen& p) { LabelFruit(p, 1); }
void OrangeSlice(const Pen& p) { LabelFruit(p, 6, 0.88f); }
void Blueberries(const Pen& p) { LabelFruit(p, 2); }
void WatermelonSlice(const Pen& p) { LabelFruit(p, 8, 0.95f); }

const Color kLeafGreen = Hex(0x62CF7E);
const Color kStemBrown = Hex(0x9A6B4A);

void Cherries(const Pen& p) {
  const Color red = Hex(0xF0385A);
  const Vec2 top = p.At(92, 26);
  const Circle left{p.At(50, 112), 28 * p.u}, right{p.At(110, 104), 27 * p.u};
  const Polygon stemL = Band(p.At(52, 88), p.At(62, 44), top, 5 * p.u, 4 * p.u, 1.5f * p.u);
  const Polygon stemR = Band(p.At(108, 80), p.At(100, 48), top, 5 * p.u, 4 * p.u, 1.5f * p.u);
  Shadow(p, Join(left, right));
  Piece(p, stemL, Hex(0x7DB84A), 0.3f, 0.8f);
  Piece(p, stemR, Hex(0x7DB84A), 0.3f, 0.8f);
  const Polygon leaf = LeafShape(top, p.At(134, 16), 22 * p.u, 0.12f);
  Piece(p, leaf, kLeafGreen, 0.35f, 0.85f);
  Fill(p.c, Band(p.At(98, 24), p.At(114, 18), p.At(128, 18), 1.8f * p.u, 1.0f * p.u, 0.5f * p.u),
       WithAlpha(Lighter(kLeafGreen, 0.5f), 0.9f));
  for (const Circle& b : {left, right}) {
    // A little dip where the stem goes in.
    const auto body = Subtract(b, Circle{{b.c.x + 2 * p.u, b.c.y - b.r - 2 * p.u}, 7 * p.u});
    FillOutlined(p.c, body, [=](float x, float y) { return BallShade(red, (x - b.c.x) / b.r, (y - b.c.y) / b.r, 0.3f); },
                 p.Ow(), Darker(red, 0.42f));
    Gloss(p, b);
  }
}

void KiwiSlice(const Pen& p) {
  const Vec2 o = p.At(78, 76);
  const float R = 60 * p.u;
  const Color skin = Hex(0xA07A4C), flesh = Hex(0x8FD14F);
  // The slice's cut side shows below its face.
  const Circle side{{o.x + 2 * p.u, o.y + 8 * p.u}, R}, face{o, R};
  Shadow(p, Join(side, face));
  FillOutlined(p.c, side, Darker(skin, 0.05f), p.Ow(), Darker(skin, 0.4f));
  FillOutlined(p.c, face, skin, p.Ow(), Darker(skin, 0.4f));
  Fill(p.c, Circle{o, R - 4 * p.u}, Radial{{o.x - 18 * p.u, o.y - 18 * p.u}, R * 1.3f,
                                          {{{0, Lighter(flesh, 0.35f)}, {0.6f, flesh}, {1, Darker(flesh, 0.15f)}}}});
  // Pale rays from the middle, the ring of black seeds, the cream heart.
  for (int i = 0; i < 24; ++i) {
    const float a = i * 2 * kPi / 24;
    const Vec2 d{std::cos(a), std::sin(a)};
    Fill(p.c, Capsule{{o.x + d.x * 18 * p.u, o.y + d.y * 18 * p.u}, {o.x + d.x * 46 * p.u, o.y + d.y * 46 * p.u}, 0.9f * p.u},
         WithAlpha(Lighter(flesh, 0.6f), 0.6f));
  }
  for (int i = 0; i < 18; ++i) {
    const float a = (i + 0.5f) * 2 * kPi / 18, rr = (i % 2 ? 27.0f : 31.0f) * p.u;
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 at{o.x + d.x * rr, o.y + d.y * rr};
    Fill(p.c, Capsule{{at.x - d.x * 2.5f * p.u, at.y - d.y * 2.5f * p.u}, {at.x + d.x * 2.5f * p.u, at.y + d.y * 2.5f * p.u}, 2.4f * p.u},
         Hex(0x2E2A24));
    Fill(p.c, Circle{{at.x - 0.8f * p.u, at.y - 0.8f * p.u}, 0.8f * p.u}, WithAlpha(kWhite, 0.6f));
  }
  const Wobbly heart{o, 15 * p.u, 2 * p.u, 5};
  Fill(p.c, heart, Radial{o, 18 * p.u, {{{0, Hex(0xFFFDE8)}, {1, Hex(0xE8F5B8)}}}}, 2 * p.u);
  Fill(p.c, Arc{o, R - 9 * p.u, kPi * 1.05f, kPi * 1.42f, 2.2f * p.u}, WithAlpha(kWhite, 0.55f));
}

void Banana(const Pen& p) {
  const Color yellow = Hex(0xFFE04A), line = Hex(0xC98A2C);
  // Rasterised once: the shadow, the fill and both shades all read the outline.
  const Polygon outline = Band(p.At(20, 58), p.At(60, 158), p.At(140, 48), 46 * p.u, 10 * p.u, 3.5f * p.u);
  Field body(outline.Bounds(), 14 * p.u);
  body.Add(outline);
  Shadow(p, body);
  // The stalk on the right end, the dark tip on the left.
  Piece(p, Capsule{p.At(134, 52), p.At(146, 28), 6 * p.u}, Hex(0xC8B054), 0.3f, 0.85f);
  Fill(p.c, Circle{p.At(146, 28), 5.5f * p.u}, Hex(0x7A5A3A));
  FillOutlined(p.c, body, Lighter(yellow, 0.15f), p.Ow(), line);
  // Round across the fruit: warm and deeper along the belly, light along the top.
  InnerShade(p.c, body, {0, -9 * p.u}, 12 * p.u, WithAlpha(Hex(0xF2B43A), 0.85f));
  InnerShade(p.c, body, {2 * p.u, 6 * p.u}, 6 * p.u, WithAlpha(kWhite, 0.5f));
  Fill(p.c, Band(p.At(36, 72), p.At(70, 132), p.At(124, 72), 2.2f * p.u, 1 * p.u, 0.6f * p.u, 8), WithAlpha(line, 0.45f));
  Fill(p.c, Band(p.At(40, 68), p.At(62, 114), p.At(100, 88), 5 * p.u, 2 * p.u, 1 * p.u, 8), WithAlpha(kWhite, 0.6f), 2 * p.u);
  Fill(p.c, Circle{p.At(20, 58), 6 * p.u}, Hex(0x6B4A32));
}

void Pineapple(const Pen& p) {
  const Color gold = Hex(0xFFBE3C), green = Hex(0x4FBF62);
  const Ellipse body{p.At(80, 108), {37 * p.u, 44 * p.u}};
  // The crown: stiff leaves fanned up from the top.
  struct LeafAt {
    float tx, ty, w;
    Color col;
  };
  const LeafAt crown[] = {{48, 30, 15, Darker(green, 0.08f)}, {112, 30, 15, Darker(green, 0.08f)},
                          {62, 16, 17, green},                 {98, 16, 17, green},
                          {80, 10, 19, Lighter(green, 0.12f)}};
  Shadow(p, body);
  for (const LeafAt& l : crown) {
    const Polygon leaf = LeafShape(p.At(80, 72), p.At(l.tx, l.ty), l.w * p.u);
    Shadow(p, leaf, 0.2f);
    Piece(p, leaf, l.col, 0.3f, 0.85f);
  }
  const float cell = 15 * p.u;
  FillOutlined(p.c, body, [=](float x, float y) {
    const float dx = (x - body.c.x) / body.radii.x, dy = (y - body.c.y) / body.radii.y;
    // Diamonds between two sets of crossing grooves, each with a little dot in its middle.
    const float a = (x + y) / cell, b = (x - y) / cell;
    const float ga = std::fabs(a - Floor(a) - 0.5f), gb = std::fabs(b - Floor(b) - 0.5f);
    const float groove = std::max(Clamp01((ga - 0.43f) * cell / 1.2f), Clamp01((gb - 0.43f) * cell / 1.2f));
    const float dot = Clamp01((0.13f - Len(ga, gb)) * cell + 0.5f);
    Color col = BallShade(gold, dx, dy, 0.28f);
    col = Mix(col, Darker(gold, 0.45f), groove * 0.8f);
    return Mix(col, Hex(0x9A6B2A), dot * 0.75f);
  }, p.Ow(), Darker(gold, 0.45f));
  Fill(p.c, Rotate(Ellipse{p.At(62, 90), {6 * p.u, 14 * p.u}}, p.At(62, 90), 0.4f), WithAlpha(kWhite, 0.5f), 3 * p.u);
}

void Cupcake(const Pen& p) {
  const Color mint = Hex(0x8FE3C4), paper = Hex(0xFF9CC8);
  const Polygon wrapper{{p.At(38, 96), p.At(122, 96), p.At(110, 148), p.At(50, 148)}, 4 * p.u};
  const auto frosting = Flow(Flow(Ellipse{p.At(80, 96), {52 * p.u, 17 * p.u}}, Ellipse{p.At(80, 76), {40 * p.u, 16 * p.u}}, 8 * p.u),
                             Flow(Ellipse{p.At(80, 58), {27 * p.u, 14 * p.u}}, Circle{p.At(84, 44), 9 * p.u}, 8 * p.u), 8 * p.u);
  Shadow(p, Join(wrapper, frosting));
  const Box wb = wrapper.Bounds();
  FillOutlined(p.c, wrapper, [=](float x, float y) {
    // Pleats fanning out from below the cake, lit on the left.
    const float t = Clamp01((y - wb.y0) / (wb.y1 - wb.y0));
    const float across = (x - (wb.x0 + wb.x1) * 0.5f) / (1.0f - 0.28f * t) / (7 * p.u);
    const float pleat = 0.5f + 0.5f * std::cos(across * kPi);
    const Color col = Mix(Darker(paper, 0.12f), Lighter(paper, 0.3f), pleat);
    return Mix(col, Darker(col, 0.15f), Clamp01((x - wb.x0) / (wb.x1 - wb.x0)));
  }, p.Ow(), Darker(paper, 0.42f));
  FillOutlined(p.c, frosting, LitAcross(frosting.Bounds(), mint, 0.45f, 0.15f), p.Ow(), Darker(mint, 0.45f));
  // The piped swirl's folds.
  const Color fold = WithAlpha(Darker(mint, 0.32f), 0.8f);
  Fill(p.c, Arc{p.At(80, 70), 40 * p.u, kPi * 0.2f, kPi * 0.8f, 1.4f * p.u}, fold);
  Fill(p.c, Arc{p.At(80, 52), 28 * p.u, kPi * 0.22f, kPi * 0.78f, 1.4f * p.u}, fold);
  Fill(p.c, Rotate(Ellipse{p.At(54, 84), {10 * p.u, 4 * p.u}}, p.At(54, 84), -0.2f), WithAlpha(kWhite, 0.6f), 2 * p.u);
  Sprinkles(p, [&](float x, float y) { return frosting.Distance(x * p.u, y * p.u) < -5 * p.u && y > 56; },
            Box{30, 56, 130, 110}, 12, 8, 2, 41);
  // A cherry on top.
  const Circle cherry{p.At(82, 32), 12 * p.u};
  Piece(p, Band(p.At(84, 22), p.At(88, 10), p.At(98, 4), 3 * p.u, 2.5f * p.u, 1 * p.u), Hex(0x7DB84A), 0.3f, 0.7f);
  DropShadow(p.c, cherry, {1 * p.u, 3 * p.u}, 4 * p.u, WithAlpha(kShadow, 0.3f));
  Ball(p, cherry, Hex(0xF0385A));
}

void Macaron(const Pen& p) {
  const Color lilac = Hex(0xC4A2F2), cream = Hex(0xFFF4E4);
  const Ellipse top{p.At(80, 70), {58 * p.u, 32 * p.u}}, bottom{p.At(80, 100), {56 * p.u, 26 * p.u}};
  const auto topShell = Intersect(top, RoundRect{{0, 0, 160 * p.u, 82 * p.u}, 0});
  const auto bottomShell = Intersect(bottom, RoundRect{{0, 96 * p.u, 160 * p.u, 160 * p.u}, 0});
  const RoundRect filling{{p.At(26, 78).x, p.At(26, 78).y, p.At(134, 98).x, p.At(134, 98).y}, 10 * p.u};
  Shadow(p, Join(Join(topShell, bottomShell), filling));
  Piece(p, Grow(bottomShell, 2 * p.u), lilac, 0.3f);
  // The frilly feet along each shell's rim.
  auto feet = [&](float y, float half) {
    Strokes frill;
    for (int i = 0; i <= 12; ++i) {
      const float x = 80 - half + i * half * 2 / 12;
      frill.Add(Capsule{p.At(x, y), p.At(x, y + 3), 3.6f * p.u});
    }
    FillOutlined(p.c, frill, Darker(lilac, 0.06f), p.Ow() * 0.7f, Darker(lilac, 0.38f));
  };
  feet(95, 48);
  FillOutlined(p.c, filling, Linear{p.At(0, 78), p.At(0, 98), {{{0, kWhite}, {1, Darker(cream, 0.08f)}}}}, p.Ow(),
               Hex(0xD8B9A0));
  Piece(p, Grow(topShell, 2 * p.u), lilac, 0.45f);
  feet(80, 50);
  Fill(p.c, Rotate(Ellipse{p.At(56, 56), {18 * p.u, 6 * p.u}}, p.At(56, 56), -0.12f), WithAlpha(kWhite, 0.6f), 3 * p.u);
  Fill(p.c, Circle{p.At(84, 50), 3 * p.u}, WithAlpha(kWhite, 0.55f), 2 * p.u);
}

void Doughnut(const Pen& p) {
  const Vec2 o = p.At(80, 80);
  const float R = 60 * p.u, hole = 19 * p.u;
  const Color dough = Hex(0xF0B068), icing = Hex(0xFF8CC0);
  const auto ring = Subtract(Circle{o, R}, Circle{o, hole});
  Shadow(p, ring);
  const float mid = (R + hole) * 0.5f, tube = (R - hole) * 0.5f;
  // The ring shaded as a round tube, lit from the top left.
  auto tubeShade = [=](Color col, float x, float y) {
    const float dx = x - o.x, dy = y - o.y, r = std::max(Len(dx, dy), 1e-3f);
    const float across = Clamp01(std::fabs(r - mid) / tube) * (r > mid ? 1.0f : -1.0f);
    return BallShade(col, across * dx / r * 0.95f, across * dy / r * 0.95f - 0.15f, 0.28f);
  };
  FillOutlined(p.c, ring, [=](float x, float y) { return tubeShade(dough, x, y); }, p.Ow(), Darker(dough, 0.42f));
  const auto glaze = Subtract(Wobbly{o, 52 * p.u, 4 * p.u, 7, 0.5f}, Wobbly{o, 26 * p.u, 2 * p.u, 5, 1.3f});
  FillOutlined(p.c, glaze, [=](float x, float y) { return tubeShade(icing, x, y); }, p.Ow() * 0.8f, Darker(icing, 0.38f));
  Sprinkles(p, [&](float x, float y) { return glaze.Distance(x * p.u, y * p.u) < -4 * p.u; }, Box{24, 24, 136, 136}, 22, 8, 2,
            7);
  Fill(p.c, Arc{o, 44 * p.u, kPi * 1.08f, kPi * 1.4f, 3 * p.u}, WithAlpha(kWhite, 0.6f), 2 * p.u);
}

void CakeSlice(const Pen& p) {
  const Color sponge = Hex(0xFFE2A0), cream = Hex(0xFF9CC8), frosting = Hex(0xFFF7FB);
  // A wedge with its point to the left: the cut side facing us, the frosted top above it.
  const Vec2 tip = p.At(14, 84), backTop = p.At(112, 34), backRight = p.At(148, 62);
  const Vec2 tipLow = p.At(14, 134), rightLow = p.At(148, 124);
  const Polygon side{{tip, backRight, rightLow, tipLow}, 2 * p.u};
  const Polygon top{{tip, backTop, backRight}, 2 * p.u};
  Shadow(p, Join(side, top));
  FillOutlined(p.c, side, [=](float x, float y) {
    // Layers parallel to the top edge: sponge, cream, sponge, cream, sponge.
    const float f = Clamp01((x - tip.x) / (backRight.x - tip.x));
    const float y0 = tip.y + (backRight.y - tip.y) * f, y1 = tipLow.y + (rightLow.y - tipLow.y) * f;
    const float t = (y - y0) / (y1 - y0);
    const bool isCream = (t > 0.3f && t < 0.42f) || (t > 0.66f && t < 0.78f);
    Color col = isCream ? cream : sponge;
    col = Darker(col, (ValueNoise(x / (3 * p.u), y / (3 * p.u), 4) - 0.5f) * (isCream ? 0.04f : 0.12f));
    return Mix(Lighter(col, 0.2f), Darker(col, 0.12f), f);
  }, p.Ow(), Darker(sponge, 0.5f));
  FillOutlined(p.c, top, LitAcross(top.Bounds(), frosting, 0.0f, 0.06f), p.Ow(), Hex(0xD9A5C0));
  // The frosting drips over the cut edge.
  Strokes drips;
  const float drip[][2] = {{0.08f, 8}, {0.24f, 14}, {0.42f, 9}, {0.6f, 16}, {0.8f, 10}, {0.95f, 7}};
  for (const auto& d : drip) {
    const Vec2 at{tip.x + (backRight.x - tip.x) * d[0], tip.y + (backRight.y - tip.y) * d[0]};
    drips.Add(Capsule{at, {at.x, at.y + d[1] * p.u}, 4.5f * p.u});
  }
  drips.Add(Capsule{tip, backRight, 3.5f * p.u});
  FillOutlined(p.c, drips, frosting, p.Ow() * 0.8f, Hex(0xD9A5C0));
  // A strawberry half and a swirl of cream on top.
  const auto dollop = Flow(Ellipse{p.At(100, 56), {14 * p.u, 7 * p.u}}, Circle{p.At(100, 48), 7 * p.u}, 6 * p.u);
  DropShadow(p.c, dollop, {1 * p.u, 2 * p.u}, 4 * p.u, WithAlpha(kShadow, 0.25f));
  Piece(p, dollop, frosting, 0.0f, 0.8f);
  const RoundedHeart berry{p.At(84, 48), 12 * p.u, 1.5f * p.u};
  DropShadow(p.c, berry, {1 * p.u, 2 * p.u}, 4 * p.u, WithAlpha(kShadow, 0.3f));
  Piece(p, berry, Hex(0xFF4F6D), 0.4f, 0.8f);
  Fill(p.c, RoundStar(p.At(84, 36), 6 * p.u, 0.45f, 1 * p.u), kLeafGreen);
  Fill(p.c, Circle{p.At(80, 48), 2.4f * p.u}, WithAlpha(kWhite, 0.7f));
}

void Cookie(const Pen& p) {
  const Color dough = Hex(0xE8A95E), chip = Hex(0x6B4128);
  const Wobbly cookie{p.At(80, 80), 60 * p.u, 3 * p.u, 9};
  Shadow(p, cookie);
  const Vec2 o = cookie.c;
  FillOutlined(p.c, cookie, [=](float x, float y) {
    const float nx = (x - o.x) / cookie.r, ny = (y - o.y) / cookie.r;
    // A flat biscuit: lit a little on the top left, browner at the rim, flecked.
    Color col = Mix(Lighter(dough, 0.2f), Darker(dough, 0.12f), Clamp01(0.5f + 0.4f * (nx + ny)));
    col = Mix(col, Darker(dough, 0.2f), SmoothStep(0.8f, 1.05f, Len(nx, ny)));
    return Darker(col, (Fbm(x / (6 * p.u), y / (6 * p.u), 2, 9) - 0.5f) * 0.25f);
  }, p.Ow(), Darker(dough, 0.45f));
  const float chips[][3] = {{56, 52, 9}, {98, 46, 8}, {80, 80, 9}, {44, 92, 8}, {112, 88, 9}, {74, 114, 8}, {104, 120, 6}, {62, 30, 5}};
  int i = 0;
  for (const auto& k : chips) {
    const Wobbly c{p.At(k[0], k[1]), k[2] * p.u, 1.4f * p.u, 3, static_cast<float>(i++)};
    DropShadow(p.c, c, {0.5f * p.u, 1.5f * p.u}, 2 * p.u, WithAlpha(Darker(dough, 0.5f), 0.5f));
    FillOutlined(p.c, c, LitAcross(c.Bounds(), chip, 0.3f), std::max(0.8f, 1.2f * p.u), Darker(chip, 0.35f));
    Fill(p.c, Circle{{c.c.x - k[2] * 0.35f * p.u, c.c.y - k[2] * 0.35f * p.u}, k[2] * 0.22f * p.u}, WithAlpha(kWhite, 0.45f), 1.5f);
  }
  Fill(p.c, Arc{o, 50 * p.u, kPi * 1.08f, kPi * 1.4f, 2.5f * p.u}, WithAlpha(kWhite, 0.4f), 2 * p.u);
}

void CakePop(const Pen& p) {
  const Color blue = Hex(0x7CC7FF);
  const Circle ball{p.At(80, 60), 44 * p.u};
  const RoundRect stick{{p.At(74, 92).x, p.At(74, 92).y, p.At(86, 154).x, p.At(86, 154).y}, 6 * p.u};
  Shadow(p, Join(ball, stick));
  Piece(p, stick, Hex(0xFFF3E6), 0.2f, 0.8f);
  // A ribbon bow where the stick meets the cake.
  const Color bow = Hex(0xFF7FAE);
  for (float side : {-1.0f, 1.0f}) {
    const Polygon loop{{p.At(80, 106), p.At(80 + side * 22, 96), p.At(80 + side * 22, 114)}, 3 * p.u};
    Piece(p, loop, bow, 0.35f, 0.8f);
  }
  Piece(p, Circle{p.At(80, 105), 5 * p.u}, bow, 0.3f, 0.8f);
  Ball(p, ball, blue, 0.25f);
  // White chocolate drizzled across it.
  Strokes drizzle;
  for (int i = 0; i < 14; ++i) {
    const float t0 = i / 14.0f, t1 = (i + 1) / 14.0f;
    auto at = [&](float t) { return p.At(34 + t * 92, 40 + t * 22 + 8 * std::sin(t * kPi * 3)); };
    drizzle.Add(Capsule{at(t0), at(t1), 4 * p.u});
    auto low = [&](float t) { return p.At(40 + t * 84, 70 + t * 10 + 6 * std::sin(t * kPi * 3 + 1.5f)); };
    drizzle.Add(Capsule{low(t0), low(t1), 3.2f * p.u});
  }
  Fill(p.c, Intersect(drizzle, Grow(ball, -1 * p.u)), Linear{p.At(0, 40), p.At(0, 80), {{{0, kWhite}, {1, Hex(0xEEF4FF)}}}});
  Sprinkles(p, [&](float x, float y) { return ball.Distance(x * p.u, y * p.u) < -6 * p.u && drizzle.Distance(x * p.u, y * p.u) > 2 * p.u; },
            Box{40, 20, 120, 100}, 12, 7, 1.8f, 23);
  Gloss(p, ball, 0.9f);
}

void IceCream(const Pen& p) {
  const Color waffle = Hex(0xE9B36C), pink = Hex(0xFF9CC8), mint = Hex(0x92E6C8);
  const Polygon cone{{p.At(44, 96), p.At(116, 96), p.At(80, 156)}, 4 * p.u};
  // The lower scoop sits on the cone's rim, melting over it in round drips.
  Strokes drips;
  const float drip[][2] = {{48, 6}, {62, 12}, {78, 7}, {94, 14}, {110, 6}};
  for (const auto& d : drip) drips.Add(Capsule{p.At(d[0], 96), p.At(d[0], 96 + d[1]), 7 * p.u});
  const auto lower = Flow(Circle{p.At(80, 82), 36 * p.u}, drips, 8 * p.u);
  Strokes rim;
  const float rimDrip[][2] = {{56, 4}, {68, 9}, {82, 5}, {96, 10}, {106, 3}};
  for (const auto& d : rimDrip) rim.Add(Capsule{p.At(d[0], 60), p.At(d[0], 60 + d[1]), 6 * p.u});
  const Circle top{p.At(80, 42), 30 * p.u};
  const auto upper = Flow(top, rim, 7 * p.u);
  Shadow(p, Join(cone, Join(lower, upper)));
  const float cell = 12 * p.u;
  FillOutlined(p.c, cone, [=](float x, float y) {
    // The waffle's criss-cross, lit on the left.
    const float a = (x + y * 0.55f) / cell, b = (x - y * 0.55f) / cell;
    const float ga = std::fabs(a - Floor(a) - 0.5f), gb = std::fabs(b - Floor(b) - 0.5f);
    const float line = std::max(Clamp01((ga - 0.4f) * cell / 1.3f), Clamp01((gb - 0.4f) * cell / 1.3f));
    const Color col = Mix(Lighter(waffle, 0.25f), Darker(waffle, 0.12f), Clamp01((x - 44 * p.u) / (72 * p.u)));
    return Mix(col, Darker(waffle, 0.35f), line);
  }, p.Ow(), Darker(waffle, 0.45f));
  FillOutlined(p.c, lower, [=](float x, float y) {
    return BallShade(mint, (x - 80 * p.u) / (38 * p.u), (y - 82 * p.u) / (40 * p.u), 0.22f);
  }, p.Ow(), Darker(mint, 0.45f));
  Fill(p.c, Rotate(Ellipse{p.At(58, 70), {9 * p.u, 5 * p.u}}, p.At(58, 70), -0.6f), WithAlpha(kWhite, 0.6f), 2 * p.u);
  DropShadow(p.c, upper, {1 * p.u, 3 * p.u}, 5 * p.u, WithAlpha(kShadow, 0.3f));
  FillOutlined(p.c, upper, [=](float x, float y) {
    return BallShade(pink, (x - top.c.x) / (top.r * 1.05f), (y - top.c.y) / (top.r * 1.2f), 0.22f);
  }, p.Ow(), Darker(pink, 0.42f));
  Gloss(p, top, 0.9f);
  Sprinkles(p, [&](float x, float y) { return upper.Distance(x * p.u, y * p.u) < -5 * p.u && y > 30; }, Box{50, 14, 110, 76},
            8, 7, 1.8f, 3);
}

void WrappedSweet(const Pen& p) {
  const Color aqua = Hex(0x4FD0DE), wrap = Hex(0xA8EEF4);
  const Ellipse sweet{p.At(80, 80), {36 * p.u, 31 * p.u}};
  // The wrapper twisted at both ends and fanned out in crinkles.
  auto end = [&](float side) {
    Polygon fan;
    fan.rounding = 3 * p.u;
    fan.points.push_back(p.At(80 + side * 40, 80));
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      const float reach = i % 2 ? 64.0f : 72.0f;
      fan.points.push_back(p.At(80 + side * reach, 80 - 34 + t * 68));
    }
    return fan;
  };
  const Polygon left = end(-1), right = end(1);
  Shadow(p, Join(sweet, Join(left, right)));
  for (const Polygon* fan : {&left, &right}) {
    const Box b = fan->Bounds();
    FillOutlined(p.c, *fan, [=](float, float y) {
      const float t = (y - b.y0) / (b.y1 - b.y0);
      const float fold = 0.5f + 0.5f * std::cos(t * kPi * 7);
      return Mix(Darker(wrap, 0.08f), Lighter(wrap, 0.5f), fold * 0.8f);
    }, p.Ow(), Darker(aqua, 0.4f));
  }
  for (float side : {-1.0f, 1.0f}) {
    const RoundRect knot{{p.At(80 + side * 44, 70).x - 5 * p.u, 70 * p.u, p.At(80 + side * 44, 70).x + 5 * p.u, 90 * p.u}, 4 * p.u};
    Piece(p, knot, Darker(wrap, 0.05f), 0.3f, 0.8f);
  }
  FillOutlined(p.c, sweet, [=](float x, float y) {
    const float nx = (x - sweet.c.x) / sweet.radii.x, ny = (y - sweet.c.y) / sweet.radii.y;
    // Diagonal white stripes over the round sweet.
    const float v = (x * 0.8f - y) / (15 * p.u);
    const Color col = Mix(aqua, Hex(0xFFFFFF), Stripe(v, 1.0f / (15 * p.u)) * 0.9f);
    return BallShade(col, nx, ny, 0.25f);
  }, p.Ow(), Darker(aqua, 0.45f));
  Gloss(p, Circle{sweet.c, sweet.radii.y}, 0.9f);
}

const Painter kFruitsCakes[] = {Strawberry, Cherries,   OrangeSlice, KiwiSlice, Blueberries, Banana,
                                Pineapple,  WatermelonSlice, Cupcake, Macaron,  Doughnut,    CakeSlice,
                                Cookie,     CakePop,    IceCream,    WrappedSweet};
static_assert(static_cast<int>(std::size(kFruitsCakes)) == progress::kDecorationGroupSizes[progress::kGroupFruitsCakes - 1]);

// =============================================================================================
// The group buttons' icons, in the 140-unit grid.

void IconPearls(const Pen& p) {
  const float s = static_cast<float>(p.c.Width());
  LayCentred(p.c, DecorationPearl(static_cast<int>(std::lround(s * 0.86f)), 2), {s * 0.5f, s * 0.5f});
}

void IconFruitsCakes(const Pen& p) {
  // A cupcake behind, a strawberry in front at its lower left.
  const float s = static_cast<float>(p.c.Width());
  LayCentred(p.c, DecorationFruitCake(static_cast<int>(std::lround(s * 0.78f)), 8), {s * 0.6f, s * 0.42f});
  LayCentred(p.c, FlavorText(static_cast<int>(std::lround(s * 0.6f)), static_cast<int>(std::lround(s * 0.6f)), 1),
             {s * 0.33f, s * 0.66f});
}

void IconHeartsFlowers(const Pen& p) {
  const RoundedHeart heart{p.At(56, 57), 40 * p.u, 4 * p.u};
  const Color red = Hex(0xFF6A8E);
  Shadow(p, heart);
  Piece(p, heart, red, 0.45f);
  Fill(p.c, Rotate(Ellipse{p.At(32, 36), {10 * p.u, 6 * p.u}}, p.At(32, 36), -0.8f), WithAlpha(kWhite, 0.8f), 2 * p.u);
  // A daisy at the heart's lower right.
  const Vec2 o = p.At(100, 98);
  std::vector<Capsule> petals;
  Strokes daisy;
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    daisy.Add(Capsule{o, {o.x + std::cos(a) * 22 * p.u, o.y + std::sin(a) * 22 * p.u}, 8 * p.u});
  }
  Shadow(p, daisy);
  FillOutlined(p.c, daisy, Radial{o, 30 * p.u, {{{0, kWhite}, {1, Hex(0xF4ECFF)}}}}, p.Ow(), Hex(0xB9A3D9));
  Ball(p, Circle{o, 10 * p.u}, Hex(0xFFD23F), 0.25f);
}

void IconBag(const Pen& p) {
  // Cotton candy in its bag: the pink cotton puffing out of the bag's zigzag top, the bag
  // gathered into a neck with a bow, the stick poking out below.
  const Color bagCol = Hex(0x8FD0FF), cotton = Hex(0xFFB8DA), bowCol = Hex(0xFF6F9E);
  const auto puff = Join(Join(Circle{p.At(44, 42), 19 * p.u}, Circle{p.At(70, 28), 23 * p.u}),
                         Join(Circle{p.At(96, 42), 19 * p.u}, Circle{p.At(70, 50), 22 * p.u}));
  Polygon bag;
  bag.rounding = 3 * p.u;
  // The zigzag top edge, left to right, then down the round sides to the neck.
  for (int i = 0; i <= 8; ++i) bag.points.push_back(p.At(24 + i * 11.5f, i % 2 ? 50 : 58));
  for (Vec2 v : {Vec2{114, 74}, Vec2{104, 94}, Vec2{78, 110}, Vec2{62, 110}, Vec2{36, 94}, Vec2{26, 74}})
    bag.points.push_back(p.At(v.x, v.y));
  const RoundRect stick{{p.At(66, 108).x, p.At(66, 108).y, p.At(74, 136).x, p.At(74, 136).y}, 4 * p.u};
  Shadow(p, Join(Join(puff, bag), stick));
  Piece(p, stick, Hex(0xFFF1DF), 0.2f, 0.8f);
  FillOutlined(p.c, puff, LitAcross(puff.Bounds(), cotton, 0.5f, 0.1f), p.Ow(), Darker(cotton, 0.35f));
  for (const Circle& c : {Circle{p.At(58, 24), 3 * p.u}, Circle{p.At(88, 34), 2.5f * p.u}})
    Fill(p.c, c, WithAlpha(kWhite, 0.8f));
  const float cell = 16 * p.u;
  FillOutlined(p.c, bag, [=](float x, float y) {
    // White polka dots on the bag, lit from the left.
    const float row = Floor(y / cell);
    const float gx = x / cell + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
    const float dot = Clamp01((0.2f - Len(gx - Floor(gx) - 0.5f, y / cell - row - 0.5f)) * cell + 0.5f);
    const Color col = Mix(Lighter(bagCol, 0.25f), Darker(bagCol, 0.12f), Clamp01((x / p.u - 24) / 90));
    return Mix(col, kWhite, dot * 0.9f);
  }, p.Ow(), Darker(bagCol, 0.42f));
  Fill(p.c, Rotate(Ellipse{p.At(38, 76), {4 * p.u, 12 * p.u}}, p.At(38, 76), -0.3f), WithAlpha(kWhite, 0.7f), 2 * p.u);
  for (float side : {-1.0f, 1.0f})
    Piece(p, Polygon{{p.At(70, 108), p.At(70 + side * 24, 97), p.At(70 + side * 22, 121)}, 3 * p.u}, bowCol, 0.35f, 0.8f);
  Piece(p, Circle{p.At(70, 108), 6 * p.u}, bowCol, 0.3f, 0.8f);
}

/// A bow's two loops, two tails and the knot, in the box of the 140-unit grid around `o`.
void IconBow(const Pen& p) {
  const Color red = Hex(0xFF5C8A);
  const Vec2 o = p.At(70, 64);
  std::vector<Polygon> parts;
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back(Polygon{{o, p.At(70 + side * 56, 30), p.At(70 + side * 62, 56), p.At(70 + side * 50, 88)}, 8 * p.u});
  }
  std::vector<Polygon> tails;
  for (float side : {-1.0f, 1.0f})
    tails.push_back(Polygon{{o, p.At(70 + side * 14, 70), p.At(70 + side * 40, 120), p.At(70 + side * 26, 126), p.At(70 + side * 18, 116)},
                            3 * p.u});
  for (const Polygon& t : tails) Shadow(p, t);
  for (const Polygon& l : parts) Shadow(p, l);
  for (const Polygon& t : tails) Piece(p, t, Darker(red, 0.08f), 0.3f);
  for (const Polygon& l : parts) {
    Piece(p, l, red, 0.4f);
    InnerShade(p.c, l, {0, -4 * p.u}, 8 * p.u, WithAlpha(Darker(red, 0.3f), 0.4f));
  }
  // Folds in the loops, lighter lines of satin.
  Fill(p.c, Band(p.At(60, 60), p.At(40, 44), p.At(24, 46), 4 * p.u, 1.5f * p.u, 1 * p.u), WithAlpha(kWhite, 0.55f));
  Fill(p.c, Band(p.At(80, 60), p.At(100, 44), p.At(116, 46), 4 * p.u, 1.5f * p.u, 1 * p.u), WithAlpha(kWhite, 0.4f));
  const RoundRect knot{{p.At(58, 50).x, p.At(58, 50).y, p.At(82, 78).x, p.At(82, 78).y}, 9 * p.u};
  Piece(p, knot, Lighter(red, 0.08f), 0.45f);
}

void IconTeddy(const Pen& p) {
  const Color fur = Hex(0xC98B5A), light = Hex(0xF2D1A8);
  const Circle head{p.At(70, 76), 46 * p.u};
  const Circle ears[] = {{p.At(32, 38), 18 * p.u}, {p.At(108, 38), 18 * p.u}};
  Shadow(p, Join(head, Join(ears[0], ears[1])));
  for (const Circle& e : ears) {
    FillOutlined(p.c, e, [=](float x, float y) { return BallShade(fur, (x - e.c.x) / e.r, (y - e.c.y) / e.r, 0.25f); }, p.Ow(),
                 Darker(fur, 0.45f));
    Fill(p.c, Circle{{e.c.x + 1 * p.u, e.c.y + 1 * p.u}, e.r * 0.55f}, Hex(0xF7B7A8));
  }
  FillOutlined(p.c, head, [=](float x, float y) { return BallShade(fur, (x - head.c.x) / head.r, (y - head.c.y) / head.r, 0.25f); },
               p.Ow(), Darker(fur, 0.45f));
  const Ellipse muzzle{p.At(70, 94), {20 * p.u, 15 * p.u}};
  Piece(p, muzzle, light, 0.3f, 0.7f);
  const Color dark = Hex(0x4A2E2A);
  Fill(p.c, Ellipse{p.At(70, 86), {8 * p.u, 6 * p.u}}, dark);
  Fill(p.c, Circle{p.At(67, 84), 2 * p.u}, WithAlpha(kWhite, 0.7f));
  Fill(p.c, Arc{p.At(64, 94), 6 * p.u, kPi * 0.1f, kPi * 0.7f, 1.6f * p.u}, dark);
  Fill(p.c, Arc{p.At(76, 94), 6 * p.u, kPi * 0.3f, kPi * 0.9f, 1.6f * p.u}, dark);
  for (float x : {50.0f, 90.0f}) {
    Fill(p.c, Circle{p.At(x, 66), 6 * p.u}, dark);
    Fill(p.c, Circle{p.At(x - 2, 64), 2 * p.u}, kWhite);
  }
  for (float x : {38.0f, 102.0f}) Fill(p.c, Circle{p.At(x, 88), 7 * p.u}, WithAlpha(Hex(0xFF8FA8), 0.45f), 4 * p.u);
  Fill(p.c, Rotate(Ellipse{p.At(44, 46), {10 * p.u, 5 * p.u}}, p.At(44, 46), -0.7f), WithAlpha(kWhite, 0.45f), 3 * p.u);
}

void IconLandscape(const Pen& p) {
  const Color wood = Hex(0xFFC65C);
  const RoundRect frame{{p.At(12, 20).x, p.At(12, 20).y, p.At(128, 120).x, p.At(128, 120).y}, 12 * p.u};
  const RoundRect view{{p.At(24, 32).x, p.At(24, 32).y, p.At(116, 108).x, p.At(116, 108).y}, 5 * p.u};
  Shadow(p, frame);
  Piece(p, frame, wood, 0.45f);
  Fill(p.c, view, Linear{p.At(0, 32), p.At(0, 108), {{{0, Hex(0x8CCBFF)}, {1, Hex(0xDDF0FF)}}}});
  // Sun, a cloud and two green hills, all inside the window.
  const Circle sun{p.At(92, 52), 11 * p.u};
  Fill(p.c, Intersect(Circle{sun.c, sun.r * 1.6f}, view), Radial{sun.c, sun.r * 1.6f, {{{0, Hex(0xFFF3B0)}, {1, WithAlpha(Hex(0xFFF3B0), 0)}}}});
  FillOutlined(p.c, sun, Hex(0xFFD23F), p.Ow() * 0.6f, Darker(Hex(0xFFD23F), 0.3f));
  const auto cloud = Join(Join(Circle{p.At(46, 54), 8 * p.u}, Circle{p.At(56, 50), 10 * p.u}), RoundRect{{p.At(38, 52).x, p.At(38, 52).y, p.At(70, 62).x, p.At(70, 62).y}, 5 * p.u});
  Fill(p.c, Intersect(cloud, view), kWhite);
  const Color green = Hex(0x7ED957);
  Fill(p.c, Intersect(Circle{p.At(44, 140), 56 * p.u}, view), LitAcross(Box{24 * p.u, 84 * p.u, 100 * p.u, 108 * p.u}, green, 0.3f));
  Fill(p.c, Intersect(Circle{p.At(104, 150), 62 * p.u}, view), LitAcross(Box{60 * p.u, 88 * p.u, 116 * p.u, 108 * p.u}, Darker(green, 0.1f), 0.3f));
  Stroke(p.c, view, std::max(1.0f, 2 * p.u), Darker(wood, 0.35f));
  Fill(p.c, Capsule{p.At(22, 26), p.At(60, 26), 2 * p.u}, WithAlpha(kWhite, 0.6f), 1.5f);
}

const Painter kIcons[] = {IconPearls, IconFruitsCakes, IconHeartsFlowers, IconBag, IconBow, IconTeddy, IconLandscape};
static_assert(static_cast<int>(std::size(kIcons)) == progress::kDecorationGroupCount);

}  // namespace

Image DecorationPearl(int size, int index) {
  return Paint(size, 120.0f, kPearls[Wrap(index, static_cast<int>(std::size(kPearls)))]);
}

Image DecorationFruitCake(int size, int index) {
  return Paint(size, 160.0f, kFruitsCakes[Wrap(index, static_cast<int>(std::size(kFruitsCakes)))]);
}

Image DecorationGroupIcon(int size, int group) {
  return Paint(size, 140.0f, kIcons[Wrap(group - 1, progress::kDecorationGroupCount)]);
}

}  // namespace art
