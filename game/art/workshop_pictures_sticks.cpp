// The candy sticks, the lock laid over locked items and the shelf plank.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/workshop_pictures.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

/// Where a pixel lies on a stick's round surface, in the 64 x 560 design's units: `along` down
/// the stick, `around` the unrolled distance round it from the front (so patterns wrap), `s`
/// the position across it (-1 left edge .. 1 right edge) and `px` the design units per pixel.
struct Surface {
  float along, around, s, px;
};

/// A periodic lattice of dots on the surface: coverage 0..1 of a dot of radius `r` at the
/// nearest node of a grid `cell` apart, every other row shifted by half a cell.
float Dots(const Surface& p, float cell, float r, float shift = 0.5f) {
  const float row = Floor(p.along / cell);
  const float off = (static_cast<int>(row) & 1) ? shift * cell : 0.0f;
  const float gx = p.around + off + cell * 100;
  const float dx = gx - (Floor(gx / cell) + 0.5f) * cell;
  const float dy = p.along - (row + 0.5f) * cell;
  return Clamp01((r - Len(dx, dy)) / p.px + 0.5f);
}

/// Distance to a heart about 2 r tall centred at the origin (x right, y down), in its units.
float HeartDistance(float x, float y, float r) {
  return UnitHeartDistance(std::fabs(x) / r * 0.62f, -y / r * 0.62f + 0.52f) * r / 0.62f;
}

/// Distance to a five-pointed star of outer radius `r` at the origin, in its units.
float StarDistance(float x, float y, float r) {
  // Fold into one of the ten half-points, then measure to the edge from point to notch.
  float a = FastAtan2(x, -y);  // 0 at the top, growing clockwise
  const float sector = 2 * kPi / 5;
  a = std::fabs(a - sector * std::round(a / sector));
  const float rho = Len(x, y);
  const Vec2 q{rho * std::sin(a), rho * std::cos(a)};
  const Vec2 tip{0, r}, notch{r * 0.45f * std::sin(sector / 2), r * 0.45f * std::cos(sector / 2)};
  const float ex = notch.x - tip.x, ey = notch.y - tip.y;
  const float h = Clamp01(((q.x - tip.x) * ex + (q.y - tip.y) * ey) / (ex * ex + ey * ey));
  const float d = Len(q.x - tip.x - ex * h, q.y - tip.y - ey * h);
  const float side = (q.x - tip.x) * ey - (q.y - tip.y) * ex;
  return side > 0 ? -d : d;
}

/// A handful of circles as one shape.
struct Blob {
  std::vector<Circle> circles;
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  void Add(Circle c) {
    circles.push_back(c);
    box = box.Join(c.Bounds());
  }
  float Distance(float x, float y) const {
    // The circles sit in a row: only the nearest few can be nearest.
    if (circles.empty()) return 1e9f;
    const float step = circles.size() > 1 ? circles[1].c.x - circles[0].c.x : 1.0f;
    const int k = std::clamp(static_cast<int>((x - circles[0].c.x) / step + 0.5f), 0,
                             static_cast<int>(circles.size()) - 1);
    float d = 1e9f;
    for (int i = std::max(0, k - 1); i <= std::min(static_cast<int>(circles.size()) - 1, k + 1); ++i)
      d = std::min(d, circles[i].Distance(x, y));
    return d;
  }
  Box Bounds() const { return box; }
};

struct StickLook {
  Color line;
  std::function<Color(const Surface&)> paint;
};

StickLook LookOf(int stick) {
  switch (stick) {
    case 2: {  // red and white cane stripes
      const Color red = Hex(0xF0506A), white = Hex(0xFFF7F9);
      return {Darker(red, 0.35f), [=](const Surface& p) {
                const float period = 40;
                return Mix(white, red, Stripe((p.along + p.around * 1.1f) / period, 1.6f * p.px / period));
              }};
    }
    case 3: {  // a blue spiral, a thin one beside it
      const Color blue = Hex(0x3F86EE), sky = Hex(0xA9D8FF), white = Hex(0xF8FBFF);
      return {Darker(blue, 0.3f), [=](const Surface& p) {
                const float period = 52;
                const float v = (p.along - p.around * 1.6f) / period;
                Color col = Mix(white, sky, Stripe(v * 2.0f + 0.5f, 3.2f * p.px / period) *
                                                Stripe(v + 0.25f, 1.6f * p.px / period));
                const float f = v - Floor(v);
                const float band = Clamp01((0.2f - std::fabs(f - 0.3f)) * period / (1.2f * p.px));
                return Mix(col, blue, band);
              }};
    }
    case 4: {  // rainbow bands
      const Color bands[] = {Hex(0xFF6F91), Hex(0xFFA04D), Hex(0xFFD84D),
                             Hex(0x6FD58A), Hex(0x5FB2F5), Hex(0xA683F0)};
      return {Hex(0x7A5BB0), [=](const Surface& p) {
                const float period = 34;
                const float v = p.along / period;
                const float f = v - Floor(v);
                const int i = static_cast<int>(Floor(v)) % 6;
                const Color a = bands[(i + 6) % 6], b = bands[(i + 7) % 6];
                return Mix(a, b, SmoothStep(1.0f - 1.5f * p.px / period, 1.0f, f));
              }};
    }
    case 5: {  // white dots on pink
      const Color pink = Hex(0xFF8DBF), white = kWhite;
      return {Darker(pink, 0.35f),
              [=](const Surface& p) { return Mix(pink, white, Dots(p, 20, 5.5f)); }};
    }
    case 6: {  // green and white rings
      const Color green = Hex(0x5CC97A), white = Hex(0xF6FFF8);
      return {Darker(green, 0.35f), [=](const Surface& p) {
                const float period = 30;
                const float v = p.along / period;
                Color col = Mix(white, green, Stripe(v, 1.2f * p.px / period));
                // A thin green pinstripe in the middle of each white ring.
                const float f = v - Floor(v);
                return Mix(col, green, Clamp01((1.6f - std::fabs(f - 0.75f) * period) / p.px + 0.5f));
              }};
    }
    case 7: {  // gold with stars
      const Color gold = Hex(0xFFC53D), deep = Hex(0xE09A22), star = Hex(0xFFF6C8);
      return {Darker(deep, 0.3f), [=](const Surface& p) {
                // A metal sheen running along the stick, then stars on a staggered grid.
                Color col = Mix(deep, gold, 0.6f + 0.4f * std::cos(p.s * 5.0f));
                const float cell = 30;
                const float row = Floor(p.along / cell);
                const float off = (static_cast<int>(row) & 1) ? cell * 0.5f : 0.0f;
                const float gx = p.around + off + cell * 100;
                const float dx = gx - (Floor(gx / cell) + 0.5f) * cell;
                const float dy = p.along - (row + 0.5f) * cell;
                const float d = StarDistance(dx, dy, 9.5f);
                return Mix(col, star, Clamp01(-d / p.px + 0.5f));
              }};
    }
    case 8: {  // pink hearts
      const Color paper = Hex(0xFFDDEA), heart = Hex(0xFF5C9A);
      return {Darker(heart, 0.3f), [=](const Surface& p) {
                const float cell = 28;
                const float row = Floor(p.along / cell);
                const float off = (static_cast<int>(row) & 1) ? cell * 0.5f : 0.0f;
                const float gx = p.around + off + cell * 100;
                const float dx = gx - (Floor(gx / cell) + 0.5f) * cell;
                const float dy = p.along - (row + 0.5f) * cell;
                return Mix(paper, heart, Clamp01(-HeartDistance(dx, dy, 9.0f) / p.px + 0.5f));
              }};
    }
    case 9: {  // purple zigzag
      const Color lilac = Hex(0xE3D4FF), purple = Hex(0x8A58DA);
      return {Darker(purple, 0.25f), [=](const Surface& p) {
                const float period = 36, tooth = 22;
                const float t = p.around / tooth;
                const float zig = std::fabs(t - Floor(t) - 0.5f) * 2.0f;  // 0..1 triangle wave
                const float v = (p.along + zig * 12) / period;
                return Mix(lilac, purple, Stripe(v, 1.8f * p.px / period));
              }};
    }
    case 10: {  // big orange dots on cream
      const Color cream = Hex(0xFFF4E2), orange = Hex(0xFF9533);
      return {Darker(orange, 0.35f),
              [=](const Surface& p) { return Mix(cream, orange, Dots(p, 26, 8.5f, 0.0f)); }};
    }
    case 11: {  // mint and white twist, each strand rounded
      const Color mint = Hex(0x6FDDB8), white = Hex(0xF4FFFA);
      return {Darker(mint, 0.4f), [=](const Surface& p) {
                const float period = 48;
                const float v = (p.along - p.around * 2.4f) / period;
                const float f = v - Floor(v);
                const Color col = Mix(mint, white, Stripe(v, 2.4f * p.px / period));
                // Each half of the twist bulges: its edges turn deeper.
                const float bulge = std::fabs(std::sin(f * 2 * kPi));
                return Mix(Darker(col, 0.14f), col, 0.35f + 0.65f * bulge);
              }};
    }
    case 12: {  // chocolate with a caramel swirl
      const Color choc = Hex(0x9A6242), caramel = Hex(0xF0C58E);
      return {Darker(choc, 0.35f), [=](const Surface& p) {
                const float period = 44;
                const float v = (p.along + p.around * 1.3f + 6 * std::sin(p.along / 26)) / period;
                const float f = v - Floor(v);
                const float band = Clamp01((0.13f - std::fabs(f - 0.5f)) * period / (1.2f * p.px) + 0.5f);
                const float fleck = Clamp01((0.04f - std::fabs(f - 0.2f)) * period / p.px + 0.5f);
                return Mix(Mix(choc, caramel, band), Lighter(choc, 0.3f), fleck * 0.8f);
              }};
    }
    default: {  // plain wood
      const Color wood = Hex(0xEEC592), grain = Hex(0xCF9C66);
      return {Darker(grain, 0.35f), [=](const Surface& p) {
                const float n = ValueNoise(p.around * 0.35f, p.along * 0.012f, 5);
                const float g = std::sin((p.around * 0.55f + n * 5.0f) * 2.0f);
                const float streak = SmoothStep(0.55f, 1.0f, g) * 0.6f;
                const float fine = ValueNoise(p.around * 1.4f, p.along * 0.05f, 9) * 0.25f;
                return Mix(wood, grain, streak + fine);
              }};
    }
  }
}

}  // namespace

// =============================================================================================

Image StickPicture(int w, int h, int stick) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = W / 64.0f;       // across: the design is 64 units wide
  const float v = H / 560.0f;      // along
  stick = ((stick - 1) % progress::kStickCount + progress::kStickCount) % progress::kStickCount + 1;
  const StickLook look = LookOf(stick);

  const float cx = W * 0.47f, rr = W * 0.34f, line = std::max(1.0f, 2.4f * u);
  const float top = rr + line + 0.5f, bottom = H - rr - line - std::max(1.0f, 3.0f * u);
  const Capsule body{{cx, top}, {cx, std::max(top, bottom)}, rr};
  const float rd = rr / u;  // the stick's radius in design units

  DropShadow(c, body, {2.5f * u, 3 * u}, 5 * u, WithAlpha(kShadow, 0.3f));
  const float Lx = -0.55f, Lz = 0.83f;
  FillOutlined(c, body, [&](float x, float y) {
    const float s = std::clamp((x - cx) / rr, -0.999f, 0.999f);
    const float nz = std::sqrt(1.0f - s * s);
    const float theta = std::asin(s);
    // Design units per pixel round the surface grow towards the edges, where it turns away.
    const Surface p{y / v, theta * rd, s, 1.0f / (u * std::max(nz, 0.25f))};
    Color col = look.paint(p);
    const float diffuse = Clamp01(s * Lx + nz * Lz);
    col = Scale(col, 0.72f + 0.36f * diffuse);
    const float spec = std::exp(-((s + 0.45f) * (s + 0.45f)) / 0.02f);
    return Mix(col, kWhite, spec * 0.5f);
  }, line, look.line);
  // The shaded side and a sheen at the very top, where the light catches the rounded end.
  InnerShade(c, body, {-rr * 0.35f, 0}, rr * 0.3f, WithAlpha(Darker(look.line, 0.2f), 0.25f));
  Fill(c, Circle{{cx - rr * 0.35f, top - rr * 0.3f}, rr * 0.22f}, WithAlpha(kWhite, 0.6f), rr * 0.2f);
  return c.ToImage();
}

// =============================================================================================

Image LockMark(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Color gold = Hex(0xFFCB45), goldDeep = Hex(0xE8A020), goldLine = Darker(goldDeep, 0.4f);
  const Color steel = Hex(0xD9D4EC), steelLine = Hex(0x7C74A3);
  const Color hole = Hex(0x6B4530);

  const Vec2 sc{S * 0.42f, S * 0.33f};
  const float sr = S * 0.155f, sw = S * 0.044f;
  const Arc bow{sc, sr, kPi, 2 * kPi, sw};
  const Capsule legL{{sc.x - sr, sc.y}, {sc.x - sr, sc.y + S * 0.17f}, sw};
  const Capsule legR{{sc.x + sr, sc.y}, {sc.x + sr, sc.y + S * 0.17f}, sw};
  const auto shackle = Join(Join(bow, legL), legR);
  const RoundRect box{{S * 0.14f, S * 0.44f, S * 0.7f, S * 0.86f}, S * 0.09f};
  const auto lock = Join(shackle, box);

  // A white sticker edge round the whole lock so it reads on any colour beneath.
  DropShadow(c, Grow(lock, S * 0.045f), {S * 0.01f, S * 0.03f}, S * 0.05f, WithAlpha(kShadow, 0.45f));
  Fill(c, Grow(lock, S * 0.045f), kWhite);

  FillOutlined(c, shackle,
               Linear{{sc.x - sr - sw, 0}, {sc.x + sr + sw, 0},
                      {{{0, Darker(steel, 0.05f)}, {0.22f, Lighter(steel, 0.6f)}, {0.5f, steel}, {1, Darker(steel, 0.2f)}}}},
               S * 0.018f, steelLine);
  FillOutlined(c, box,
               Linear{{0, box.box.y0}, {0, box.box.y1}, {{{0, Lighter(gold, 0.35f)}, {0.45f, gold}, {1, goldDeep}}}},
               S * 0.02f, goldLine);
  InnerShade(c, box, {0, -S * 0.03f}, S * 0.04f, WithAlpha(goldLine, 0.3f));
  // Shine along the top of the body.
  Fill(c, Capsule{{S * 0.23f, S * 0.515f}, {S * 0.46f, S * 0.515f}, S * 0.022f}, WithAlpha(kWhite, 0.7f), 1.5f);
  // The keyhole.
  const Vec2 kh{S * 0.42f, S * 0.62f};
  const auto keyhole = Join(Circle{kh, S * 0.05f},
                            Polygon{{{kh.x - S * 0.018f, kh.y}, {kh.x + S * 0.018f, kh.y},
                                     {kh.x + S * 0.03f, kh.y + S * 0.1f}, {kh.x - S * 0.03f, kh.y + S * 0.1f}},
                                    S * 0.008f});
  Fill(c, Move(keyhole, {0, S * 0.008f}), WithAlpha(kWhite, 0.6f));
  Fill(c, keyhole, hole);

  // The "watch a video" badge: a white play triangle on an orange-red disc.
  const Vec2 bc{S * 0.74f, S * 0.75f};
  const float br = S * 0.2f;
  const Circle disc{bc, br};
  DropShadow(c, Grow(disc, S * 0.03f), {0, S * 0.02f}, S * 0.04f, WithAlpha(kShadow, 0.45f));
  Fill(c, Grow(disc, S * 0.035f), kWhite);
  const Color red = Hex(0xFF5A3C), orange = Hex(0xFF9A3C);
  FillOutlined(c, disc,
               Linear{{bc.x, bc.y - br}, {bc.x, bc.y + br}, {{{0, orange}, {1, red}}}},
               S * 0.012f, Darker(red, 0.35f));
  Fill(c, Intersect(Ellipse{{bc.x, bc.y - br * 0.5f}, {br * 0.7f, br * 0.38f}}, disc), WithAlpha(kWhite, 0.3f));
  const float t = br * 0.5f;
  Fill(c,
       Polygon{{{bc.x - t * 0.55f, bc.y - t * 0.78f}, {bc.x + t * 0.85f, bc.y}, {bc.x - t * 0.55f, bc.y + t * 0.78f}},
               S * 0.012f},
       kWhite);
  return c.ToImage();
}

// =============================================================================================

Image ShelfBoard(int w, int h) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = H / 60.0f;
  const Color wood = Hex(0xF5CDA9), woodDeep = Hex(0xE3AA82), top = Hex(0xFFE9D2);
  const Color line = Darker(woodDeep, 0.35f), grain = Hex(0xDDA078);
  const Color pink = Hex(0xFF9CC8), pinkLine = Darker(pink, 0.35f);

  const RoundRect plank{{3 * u, 4 * u, W - 5 * u, 38 * u}, 10 * u};
  // A frill of candy-pink scallops hangs under the plank's front, a sugar dot in each.
  const float sr = 7.5f * u;
  const int count = std::max(2, static_cast<int>(std::lround((W - 30 * u) / (sr * 1.9f))));
  const float x0 = 14 * u, step = (W - 16 * u - x0) / count;
  Blob frill;
  for (int i = 0; i <= count; ++i) frill.Add(Circle{{x0 + i * step, 38.5f * u}, sr});
  const RoundRect frillBand{{x0 - sr, 33 * u, x0 + count * step + sr, 39 * u}, 2 * u};

  DropShadow(c, Join(plank, frill), {2 * u, 6 * u}, 10 * u, WithAlpha(kShadow, 0.38f));
  FillOutlined(c, Join(frill, frillBand), Linear{{0, 33 * u}, {0, 46 * u}, {{{0, Lighter(pink, 0.2f)}, {1, pink}}}},
               2 * u, pinkLine);
  for (int i = 0; i <= count; ++i)
    Fill(c, Circle{{x0 + i * step, 41.5f * u}, 1.8f * u}, WithAlpha(kWhite, 0.9f));
  FillOutlined(c, plank, [&](float x, float y) {
    const float t = (y - 16 * u) / (22 * u);
    Color col = Mix(wood, woodDeep, SmoothStep(0.0f, 1.0f, t) * 0.7f);
    // Grain running along the plank, gently wavy.
    const float n = ValueNoise(x / (140 * u), y / (9 * u), 3);
    const float g = std::sin((y / (3.2f * u) + n * 6.0f) * 1.3f);
    return Mix(col, grain, SmoothStep(0.7f, 1.0f, g) * 0.45f);
  }, 2.4f * u, line);
  // The top face, lit, with its front edge rounded off into the front.
  const RoundRect face{{5 * u, 6 * u, W - 7 * u, 16 * u}, 5 * u};
  Fill(c, face, Linear{{0, 6 * u}, {0, 16 * u}, {{{0, Lighter(top, 0.4f)}, {1, top}}}});
  Fill(c, Capsule{{12 * u, 16.5f * u}, {W - 14 * u, 16.5f * u}, 1.1f * u}, WithAlpha(line, 0.45f));
  Fill(c, Ellipse{{10 * u, 10 * u}, {3 * u, 2 * u}}, WithAlpha(kWhite, 0.7f), 2 * u);
  return c.ToImage();
}

}  // namespace art
