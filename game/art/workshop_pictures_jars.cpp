// The flavour jars: their colours, the glass, the lid, the sugar inside, the label and the
// fruit on it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/workshop_pictures.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

const Color kLeaf = Hex(0x62CF7E);
const Color kStem = Hex(0x9A6B4A);

// The rainbow of the magic flavour, top to bottom.
const Color kRainbow[] = {Hex(0xFF9CC4), Hex(0xFFBE8F), Hex(0xFFE680),
                          Hex(0x92E8C0), Hex(0x93CDFF), Hex(0xC8A8FF)};
constexpr int kRainbowCount = 6;

bool IsMagic(int flavor) { return flavor == progress::kMagicFlavor; }

/// A deeper, richer shade of a colour: the weaker channels drop more, so yellow turns gold
/// and not olive.
Color Deeper(Color c) {
  const float top = std::max({c.r, c.g, c.b});
  auto ch = [&](float v) { return Clamp01((v - (top - v) * 0.4f) * 0.9f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

/// Two shapes melted together with a rounded seam `k` pixels wide.
template <Shape A, Shape B>
struct Melted {
  A a;
  B b;
  float k;
  float Distance(float x, float y) const {
    const float da = a.Distance(x, y), db = b.Distance(x, y);
    const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
    return db + (da - db) * h - k * h * (1.0f - h);
  }
  Box Bounds() const { return a.Bounds().Join(b.Bounds()); }
};
template <Shape A, Shape B>
Melted<A, B> Melt(const A& a, const B& b, float k) { return {a, b, k}; }

/// A leaf from `base` to `tip`, `width` across at its widest: a polygon of its two curved sides.
Polygon Leaf(Vec2 base, Vec2 tip, float width, float rounding = 0.5f) {
  const float dx = tip.x - base.x, dy = tip.y - base.y, len = std::max(Len(dx, dy), 1e-3f);
  const float nx = -dy / len, ny = dx / len;
  Polygon p;
  p.rounding = rounding;
  constexpr int kSteps = 14;
  for (int side : {1, -1}) {
    for (int i = 0; i <= kSteps; ++i) {
      const float t = side > 0 ? static_cast<float>(i) / kSteps : 1.0f - static_cast<float>(i) / kSteps;
      const float half = width * 0.5f * std::pow(std::max(0.0f, std::sin(kPi * t)), 0.8f) * (1.0f - 0.25f * t);
      p.points.push_back({base.x + dx * t + nx * half * side, base.y + dy * t + ny * half * side});
    }
  }
  return p;
}

/// A soft four-point twinkle.
void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.2f},
       Radial{at, r * 1.2f, {{{0, WithAlpha(kWhite, 0.5f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  Fill(c, Join(Ellipse{at, {r, r * 0.17f}}, Ellipse{at, {r * 0.17f, r}}), white);
}

/// Lit from the top left: light at the top-left of `box`, the colour in the middle, deeper at
/// the bottom right.
Linear Lit(Box b, Color col, float light = 0.4f, float dark = 0.18f) {
  return Linear{{b.x0 + (b.x1 - b.x0) * 0.2f, b.y0},
                {b.x1 - (b.x1 - b.x0) * 0.2f, b.y1},
                {{{0, Lighter(col, light)}, {0.45f, col}, {1, Darker(col, dark)}}}};
}

// ---------------------------------------------------------------------------------------------
// The jar's glass, shared by its back and front: in the 240 x 320 design, a neck and a body
// with round shoulders, melted together.

struct JarShape {
  Melted<RoundRect, RoundRect> glass;
  float W, H;
};

JarShape MakeJar(float W, float H) {
  const RoundRect neck{{W * 0.16f, H * 0.03f, W * 0.84f, H * 0.16f}, W * 0.035f};
  const RoundRect body{{W * 0.04f, H * 0.11f, W * 0.96f, H * 0.97f}, W * 0.2f};
  return {Melt(neck, body, W * 0.05f), W, H};
}

const Color kGlassLine = Hex(0x7684BE);
const Color kGlassTint = Hex(0xDCEBFF);

}  // namespace

// =============================================================================================

Color FlavorColor(int flavor) {
  switch (flavor) {
    case 1: return Hex(0xFF7FA6);   // strawberry
    case 2: return Hex(0x7D9CFF);   // blueberry
    case 3: return Hex(0xFFE35A);   // lemon
    case 5: return Hex(0x7DEBBF);   // mint
    case 6: return Hex(0xFFA24F);   // orange
    case 7: return Hex(0xB68AFF);   // grape
    case 8: return Hex(0xFF6766);   // watermelon
    case 9: return Hex(0xFF7ADF);   // bubblegum
    case 10: return Hex(0xA9E257);  // green apple
    case 11: return Hex(0xFFC49B);  // peach
    case 12: return Hex(0x6CD2FF);  // sky-blue raspberry
    default: return kWhite;         // the magic rainbow, and anything unknown
  }
}

// =============================================================================================

Image JarBack(int w, int h) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const JarShape jar = MakeJar(static_cast<float>(w), static_cast<float>(h));
  const float W = jar.W, H = jar.H;
  const float line = std::max(1.0f, W * 0.014f);
  // The glass seen through: faint in the middle, thicker towards the sides where the far wall
  // turns away, a little lavender at the bottom.
  Fill(c, jar.glass, [&](float x, float y) {
    const float s = std::fabs(x / W - 0.5f) * 2.0f;
    const float a = 0.16f + 0.3f * s * s * s + 0.1f * SmoothStep(0.6f, 1.0f, y / H);
    return WithAlpha(Mix(kGlassTint, Hex(0xE6DDFF), y / H), a);
  });
  // The far wall's shading on the right and the thick glass of the base.
  InnerShade(c, jar.glass, {-W * 0.08f, -H * 0.01f}, W * 0.08f, WithAlpha(kGlassLine, 0.22f));
  const float baseTop = H * 0.9f;
  Fill(c, Intersect(jar.glass, RoundRect{{0, baseTop, W, H}, 0}), WithAlpha(kGlassTint, 0.45f));
  Fill(c, Clip(Ellipse{{W * 0.5f, baseTop}, {W * 0.4f, H * 0.018f}}, Box{0, baseTop - H, W, baseTop + H}),
       WithAlpha(kGlassLine, 0.2f));
  Stroke(c, Grow(jar.glass, -line * 0.5f), line, kGlassLine);
  return c.ToImage();
}

Image JarFront(int w, int h) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const JarShape jar = MakeJar(static_cast<float>(w), static_cast<float>(h));
  const float W = jar.W, H = jar.H;
  const float line = std::max(1.0f, W * 0.014f);
  const auto inside = Grow(jar.glass, -line);

  // The glass's own thickness: a pale band just inside the outline, brighter on the lit side.
  InnerShade(c, inside, {W * 0.03f, H * 0.015f}, W * 0.035f, WithAlpha(kWhite, 0.55f));
  InnerShade(c, inside, {-W * 0.025f, -H * 0.01f}, W * 0.03f, WithAlpha(kGlassTint, 0.5f));
  // Reflections: a long window down the left, a thin one on the right, a curl on the shoulder.
  Fill(c, Intersect(Capsule{{W * 0.17f, H * 0.3f}, {W * 0.17f, H * 0.72f}, W * 0.04f}, inside),
       Linear{{W * 0.13f, 0}, {W * 0.21f, 0}, {{{0, WithAlpha(kWhite, 0.8f)}, {1, WithAlpha(kWhite, 0.45f)}}}});
  Fill(c, Circle{{W * 0.17f, H * 0.79f}, W * 0.032f}, WithAlpha(kWhite, 0.7f));
  Fill(c, Intersect(Capsule{{W * 0.84f, H * 0.34f}, {W * 0.84f, H * 0.56f}, W * 0.014f}, inside),
       WithAlpha(kWhite, 0.55f));
  Fill(c, Arc{{W * 0.3f, H * 0.28f}, W * 0.15f, kPi * 1.08f, kPi * 1.42f, W * 0.02f},
       WithAlpha(kWhite, 0.7f));
  // The screw thread round the neck and the front edge of the thick base.
  for (float y : {0.075f, 0.115f})
    Fill(c, Intersect(Arc{{W * 0.5f, H * y - W * 2.0f}, W * 2.0f, kPi * 0.42f, kPi * 0.58f, H * 0.005f}, inside),
         WithAlpha(kWhite, 0.6f));
  Fill(c, Intersect(Arc{{W * 0.5f, H * 0.9f - W * 1.6f}, W * 1.6f, kPi * 0.38f, kPi * 0.62f, H * 0.005f}, inside),
       WithAlpha(kWhite, 0.55f));
  Stroke(c, Grow(jar.glass, -line * 0.5f), line, kGlassLine);
  return c.ToImage();
}

// =============================================================================================

Image JarLid(int w, int h, int flavor) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = H / 70.0f;
  const bool magic = IsMagic(flavor);
  const Color base = magic ? Hex(0xC8A8FF) : Deeper(FlavorColor(flavor));
  const Color line = Darker(base, 0.38f);

  const RoundRect band{{W * 0.05f, 18 * u, W * 0.95f, H - 6 * u}, 8 * u};
  const RoundRect lip{{W * 0.025f, 5 * u, W * 0.975f, 24 * u}, 9 * u};
  const float ow = std::max(1.0f, 2.4f * u);

  DropShadow(c, Join(band, lip), {0, 2.5f * u}, 5 * u, WithAlpha(kShadow, 0.3f));
  // The ridged band: grip ribs, round like the lid (lit on the left, deeper at the ends).
  const float rib = std::max(3.0f, W / 24.0f);
  FillOutlined(c, band, [&](float x, float y) {
    const float s = (x / W - 0.5f) * 2.0f;
    Color col = base;
    if (magic) {
      const int i = static_cast<int>(Floor(x / (rib * 2)));
      col = kRainbow[((i % kRainbowCount) + kRainbowCount) % kRainbowCount];
    }
    const float f = x / rib - Floor(x / rib);
    const float ridge = 0.5f - 0.5f * std::cos(f * 2 * kPi);
    // Ribs catch the light on their crowns; the lid turns away towards its ends.
    col = Mix(Lighter(col, 0.32f), col, ridge);
    col = Mix(col, line, 0.3f * SmoothStep(0.45f, 1.0f, std::fabs(s)));
    if (s < 0) col = Lighter(col, -s * 0.1f);
    return Mix(col, Darker(col, 0.1f), SmoothStep(0.3f, 1.0f, (y - 18 * u) / (H - 24 * u)));
  }, ow, line);
  // The rolled lip on top.
  const Color lipCol = magic ? Hex(0xFFD1E6) : Lighter(base, 0.12f);
  FillOutlined(c, lip, Linear{{0, 5 * u}, {0, 24 * u}, {{{0, Lighter(lipCol, 0.45f)}, {1, Darker(lipCol, 0.08f)}}}},
               ow, line);
  if (magic) {
    // Rainbow sprinkles on the lip.
    Random rnd(5);
    for (int i = 0; i < 14; ++i) {
      const float x = W * (0.1f + 0.8f * (i + 0.5f) / 14), y = (10 + rnd.Range(0, 8)) * u;
      const float a = rnd.Range(-0.8f, 0.8f);
      Fill(c, Capsule{{x - std::cos(a) * 3.5f * u, y - std::sin(a) * 3.5f * u},
                      {x + std::cos(a) * 3.5f * u, y + std::sin(a) * 3.5f * u}, 1.6f * u},
           Darker(kRainbow[i % kRainbowCount], 0.12f));
    }
  }
  Fill(c, Capsule{{W * 0.1f, 10 * u}, {W * 0.55f, 10 * u}, 2.2f * u}, WithAlpha(kWhite, 0.65f), 1.5f);
  Fill(c, Circle{{W * 0.62f, 10 * u}, 2.2f * u}, WithAlpha(kWhite, 0.6f), 1.5f);
  return c.ToImage();
}

// =============================================================================================

namespace {

/// A crystal of sugar under a pixel: which of a jittered grid of grains it belongs to, how far
/// the pixel is from the grain's middle (0..1) and from the nearest boundary, in cell units.
struct Grain {
  float shade;   // this grain's own brightness, -1..1
  float facet;   // -1..1: the facet under the pixel faces away from or towards the light
  float edge;    // distance to the next grain in cell units
  float glint;   // 0..1, 1 for the few that catch the light
};

Grain GrainAt(float x, float y, uint32_t seed) {
  const float fx = Floor(x), fy = Floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float best = 1e9f, second = 1e9f;
  int bx = 0, by = 0;
  Vec2 bestOff{};
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int cx = ix + i, cy = iy + j;
      const float px = cx + 0.15f + 0.7f * detail::Lattice(cx, cy, seed);
      const float py = cy + 0.15f + 0.7f * detail::Lattice(cx, cy, seed + 7);
      const float d = (x - px) * (x - px) + (y - py) * (y - py);
      if (d < best) {
        second = best;
        best = d;
        bx = cx;
        by = cy;
        bestOff = {x - px, y - py};
      } else if (d < second) {
        second = d;
      }
    }
  }
  const float angle = detail::Lattice(bx, by, seed + 13) * 2 * kPi;
  const float along = bestOff.x * std::cos(angle) + bestOff.y * std::sin(angle);
  return {detail::Lattice(bx, by, seed + 3) * 2 - 1, along > 0 ? 1.0f : -1.0f,
          std::sqrt(second) - std::sqrt(best), detail::Lattice(bx, by, seed + 21) > 0.965f ? 1.0f : 0.0f};
}

}  // namespace

Image FlavorCream(int w, int h, int flavor) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W, H) / 200.0f;
  const bool magic = IsMagic(flavor);
  const Color col = magic ? kWhite : FlavorColor(flavor);

  // A heap: straight sides against the glass, rounded bottom corners, a bumpy dome on top.
  const RoundRect bed{{W * 0.02f, H * 0.36f, W * 0.98f, H * 0.985f}, W * 0.22f};
  const auto mounds = Join(Join(Circle{{W * 0.27f, H * 0.36f}, W * 0.2f}, Circle{{W * 0.73f, H * 0.34f}, W * 0.21f}),
                           Circle{{W * 0.5f, H * 0.3f}, W * 0.24f});
  const auto heap = Melt(bed, mounds, W * 0.06f);
  const float top = H * 0.06f, cell = std::max(2.5f, 7.5f * u);
  const Color line = magic ? Hex(0xA88AD8) : Darker(col, 0.3f);

  auto rainbow = [&](float x, float y) {
    // Layers of coloured sugar poured one on another, each a little wavy.
    const float t = (y - H * 0.12f) / (H * 0.86f) + 0.035f * std::sin(x / W * 2 * kPi * 1.3f + 0.8f) +
                    0.02f * std::sin(x / W * 2 * kPi * 3.1f);
    const float k = Clamp01(t) * kRainbowCount;
    const int i = std::min(static_cast<int>(k), kRainbowCount - 1);
    const float f = k - i;
    const Color a = kRainbow[i], b = kRainbow[std::min(i + 1, kRainbowCount - 1)];
    return Mix(a, b, SmoothStep(0.85f, 1.0f, f));
  };

  FillOutlined(c, heap, [&](float x, float y) {
    const Color here = magic ? rainbow(x, y) : col;
    const Grain g = GrainAt(x / cell, y / cell, 31);
    // The heap's roundness: light from the top left, deeper at the bottom and sides.
    const float t = (y - top) / (H - top);
    const float side = std::fabs(x / W - 0.5f) * 2.0f;
    Color out = Mix(Lighter(here, 0.35f), here, SmoothStep(0.05f, 0.55f, t));
    out = Mix(out, Darker(here, 0.2f), SmoothStep(0.55f, 1.0f, t) * 0.6f + SmoothStep(0.6f, 1.0f, side) * 0.25f);
    // Each crystal a little lighter or deeper, its facets catching the light on one side.
    out = g.shade > 0 ? Lighter(out, g.shade * 0.14f) : Darker(out, -g.shade * 0.08f);
    out = g.facet > 0 ? Lighter(out, 0.1f) : Darker(out, 0.04f);
    out = Mix(Darker(out, 0.13f), out, SmoothStep(0.0f, 0.12f, g.edge));
    return Mix(out, kWhite, g.glint * 0.6f);
  }, std::max(1.0f, 2.0f * u), line);
  // Soft rim light on the dome and sparkles over the sugar.
  InnerShade(c, heap, {4 * u, 6 * u}, 6 * u, WithAlpha(kWhite, 0.55f));
  Random rnd(static_cast<uint32_t>(flavor) * 7u + 3u);
  for (int placed = 0, tries = 0; placed < 7 && tries < 60; ++tries) {
    const Vec2 at{rnd.Range(0.12f, 0.88f) * W, rnd.Range(0.2f, 0.88f) * H};
    if (heap.Distance(at.x, at.y) > -10 * u) continue;
    Twinkle(c, at, rnd.Range(5.0f, 9.5f) * u, rnd.Range(0.75f, 0.95f));
    ++placed;
  }
  return c.ToImage();
}

// =============================================================================================

namespace {

/// A band with round scallops along its top and bottom edges: a rectangle from x0 to x1 whose
/// top and bottom edges (at y0 and y1) are rows of circles of radius `r`, `spacing` apart.
struct ScallopBand {
  float x0, y0, x1, y1, r, spacing;
  float Distance(float x, float y) const {
    const float cx = (x0 + x1) * 0.5f;
    // The straight body between the scallop rows.
    const float qx = std::fabs(x - cx) - (x1 - x0) * 0.5f + r;
    const float qy = std::fabs(y - (y0 + y1) * 0.5f) - (y1 - y0) * 0.5f + r;
    float d = std::max(qx, qy);
    if (d > 0) d = Len(std::max(qx, 0.0f), std::max(qy, 0.0f));
    d -= r * 0.25f;  // its rounded corners, a little inside the scallops
    // The nearest scallop of the nearer row.
    const float row = y < (y0 + y1) * 0.5f ? y0 + r : y1 - r;
    const float k = std::clamp(Floor((x - x0 - r) / spacing + 0.5f), 0.0f, Count() - 1.0f);
    for (float j = std::max(0.0f, k - 1); j <= std::min(Count() - 1.0f, k + 1); j += 1)
      d = std::min(d, Len(x - (x0 + r + j * Step()), y - row) - r);
    return d;
  }
  float Count() const { return std::max(2.0f, std::round((x1 - x0 - 2 * r) / spacing) + 1); }
  float Step() const { return (x1 - x0 - 2 * r) / (Count() - 1); }
  Box Bounds() const { return {x0, y0, x1, y1}; }
};

}  // namespace

Image FlavorLabel(int w, int h, int flavor) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 200.0f, H / 90.0f);
  const bool magic = IsMagic(flavor);
  const Color col = magic ? Hex(0xC8A8FF) : FlavorColor(flavor);
  const Color paper = magic ? Hex(0xFFFDF8) : Lighter(col, 0.78f);
  const Color trim = Lighter(col, 0.35f);
  const Color line = Darker(col, 0.3f);

  const ScallopBand band{W * 0.025f, H * 0.07f, W * 0.975f, H * 0.9f, 7 * u, 15 * u};
  const float ow = std::max(1.0f, 2.0f * u);
  DropShadow(c, band, {0, 2 * u}, 4 * u, WithAlpha(kShadow, 0.28f));
  const float inner = 13 * u;  // the trim's width along the scallops
  FillOutlined(c, band, [&](float x, float y) {
    const bool inTrim = y < band.y0 + inner || y > band.y1 - inner;
    Color out = paper;
    if (inTrim) {
      out = trim;
      if (magic) {
        const int i = static_cast<int>(Floor((x - band.x0) / band.Step() + 0.5f));
        out = kRainbow[((i % kRainbowCount) + kRainbowCount) % kRainbowCount];
      }
    }
    // Paper grain, and the band wrapping round the jar: deeper towards its ends.
    out = Darker(out, (ValueNoise(x / (2.5f * u), y / (2.5f * u), 8) - 0.5f) * 0.05f);
    const float s = std::fabs(x / W - 0.5f) * 2.0f;
    return Mix(out, Darker(out, 0.22f), SmoothStep(0.55f, 1.0f, s));
  }, ow, line);
  // A dashed stitch round the paper's face.
  const float y0 = band.y0 + inner + 3 * u, y1 = band.y1 - inner - 3 * u;
  const float x0 = band.x0 + 6 * u, x1 = band.x1 - 6 * u;
  const float dash = 7 * u;
  for (float y : {y0, y1}) {
    for (float x = x0 + dash * 0.5f; x + dash * 0.5f <= x1; x += dash * 1.8f)
      Fill(c, Capsule{{x, y}, {x + dash * 0.6f, y}, std::max(0.6f, 1.1f * u)}, WithAlpha(line, 0.5f));
  }
  // The edge of each trim row.
  Fill(c, Capsule{{x0, band.y0 + inner}, {x1, band.y0 + inner}, std::max(0.5f, 0.9f * u)}, WithAlpha(line, 0.45f));
  Fill(c, Capsule{{x0, band.y1 - inner}, {x1, band.y1 - inner}, std::max(0.5f, 0.9f * u)}, WithAlpha(line, 0.45f));
  // A light gloss across the top of the paper.
  Fill(c, Capsule{{W * 0.14f, band.y0 + inner + 8 * u}, {W * 0.4f, band.y0 + inner + 8 * u}, 2 * u},
       WithAlpha(kWhite, 0.55f), 2 * u);
  return c.ToImage();
}

// =============================================================================================

namespace {

/// Paints one piece of an icon: its shape outlined in a deeper shade of its colour, lit from the
/// top left.
template <Shape S>
void Outlined(Canvas& c, const S& s, Color col, float ow, float light = 0.4f) {
  FillOutlined(c, s, Lit(s.Bounds(), col, light), ow, Darker(col, 0.38f));
}

/// A round lit ball (berries, grapes, drupelets) with a bright spot.
void Ball(Canvas& c, Circle b, Color col, float ow) {
  FillOutlined(c, b,
               Radial{{b.c.x - b.r * 0.35f, b.c.y - b.r * 0.4f}, b.r * 1.5f,
                      {{{0, Lighter(col, 0.45f)}, {0.5f, col}, {1, Darker(col, 0.2f)}}}},
               ow, Darker(col, 0.38f));
  Fill(c, Circle{{b.c.x - b.r * 0.38f, b.c.y - b.r * 0.4f}, b.r * 0.2f}, WithAlpha(kWhite, 0.8f), 1.5f);
}

void Strawberry(Canvas& c, float u, float ow) {
  const Color red = Hex(0xFF5577);
  const auto body = Melt(Ellipse{{55 * u, 50 * u}, {35 * u, 24 * u}},
                         Polygon{{{28 * u, 52 * u}, {82 * u, 52 * u}, {55 * u, 90 * u}}, 9 * u}, 10 * u);
  DropShadow(c, body, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  Outlined(c, body, red, ow);
  // Seeds on a staggered grid, each with a little dimple below.
  for (int row = 0; row < 6; ++row) {
    for (int i = -3; i <= 3; ++i) {
      const Vec2 at{55 * u + (i * 11 + (row % 2) * 5.5f) * u, (42 + row * 9) * u};
      if (body.Distance(at.x, at.y) > -6 * u) continue;
      Fill(c, Ellipse{{at.x, at.y + 1 * u}, {1.8f * u, 2.6f * u}}, WithAlpha(Darker(red, 0.35f), 0.5f));
      Fill(c, Ellipse{at, {1.6f * u, 2.4f * u}}, Hex(0xFFEAA6));
    }
  }
  Fill(c, Ellipse{{40 * u, 44 * u}, {9 * u, 5 * u}}, WithAlpha(kWhite, 0.55f), 3 * u);
  // The leafy top and its stalk.
  const Vec2 o{55 * u, 31 * u};
  for (float a : {150.0f, 110.0f, 70.0f, 30.0f, 190.0f, -10.0f}) {
    const float r = (a == 190.0f || a == -10.0f ? 16.0f : 20.0f) * u, t = a * kPi / 180;
    Outlined(c, Leaf(o, {o.x + std::cos(t) * r, o.y + std::sin(t) * r}, 10 * u), kLeaf, ow * 0.8f);
  }
  Outlined(c, Capsule{{55 * u, 30 * u}, {58 * u, 15 * u}, 3 * u}, Hex(0x4FB868), ow * 0.8f);
}

void Blueberries(Canvas& c, float u, float ow) {
  const Color blue = Hex(0x5B7FEA);
  const Circle berries[] = {{{56 * u, 37 * u}, 22 * u}, {{34 * u, 68 * u}, 25 * u}, {{77 * u, 67 * u}, 24 * u}};
  DropShadow(c, Join(Join(berries[0], berries[1]), berries[2]), {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  for (const Circle& b : berries) {
    Ball(c, b, blue, ow);
    // The little crown on top of each berry.
    const Vec2 at{b.c.x + b.r * 0.1f, b.c.y - b.r * 0.3f};
    Fill(c, RoundStar(at, b.r * 0.34f, 0.45f, 1.0f * u), Darker(blue, 0.45f));
    Fill(c, Circle{at, b.r * 0.1f}, Darker(blue, 0.6f));
  }
  Outlined(c, Leaf({60 * u, 16 * u}, {88 * u, 10 * u}, 12 * u), kLeaf, ow * 0.8f);
}

void Lemon(Canvas& c, float u, float ow) {
  const Color yellow = Hex(0xFFDD3C);
  const auto body = Melt(Melt(Ellipse{{54 * u, 62 * u}, {38 * u, 29 * u}}, Circle{{14 * u, 64 * u}, 5.5f * u}, 8 * u),
                         Circle{{94 * u, 60 * u}, 5.5f * u}, 8 * u);
  DropShadow(c, body, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  Outlined(c, body, yellow, ow, 0.5f);
  // Peel pores and a shine.
  Random rnd(12);
  for (int i = 0; i < 16; ++i) {
    const Vec2 at{rnd.Range(25, 85) * u, rnd.Range(45, 82) * u};
    if (body.Distance(at.x, at.y) > -5 * u) continue;
    Fill(c, Circle{at, 1.1f * u}, WithAlpha(Darker(yellow, 0.2f), 0.6f));
  }
  Fill(c, Ellipse{{38 * u, 50 * u}, {12 * u, 6 * u}}, WithAlpha(kWhite, 0.6f), 3 * u);
  Outlined(c, Leaf({64 * u, 35 * u}, {92 * u, 16 * u}, 15 * u), kLeaf, ow * 0.85f);
  Fill(c, Capsule{{67 * u, 33 * u}, {86 * u, 21 * u}, 0.9f * u}, WithAlpha(Lighter(kLeaf, 0.5f), 0.9f));
}

void RainbowStar(Canvas& c, float u, float ow) {
  const Polygon star = RoundStar({55 * u, 58 * u}, 46 * u, 0.5f, 6 * u);
  DropShadow(c, star, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  const Box b = star.Bounds();
  FillOutlined(c, star, [&](float x, float y) {
    const float t = Clamp01((y - b.y0) / (b.y1 - b.y0)) * kRainbowCount;
    const int i = std::min(static_cast<int>(t), kRainbowCount - 1);
    const Color col = Mix(kRainbow[i], kRainbow[std::min(i + 1, kRainbowCount - 1)], SmoothStep(0.8f, 1.0f, t - i));
    return Mix(Darker(col, 0.08f), Lighter(col, 0.35f), Clamp01(1.0f - (x - b.x0) / (b.x1 - b.x0)) * 0.8f);
  }, ow, Hex(0x9A6FD8));
  Fill(c, Ellipse{{44 * u, 44 * u}, {8 * u, 5 * u}}, WithAlpha(kWhite, 0.65f), 3 * u);
  Twinkle(c, {92 * u, 20 * u}, 9 * u, 0.95f);
  Twinkle(c, {17 * u, 26 * u}, 6 * u, 0.9f);
  Twinkle(c, {95 * u, 92 * u}, 5 * u, 0.85f);
}

void MintLeaves(Canvas& c, float u, float ow) {
  const Color mint = Hex(0x5ED392), deep = Hex(0x3FBF7A);
  struct OneLeaf {
    Vec2 base, tip;
    float width;
    Color col;
  };
  const OneLeaf leaves[] = {{{52 * u, 94 * u}, {18 * u, 34 * u}, 36 * u, deep},
                            {{56 * u, 94 * u}, {92 * u, 26 * u}, 40 * u, mint},
                            {{54 * u, 96 * u}, {56 * u, 22 * u}, 30 * u, Lighter(mint, 0.15f)}};
  for (const OneLeaf& l : leaves) {
    const Polygon leaf = Leaf(l.base, l.tip, l.width, 1.5f * u);
    DropShadow(c, leaf, {2 * u, 3 * u}, 5 * u, WithAlpha(kShadow, 0.25f));
    Outlined(c, leaf, l.col, ow, 0.3f);
    // The middle vein and its side veins, in a light green.
    const Color vein = WithAlpha(Lighter(l.col, 0.55f), 0.95f);
    const float dx = l.tip.x - l.base.x, dy = l.tip.y - l.base.y;
    const float len = Len(dx, dy), nx = -dy / len, ny = dx / len;
    Fill(c, Capsule{{l.base.x + dx * 0.08f, l.base.y + dy * 0.08f}, {l.base.x + dx * 0.85f, l.base.y + dy * 0.85f},
                    1.2f * u},
         vein);
    for (float t : {0.3f, 0.5f, 0.7f}) {
      const Vec2 on{l.base.x + dx * t, l.base.y + dy * t};
      const float reach = l.width * 0.32f * (1.1f - t * 0.5f);
      for (float side : {1.0f, -1.0f})
        Fill(c, Capsule{on, {on.x + nx * reach * side + dx * 0.12f, on.y + ny * reach * side + dy * 0.12f}, 0.8f * u},
             vein);
    }
  }
  Fill(c, Capsule{{54 * u, 95 * u}, {54 * u, 104 * u}, 2.2f * u}, Darker(deep, 0.15f));
}

void OrangeSlice(Canvas& c, float u, float ow) {
  const Color peel = Hex(0xFF9A2E), flesh = Hex(0xFFB743);
  const Vec2 o{55 * u, 56 * u};
  const float R = 44 * u;
  DropShadow(c, Circle{o, R}, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  Outlined(c, Circle{o, R}, peel, ow);
  Fill(c, Circle{o, R - 6 * u}, Hex(0xFFF3DC));
  // Eight segments with a gap of pith between them.
  for (int i = 0; i < 8; ++i) {
    const float a0 = i * 2 * kPi / 8, a1 = (i + 1) * 2 * kPi / 8, mid = (a0 + a1) * 0.5f;
    Polygon seg;
    seg.rounding = 3 * u;
    const float gap = 3.5f * u, inner = 6 * u, outer = R - 12 * u;
    seg.points.push_back({o.x + std::cos(mid) * inner, o.y + std::sin(mid) * inner});
    for (int k = 0; k <= 5; ++k) {
      const float a = a0 + (a1 - a0) * k / 5;
      const float pull = gap / std::max(outer, 1.0f) * (k == 0 ? 1.0f : k == 5 ? -1.0f : 0.0f);
      seg.points.push_back({o.x + std::cos(a + pull) * outer, o.y + std::sin(a + pull) * outer});
    }
    Fill(c, seg, Radial{o, R, {{{0, Lighter(flesh, 0.35f)}, {0.7f, flesh}, {1, Darker(flesh, 0.08f)}}}});
    // Juice cells: a light streak along the segment.
    Fill(c, Capsule{{o.x + std::cos(mid) * 12 * u, o.y + std::sin(mid) * 12 * u},
                    {o.x + std::cos(mid) * 26 * u, o.y + std::sin(mid) * 26 * u}, 1.6f * u},
         WithAlpha(kWhite, 0.5f));
  }
  Fill(c, Circle{o, 3.5f * u}, Hex(0xFFF3DC));
  Fill(c, Arc{o, R - 2.5f * u, kPi * 1.05f, kPi * 1.4f, 1.6f * u}, WithAlpha(kWhite, 0.6f));
}

void Grapes(Canvas& c, float u, float ow) {
  const Color grape = Hex(0x9C6BE0);
  std::vector<Circle> balls;
  const int rows[] = {4, 3, 2, 1};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < rows[r]; ++i)
      balls.push_back({{(55 + (i - (rows[r] - 1) * 0.5f) * 21) * u, (40 + r * 17) * u}, 11.5f * u});
  Outlined(c, Capsule{{55 * u, 30 * u}, {60 * u, 12 * u}, 2.6f * u}, kStem, ow * 0.8f);
  Outlined(c, Leaf({60 * u, 20 * u}, {90 * u, 12 * u}, 16 * u), kLeaf, ow * 0.8f);
  for (const Circle& b : balls)
    DropShadow(c, b, {2 * u, 3 * u}, 5 * u, WithAlpha(kShadow, 0.22f));
  for (size_t i = 0; i < balls.size(); ++i)
    Ball(c, balls[i], i % 3 == 1 ? Darker(grape, 0.06f) : grape, ow);
}

void Watermelon(Canvas& c, float u, float ow) {
  const Vec2 o{55 * u, 30 * u};
  const float R = 48 * u;
  const RoundRect below{{0, o.y, 110 * u, 110 * u}, 0};
  const auto rind = Grow(Intersect(Circle{o, R - 4 * u}, RoundRect{{0, o.y + 4 * u, 110 * u, 110 * u}, 0}), 4 * u);
  DropShadow(c, rind, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  const Color green = Hex(0x4FBF62), red = Hex(0xFF5B6E);
  FillOutlined(c, rind, green, ow, Darker(green, 0.4f));
  Fill(c, Intersect(Circle{o, R - 6 * u}, Intersect(rind, below)), Hex(0xE7FFD6));
  const auto flesh = Intersect(Circle{o, R - 10 * u}, Intersect(Grow(rind, -2.5f * u), below));
  Fill(c, flesh, Radial{{o.x - 14 * u, o.y + 6 * u}, R, {{{0, Lighter(red, 0.3f)}, {0.6f, red}, {1, Darker(red, 0.08f)}}}});
  // Seeds, pointing out from the middle of the top edge.
  const float seeds[][2] = {{-24, 12}, {-8, 16}, {8, 16}, {24, 12}, {-14, 28}, {2, 31}, {16, 27}};
  for (const auto& s : seeds) {
    const Vec2 at{o.x + s[0] * u, o.y + s[1] * u};
    const float dx = at.x - o.x, dy = at.y - (o.y - 20 * u), l = Len(dx, dy);
    const Vec2 tail{at.x - dx / l * 3.5f * u, at.y - dy / l * 3.5f * u};
    Fill(c, Capsule{tail, at, 2.4f * u}, Hex(0x4A2B3F));
    Fill(c, Circle{{at.x - 0.8f * u, at.y - 0.8f * u}, 0.8f * u}, WithAlpha(kWhite, 0.6f));
  }
  Fill(c, Capsule{{o.x - R * 0.75f, o.y + 4 * u}, {o.x - R * 0.25f, o.y + 4 * u}, 1.6f * u}, WithAlpha(kWhite, 0.55f));
}

void GumBubble(Canvas& c, float u, float ow) {
  const Color gum = Hex(0xFF72D2);
  const Circle bubble{{52 * u, 50 * u}, 40 * u};
  DropShadow(c, bubble, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, bubble,
               Radial{{38 * u, 36 * u}, 62 * u,
                      {{{0, Lighter(gum, 0.55f)}, {0.45f, Lighter(gum, 0.15f)}, {1, Darker(gum, 0.1f)}}}},
               ow, Darker(gum, 0.38f));
  // A bubble's shine: a curved window, a dot, and a thin rim light at the bottom.
  Fill(c, Arc{bubble.c, bubble.r * 0.72f, kPi * 1.1f, kPi * 1.45f, 4 * u}, WithAlpha(kWhite, 0.85f));
  Fill(c, Circle{{bubble.c.x - bubble.r * 0.05f, bubble.c.y - bubble.r * 0.72f}, 3 * u}, WithAlpha(kWhite, 0.85f));
  Fill(c, Arc{bubble.c, bubble.r * 0.82f, kPi * 0.15f, kPi * 0.45f, 1.8f * u}, WithAlpha(kWhite, 0.45f));
  for (const Circle& b : {Circle{{92 * u, 88 * u}, 9 * u}, Circle{{101 * u, 68 * u}, 5 * u}}) {
    FillOutlined(c, b, Lighter(gum, 0.25f), ow * 0.8f, Darker(gum, 0.38f));
    Fill(c, Circle{{b.c.x - b.r * 0.35f, b.c.y - b.r * 0.35f}, b.r * 0.3f}, WithAlpha(kWhite, 0.85f));
  }
}

void Apple(Canvas& c, float u, float ow) {
  const Color green = Hex(0xA2DC45);
  const auto body = Subtract(Melt(Circle{{42 * u, 64 * u}, 31 * u}, Circle{{68 * u, 64 * u}, 31 * u}, 10 * u),
                             Circle{{55 * u, 30 * u}, 7 * u});
  DropShadow(c, body, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  Outlined(c, Capsule{{55 * u, 40 * u}, {59 * u, 17 * u}, 3 * u}, kStem, ow * 0.8f);
  Outlined(c, body, green, ow);
  Fill(c, Ellipse{{36 * u, 52 * u}, {8 * u, 11 * u}}, WithAlpha(kWhite, 0.55f), 4 * u);
  Fill(c, Circle{{80 * u, 80 * u}, 1.4f * u}, WithAlpha(Darker(green, 0.3f), 0.6f));
  Fill(c, Circle{{70 * u, 86 * u}, 1.2f * u}, WithAlpha(Darker(green, 0.3f), 0.6f));
  Outlined(c, Leaf({60 * u, 26 * u}, {88 * u, 16 * u}, 15 * u), Hex(0x4FBF62), ow * 0.8f);
}

void Peach(Canvas& c, float u, float ow) {
  const auto body = Subtract(Melt(Circle{{47 * u, 62 * u}, 35 * u}, Circle{{64 * u, 60 * u}, 33 * u}, 10 * u),
                             Circle{{58 * u, 25 * u}, 5 * u});
  DropShadow(c, body, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  const Color blush = Hex(0xFF8F8A);
  FillOutlined(c, body,
               Linear{{22 * u, 32 * u}, {92 * u, 92 * u},
                      {{{0, Hex(0xFFE29A)}, {0.4f, Hex(0xFFB57E)}, {1, blush}}}},
               ow, Darker(blush, 0.38f));
  // The crease down the middle and a soft velvet shine.
  Fill(c, Arc{{86 * u, 62 * u}, 30 * u, kPi * 0.8f, kPi * 1.22f, 1.5f * u}, WithAlpha(Darker(blush, 0.3f), 0.6f));
  Fill(c, Ellipse{{36 * u, 48 * u}, {10 * u, 8 * u}}, WithAlpha(kWhite, 0.5f), 6 * u);
  Outlined(c, Capsule{{58 * u, 32 * u}, {60 * u, 18 * u}, 2.5f * u}, kStem, ow * 0.8f);
  Outlined(c, Leaf({60 * u, 24 * u}, {90 * u, 18 * u}, 16 * u), kLeaf, ow * 0.8f);
}

void Raspberry(Canvas& c, float u, float ow) {
  const Color blue = Hex(0x54BDF0);
  // A round-topped thimble of drupelets, narrowing to a blunt tip.
  const auto body = Melt(Ellipse{{55 * u, 52 * u}, {34 * u, 24 * u}}, Ellipse{{55 * u, 70 * u}, {24 * u, 26 * u}}, 12 * u);
  DropShadow(c, body, {2 * u, 4 * u}, 6 * u, WithAlpha(kShadow, 0.3f));
  Fill(c, Grow(body, 1.5f * u), Darker(blue, 0.4f));
  Fill(c, body, Darker(blue, 0.15f));
  // Packed drupelets, the back rows first, overlapping into one bumpy skin.
  const float step = 13 * u, r = 8.6f * u;
  for (int row = 0; row < 6; ++row) {
    for (int i = -3; i <= 3; ++i) {
      const Vec2 at{55 * u + (i + (row % 2) * 0.5f) * step, (36 + row * 11) * u};
      if (body.Distance(at.x, at.y) > -r * 0.55f) continue;
      Ball(c, Circle{at, r}, row % 2 ? blue : Lighter(blue, 0.06f), ow * 0.7f);
    }
  }
  const Vec2 o{55 * u, 29 * u};
  for (float a : {165.0f, 125.0f, 90.0f, 55.0f, 15.0f}) {
    const float t = a * kPi / 180;
    Outlined(c, Leaf(o, {o.x + std::cos(t) * 19 * u, o.y + std::sin(t) * 15 * u}, 9 * u), kLeaf, ow * 0.8f);
  }
  Outlined(c, Capsule{{55 * u, 29 * u}, {57 * u, 13 * u}, 2.6f * u}, Hex(0x4FB868), ow * 0.8f);
}

}  // namespace

Image FlavorText(int w, int h, int flavor) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  // Drawn in a 110-unit square, centred when the picture is not square.
  const int side = std::min(w, h);
  const float u = side / 110.0f;
  const float ow = std::max(1.0f, 2.6f * u);
  Canvas square(w == h ? 1 : side, w == h ? 1 : side);
  Canvas& s = w == h ? c : square;
  switch (flavor) {
    case 1: Strawberry(s, u, ow); break;
    case 2: Blueberries(s, u, ow); break;
    case 3: Lemon(s, u, ow); break;
    case 5: MintLeaves(s, u, ow); break;
    case 6: OrangeSlice(s, u, ow); break;
    case 7: Grapes(s, u, ow); break;
    case 8: Watermelon(s, u, ow); break;
    case 9: GumBubble(s, u, ow); break;
    case 10: Apple(s, u, ow); break;
    case 11: Peach(s, u, ow); break;
    case 12: Raspberry(s, u, ow); break;
    default: RainbowStar(s, u, ow); break;
  }
  if (w != h) DrawImage(c, square.ToImage(), (w - side) / 2, (h - side) / 2);
  return c.ToImage();
}

}  // namespace art
