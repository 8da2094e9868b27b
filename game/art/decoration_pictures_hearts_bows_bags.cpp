// The shapes and prints shared by the hearts and flowers, the cotton bags and the bows.
#include "game/art/decoration_pictures_hearts_bows_bags.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::sweets {

namespace {

// Turns a point of a printed pattern into a colour, and builds the ribbon, leaf, twinkle and
// highlight shapes that go with the prints. Most prints take the same path: fold the point into a
// repeating cell, measure a signed distance to a motif there, turn it into coverage with Cov, then
// mix ink over the base. Leaf hands its spine and half widths to Ribbon, which makes the outline,
// while Twinkle and Shine paint straight onto a canvas. Apart from constants, the one thing kept
// between calls is the colour table RainbowLoop builds on first use.
const Color kRainbow[] = {Hex(0xFF8FB1), Hex(0xFFB37A), Hex(0xFFE070),
                          Hex(0x8FE3A8), Hex(0x86C5FF), Hex(0xB99BFF)};
// Must equal the number of entries in kRainbow, since the lookups wrap their indices by it.
constexpr int kRainbowCount = 6;

const Color kConfettiColours[] = {Hex(0xFF7FB0), Hex(0x7DC8FF), Hex(0xFFD45C),
                                  Hex(0x7FE0B0), Hex(0xB894FF), Hex(0xFF9F6B)};

/// How much of a pixel a shape covers at distance d (design units), one pixel `px` wide.
ART_HOT float Cov(float d, float px) { return Clamp01(0.5f - d / px); }

/// A random number 0..1 for a lattice cell.
ART_HOT float Hash(float cx, float cy, uint32_t seed) {
  // The casts truncate towards zero, so callers pass values that are already floored; otherwise
  // the cells on both sides of zero would share an index.
  return detail::Lattice(static_cast<int>(cx), static_cast<int>(cy), seed);
}

/// A band `duty` of each period wide along v (in periods), in coverage, edges a pixel soft.
ART_HOT float Band(float v, float duty, float cell, float px) {
  const float f = v - Floor(v);
  // Distance to the band's middle, wrapped so that a point late in one period sees the next band.
  // With duty 0.25 and cell 40, v = 0.95 gives 0.825, wrapped to 0.175, which is 0.05 of a period
  // or 2 units outside the edge.
  float a = std::fabs(f - duty * 0.5f);
  a = std::min(a, 1.0f - a);
  return Cov((a - duty * 0.5f) * cell, px);
}

/// Where a point lies in a staggered grid of `cell`: the cell's index and the offset from its
/// middle.
struct Cell {
  float ix, iy, dx, dy;
};
// Odd rows, negative ones included, shift by half a cell. With cell 40 the point (50, 50) is in
// row 1, so gx is 70, the column is 1 and the offset is (10, -10).
ART_HOT Cell Staggered(float x, float y, float cell) {
  const float row = Floor(y / cell);
  const float gx = x + ((static_cast<int>(row) & 1) ? 0.5f * cell : 0.0f);
  const float col = Floor(gx / cell);
  return {col, row, gx - (col + 0.5f) * cell, y - (row + 0.5f) * cell};
}

/// A four-point twinkle of arm length r at the origin, as a rough distance.
ART_HOT float TwinkleDistance(float dx, float dy, float r) {
  const float ax = std::fabs(dx), ay = std::fabs(dy);
  // Pinched arms: |x|^0.5 + |y|^0.5 = r^0.5, measured along the larger axis.
  const float s = std::sqrt(ax) + std::sqrt(ay);
  // Zero at the arm tips (r, 0) and (0, r), and on the diagonal already at r/4 on each axis, which
  // gives the thin waist. Off the axes the value grows faster than true distance.
  return s * s - r;
}

}  // namespace

Color RainbowLoop(float t) {
  // Looked up: a table of 384 steps round the loop, made once.
  constexpr int kSteps = 384;
  static const std::vector<Color> table = [] {
    std::vector<Color> out(kSteps);
    for (int k = 0; k < kSteps; ++k) {
      // Step 96 gives v = 1.5, halfway between colours 1 and 2. The last sixth blends colour 5
      // back into colour 0, so the loop closes without a seam.
      const float v = static_cast<float>(k) / kSteps * kRainbowCount;
      const int i = std::min(static_cast<int>(v), kRainbowCount - 1);
      out[k] = Mix(kRainbow[i], kRainbow[(i + 1) % kRainbowCount], SmoothStep(0.0f, 1.0f, v - i));
    }
    return out;
  }();
  // Subtracting the floor wraps negative t too: -0.25 becomes 0.75, step 288. A tiny negative t
  // can round up to exactly 1, which the clamp below keeps inside the table.
  const int k = static_cast<int>((t - Floor(t)) * kSteps);
  return table[std::clamp(k, 0, kSteps - 1)];
}

// Walks the spine once, putting one side's points straight into the polygon and the other side's
// into `right`, then appends those in reverse so the outline is a single loop. Fewer than two
// points, or lists of unequal length, give a polygon without points.
Polygon Ribbon(const std::vector<Vec2>& spine, const std::vector<float>& half, float rounding) {
  Polygon p;
  p.rounding = rounding;
  const size_t n = spine.size();
  if (n < 2 || half.size() != n) return p;
  std::vector<Vec2> right;
  for (size_t i = 0; i < n; ++i) {
    // The direction comes from the neighbours on both sides, or from one side at the ends. The
    // floor on the length avoids dividing by zero when those points coincide.
    const Vec2 a = spine[i == 0 ? 0 : i - 1], b = spine[i + 1 < n ? i + 1 : n - 1];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(Len(dx, dy), 1e-4f);
    // The rounding is taken off before the points are placed: a half width of 3 with rounding 0.5
    // puts them 2.5 from the spine. Anything narrower than the rounding collapses onto the spine.
    const float nx = -dy / len, ny = dx / len, h = std::max(half[i] - rounding, 0.0f);
    p.points.push_back({spine[i].x + nx * h, spine[i].y + ny * h});
    // A point of no width once, not twice: a doubled corner confuses the inside test.
    if (h > 1e-3f) right.push_back({spine[i].x - nx * h, spine[i].y - ny * h});
  }
  p.points.insert(p.points.end(), right.rbegin(), right.rend());
  return p;
}

Polygon Leaf(Vec2 base, Vec2 tip, float width, float bend) {
  const float dx = tip.x - base.x, dy = tip.y - base.y, len = std::max(Len(dx, dy), 1e-3f);
  const float nx = -dy / len, ny = dx / len;
  constexpr int kSteps = 16;
  std::vector<Vec2> spine;
  std::vector<float> half;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // A parabola that is 0 at both ends and 1 in the middle, so a bend of 0.1 on a leaf 50 long
    // moves its middle 5 units sideways.
    const float off = bend * len * 4 * t * (1 - t);
    spine.push_back({base.x + dx * t + nx * off, base.y + dy * t + ny * off});
    // The clamp matters at the tip, where the sine of a rounded pi can fall just below zero and
    // the fractional power would give NaN. The last factor slims the leaf towards its tip.
    half.push_back(width * 0.5f * std::pow(std::max(0.0f, std::sin(kPi * t)), 0.75f) * (1.0f - 0.2f * t));
  }
  return Ribbon(spine, half, std::min(0.6f, width * 0.05f));
}

void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.2f},
       Radial{at, r * 1.2f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  // Joined into one shape, so the crossing gets a single coat of the translucent white before the
  // core is added.
  Fill(c, Join(Ellipse{at, {r, r * 0.17f}}, Ellipse{at, {r * 0.17f, r}}), white);
  Fill(c, Circle{at, r * 0.24f}, white);
}

void Shine(Canvas& c, Vec2 at, float rx, float ry, float angle, float alpha) {
  Fill(c, Rotate(Ellipse{at, {rx, ry}}, at, angle), WithAlpha(kWhite, alpha), 1.2f);
  // Measured along the oval's long axis, beyond its end at rx. With rx 10 and ry 4 the dot is
  // centred at 14.5 with radius 3, leaving a gap of 1.5.
  const float d = rx * 1.45f;
  const Vec2 dot{at.x + std::cos(angle) * d, at.y + std::sin(angle) * d};
  Fill(c, Circle{dot, ry * 0.75f}, WithAlpha(kWhite, alpha * 0.9f), 1.2f);
}

// Both `px` and the print's cell are divisors, so they must be above zero. Random placement comes
// from cell indices and fixed seeds, with a different seed for each property so that they vary
// independently.
Color PrintAt(const PrintSpec& p, float x, float y, float px) {
  const float cell = p.cell;
  switch (p.kind) {
    case Print::kPlain:
      return p.base;
    case Print::kStripes: {
      // Projects the point onto `across`, which has to be of unit length for the stripes to repeat
      // every `cell` units.
      const float v = (x * p.across.x + y * p.across.y) / cell;
      return Mix(p.base, p.ink, Band(v, p.size, cell, px));
    }
    case Print::kDots: {
      const Cell k = Staggered(x, y, cell);
      return Mix(p.base, p.ink, Cov(Len(k.dx, k.dy) - p.size * cell, px));
    }
    case Print::kStars: {
      const Cell k = Staggered(x, y, cell);
      if (Len(k.dx, k.dy) > p.size * cell + px) return p.base;  // most of the paper: no star near
      const float d = Star{{0, 0}, p.size * cell, 0.48f}.Distance(k.dx, k.dy) - 0.04f * cell;
      return Mix(p.base, p.ink, Cov(d, px));
    }
    case Print::kHearts: {
      const Cell k = Staggered(x, y, cell);
      if (Len(k.dx, k.dy) > p.size * cell * 1.05f + px) return p.base;
      const float d = Heart{{0, 0}, p.size * cell}.Distance(k.dx, k.dy);
      return Mix(p.base, p.ink, Cov(d, px));
    }
    case Print::kGingham: {
      // The sum is 0, 1 or 2 away from the edges, so the ink share is 0, 0.42 or 0.84: bare paper,
      // a single band, a crossing.
      const float a = Band(x / cell, 0.5f, cell, px), b = Band(y / cell, 0.5f, cell, px);
      return Mix(p.base, p.ink, 0.42f * (a + b));
    }
    case Print::kWaves: {
      const float v = (y + FastSin(x / cell * 2 * kPi) * cell * 0.16f) / cell;
      return Mix(p.base, p.ink, Band(v, p.size, cell, px * 1.2f));
    }
    case Print::kClouds: {
      const Cell k = Staggered(x, y, cell);
      const float s = cell * p.size;
      const float d = std::min({Len(k.dx + 0.55f * s, k.dy - 0.1f * s) - 0.42f * s,
                                Len(k.dx, k.dy + 0.12f * s) - 0.55f * s,
                                Len(k.dx - 0.55f * s, k.dy - 0.12f * s) - 0.38f * s,
                                RoundRect{{-0.9f * s, -0.1f * s, 0.9f * s, 0.42f * s}, 0.26f * s}.Distance(k.dx, k.dy)});
      return Mix(p.base, p.ink, Cov(d, px));
    }
    case Print::kRainbow: {
      const float t = (x * p.across.x + y * p.across.y) / cell;
      const float i = Floor(t), f = t - i;
      // The second remainder handles negative bands: -1 becomes 5, not an index before the table.
      const int band = ((static_cast<int>(i) % kRainbowCount) + kRainbowCount) % kRainbowCount;
      const Color now = kRainbow[band], before = kRainbow[(band + kRainbowCount - 1) % kRainbowCount];
      return Mix(before, now, Clamp01(f * cell / px + 0.5f));
    }
    case Print::kFoil: {
      // Crumpled foil: the contour lines of a bumpy field catch the light as fine creases, over
      // a broad slanting sheen.
      const float n = ValueNoise(x / cell * 2.6f, y / cell * 2.6f, 7) + 0.5f * ValueNoise(x / cell * 6.0f, y / cell * 6.0f, 13);
      const float crease = 0.5f + 0.5f * FastSin(n * 12.0f);
      const float band = 0.5f + 0.5f * FastSin((x * 0.6f + y) / cell * 1.4f + n * 2.0f);
      // Squaring narrows the bright creases. With both waves at their peak the sum is 1.07, hence
      // the clamp.
      const float light = Clamp01(0.12f + 0.55f * crease * crease + 0.4f * band * band);
      return Mix(Deeper(p.base, 0.3f), Lighter(p.base, 0.7f), light);
    }
    case Print::kSparkles: {
      const float ix = Floor(x / cell), iy = Floor(y / cell);
      // Only the point's own cell is examined, and the jitter holds the twinkle's middle between
      // 0.2 and 0.8 of it.
      const float jx = (ix + 0.2f + 0.6f * Hash(ix, iy, 3)) * cell, jy = (iy + 0.2f + 0.6f * Hash(ix, iy, 5)) * cell;
      const float r = cell * p.size * (0.55f + 0.45f * Hash(ix, iy, 9));
      float k = Cov(TwinkleDistance(x - jx, y - jy, r), px);
      // Fine glitter between the twinkles.
      const float g = cell * 0.2f, gx = Floor(x / g), gy = Floor(y / g);
      const float gl = Hash(gx, gy, 21);
      if (gl > 0.8f) {
        const float cx = (gx + 0.5f) * g, cy = (gy + 0.5f) * g;
        // Taking the larger coverage keeps glitter that overlaps a twinkle from adding up past
        // full ink.
        k = std::max(k, 0.8f * Cov(Len(x - cx, y - cy) - g * 0.14f, px));
      }
      return Mix(p.base, p.ink, k);
    }
    case Print::kConfetti: {
      const float ix = Floor(x / cell), iy = Floor(y / cell);
      const float jx = (ix + 0.25f + 0.5f * Hash(ix, iy, 3)) * cell, jy = (iy + 0.25f + 0.5f * Hash(ix, iy, 5)) * cell;
      // Half a turn covers every direction of a bar, as its ends are alike. `len` is half the
      // bar's length, without the round caps.
      const float a = Hash(ix, iy, 7) * kPi, len = cell * p.size;
      if (Len(x - jx, y - jy) > len + cell * 0.07f + px) return p.base;
      const Capsule bar{{jx - FastCos(a) * len, jy - FastSin(a) * len},
                        {jx + FastCos(a) * len, jy + FastSin(a) * len}, cell * 0.07f};
      // The factor just under 6 keeps the index at 5 even for a hash of 1; it has to change with
      // the number of colours.
      const Color ink = kConfettiColours[static_cast<int>(Hash(ix, iy, 11) * 5.99f)];
      return Mix(p.base, ink, Cov(bar.Distance(x, y), px));
    }
    case Print::kFlowers: {
      const Cell k = Staggered(x, y, cell);
      const float s = cell * p.size;
      if (Len(k.dx, k.dy) > s + px) return p.base;
      // Reach plus petal length is 0.55 s + 0.45 s = s, which is why the early return above can
      // use s as its limit.
      const Petals petals{{0, 0}, 5, s * 0.55f, s * 0.45f, s * 0.36f, -kPi / 2};
      const Color col = Mix(p.base, p.ink, Cov(petals.Distance(k.dx, k.dy), px));
      return Mix(col, p.ink2, Cov(Len(k.dx, k.dy) - s * 0.3f, px));
    }
    case Print::kChevron: {
      const float f = x / cell - Floor(x / cell);
      const float v = (y + std::fabs(f - 0.5f) * cell * 0.8f) / (cell * 0.7f);
      // Band edges are measured vertically but slope by 0.8, so 0.75 roughly converts to the
      // distance straight across them.
      return Mix(p.base, p.ink, Band(v, p.size, cell * 0.7f * 0.75f, px));
    }
    case Print::kNight: {
      const Cell k = Staggered(x, y, cell);
      const float s = cell * p.size;
      float d;
      if (Hash(k.ix, k.iy, 17) > 0.6f) {  // a crescent moon
        // One disc minus another: the larger of the first distance and the negated second leaves
        // the crescent.
        d = std::max(Len(k.dx, k.dy) - s, s * 0.82f - Len(k.dx - s * 0.45f, k.dy - s * 0.25f));
      } else {
        d = Star{{0, 0}, s * 0.8f, 0.45f}.Distance(k.dx, k.dy) - 0.03f * cell;
      }
      // Tiny stars between.
      const float g = cell * 0.33f, gx = Floor(x / g), gy = Floor(y / g);
      // The tiny stars go onto the paper first, so the moon or big star covers any it overlaps.
      Color col = p.base;
      if (Hash(gx, gy, 23) > 0.72f) {
        const float cx = (gx + 0.5f) * g, cy = (gy + 0.5f) * g;
        col = Mix(col, p.ink2, 0.85f * Cov(Len(x - cx, y - cy) - g * 0.07f, px));
      }
      return Mix(col, p.ink, Cov(d, px));
    }
    case Print::kHolo: {
      const float t = (x * 0.7f + y) / cell * 0.22f + 0.12f * FastSin((x - y * 0.4f) / cell * 1.3f);
      return Mix(p.base, Lighter(RainbowLoop(t), 0.35f), 0.75f);
    }
  }
  // Reached only when `kind` holds a value outside the enumeration.
  return p.base;
}

}  // namespace art::sweets
