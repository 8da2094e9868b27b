#include "game/art/machine_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

// The machine's steel: a cool lavender grey, so it sits with the pastels.
const Color kSteelLight = Hex(0xF4F2FC);
const Color kSteel = Hex(0xCFCAE6);
const Color kSteelDark = Hex(0x9C94C4);
const Color kSteelLine = Hex(0x7B72A8);

// Cotton's own shading: white, with a grey-lavender shade that a flavour tint multiplies into
// a deeper shade of the flavour.
const Color kCottonShade = Hex(0xD8D1EA);
const Color kCottonLine = Hex(0xC2B8DE);

/// A shape drawn in its own frame and laid down at `at`, its +x along the unit vector `axis`
/// (its +y a quarter turn clockwise from it on screen). Turning keeps distances exact.
template <Shape S>
struct Turned {
  S s;
  Vec2 at;
  Vec2 axis;
  float Distance(float x, float y) const {
    const float dx = x - at.x, dy = y - at.y;
    return s.Distance(dx * axis.x + dy * axis.y, -dx * axis.y + dy * axis.x);
  }
  Box Bounds() const {
    const Box b = s.Bounds();
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (float lx : {b.x0, b.x1})
      for (float ly : {b.y0, b.y1}) {
        const Vec2 p{at.x + lx * axis.x - ly * axis.y, at.y + lx * axis.y + ly * axis.x};
        out = out.Join(Box{p.x, p.y, p.x, p.y});
      }
    return out;
  }
};
template <Shape S>
Turned<S> Turn(const S& s, Vec2 at, Vec2 axis) { return {s, at, axis}; }

/// Everything at or below the line y = `top`, across `area`: for halves of shapes.
struct Below {
  float top;
  Box area;
  float Distance(float, float y) const { return top - y; }
  Box Bounds() const { return {area.x0, top, area.x1, area.y1}; }
};

/// Everything at or above the line y = `bottom`, across `area`.
struct Above {
  float bottom;
  Box area;
  float Distance(float, float y) const { return y - bottom; }
  Box Bounds() const { return {area.x0, area.y0, area.x1, bottom}; }
};

/// A four-pointed twinkle with a soft glow.
void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.3f},
       Radial{at, r * 1.3f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  Fill(c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), white);
  Fill(c, Circle{at, r * 0.22f}, white);
}

/// A little sphere's light from the top left: 0 on its far side, 1 where it faces the light.
ART_HOT float SphereLight(float nx, float ny) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
  return Clamp01(nx * -0.45f + ny * -0.6f + nz * 0.66f);
}

/// Distance to the nearest whole number, 0..0.5 (thin lines along a coordinate).
ART_HOT float FromWhole(float v) { return std::fabs(v - Floor(v + 0.5f)); }

// ---------------------------------------------------------------------------------------------
// The backdrop's pieces

/// The awning's scalloped edge: everything above `bottom` plus a row of circles centred on it.
struct Scallops {
  float bottom, r, spacing, x0, width;
  float Distance(float x, float y) const {
    const float body = y - bottom;
    if (body < -r) return body;
    const float k = Floor((x - x0) / spacing + 0.5f);
    float d = body;
    for (float j = k - 1; j <= k + 1; j += 1) d = std::min(d, Len(x - (x0 + j * spacing), y - bottom) - r);
    return d;
  }
  Box Bounds() const { return {-r, -r * 4, width + r, bottom + r}; }
};

/// The pastel colours the bunting, the lamps and the counter's sweets cycle through.
const std::array<Color, 5> kCandyColours = {Hex(0xFF9CC8), Hex(0x9DE8CF), Hex(0xA9DBFF),
                                            Hex(0xFFE08A), Hex(0xCDB4F5)};

}  // namespace

// =============================================================================================

Image WorkshopBackdrop(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 1080.0f, H / 1920.0f);  // one unit of the 1080 x 1920 design

  // The wall: wide stripes of pink and cream, a thin pinstripe in each cream one, lit warmly
  // from the top left and a touch deeper near the counter.
  const float period = W / 9.0f;
  const float counterTop = H * 0.78f;
  {
    const Color cream = Hex(0xFFF6F2), pink = Hex(0xFFDDEC), pin = Hex(0xF7B8D6);
    const Vec2 glow{W * 0.12f, H * 0.02f};
    const float glowR = 1500 * u;
    std::vector<Color> across(w);
    for (int x = 0; x < w; ++x) {
      const float v = (x + 0.5f) / period;
      Color col = Mix(cream, pink, Stripe(v, 1.0f / period));
      // A pinstripe down the middle of each cream stripe, and soft shading at the pink's edges.
      const float f = v - Floor(v);
      col = Mix(col, pin, Clamp01(1.0f - (std::fabs(f - 0.75f) * period - 2.5f * u) / 1.2f) * 0.8f);
      const float edge = std::fabs(f - 0.25f) * 4.0f;  // 0 mid-pink .. 1 at its edges
      col = Mix(col, Hex(0xF9C9DF), f < 0.5f ? SmoothStep(0.6f, 1.0f, edge) * 0.35f : 0.0f);
      across[x] = col;
    }
    // Every pixel, so written straight in (opaque: premultiplied and straight agree).
    const float invGlow = 1.0f / glowR;
    for (int y = 0; y < h; ++y) {
      const float py = y + 0.5f;
      const float low = SmoothStep(H * 0.45f, counterTop, py) * 0.1f;
      const float gy = (py - glow.y) * invGlow;
      float* out = c.Pixel(0, y);
      for (int x = 0; x < w; ++x, out += 4) {
        const float gx = (x + 0.5f - glow.x) * invGlow;
        const float g = Clamp01(1.0f - std::sqrt(gx * gx + gy * gy));
        const float k = g * g * 0.45f;
        const Color& a = across[x];
        out[0] = (a.r + (1.0f - a.r) * k) * (1 - low) + kLavender.r * low;
        out[1] = (a.g + (1.0f - a.g) * k) * (1 - low) + kLavender.g * low;
        out[2] = (a.b + (1.0f - a.b) * k) * (1 - low) + kLavender.b * low;
        out[3] = 1.0f;
      }
    }
  }

  // Tiny sugar dots down the pink stripes, faint so the middle stays calm.
  for (float x = period * 0.25f; x < W; x += period)
    for (float y = 260 * u; y < counterTop; y += 96 * u)
      Fill(c, Circle{{x, y + (static_cast<int>(x / period) % 2) * 48 * u}, 4.5f * u},
           WithAlpha(kWhite, 0.55f));

  // The counter along the bottom: its soft shadow on the wall, a mint ledge, candy-pink boards
  // below it with a lace of scallops hanging from the ledge, and a mint skirting at the floor.
  {
    const float ledge0 = counterTop, ledge1 = counterTop + 46 * u;
    const Box wide{-40 * u, -40 * u, W + 40 * u, H + 40 * u};
    Fill(c, RoundRect{{wide.x0, ledge0 - 70 * u, wide.x1, ledge0 + 10 * u}, 0},
         Linear{{0, ledge0 - 70 * u}, {0, ledge0},
                {{{0, WithAlpha(kShadow, 0)}, {1, WithAlpha(kShadow, 0.16f)}}}});
    // Boards: wide vertical planks in two close pinks, each lit on its left.
    const float board = W / 6.0f;
    const Color boardA = Hex(0xFFB7D7), boardB = Hex(0xFFAED1), seam = Hex(0xE58FBE);
    Fill(c, RoundRect{{wide.x0, ledge1 - 10 * u, wide.x1, wide.y1}, 0}, [&](float x, float y) {
      const float v = x / board;
      const float f = v - Floor(v);
      const int i = static_cast<int>(Floor(v));
      Color col = (i & 1) ? boardB : boardA;
      col = Mix(col, kWhite, (1.0f - SmoothStep(0.0f, 0.25f, f)) * 0.18f);
      col = Mix(col, seam, Clamp01(1.0f - (std::min(f, 1.0f - f) * board - 2.0f * u) / 1.2f));
      // Darker under the ledge and towards the floor.
      const float t = (y - ledge1) / std::max(H - ledge1, 1.0f);
      col = Mix(col, Hex(0xD98BBE), SmoothStep(0.6f, 1.0f, t) * 0.25f);
      return col;
    });
    // Rounded panels set into the boards, each with a white lollipop swirl dot.
    const float panelTop = ledge1 + 70 * u, panelBottom = H - 90 * u;
    if (panelBottom - panelTop > 60 * u) {
      for (int i = 0; i < 6; ++i) {
        const float x0 = board * i + 22 * u, x1 = board * (i + 1) - 22 * u;
        const RoundRect panel{{x0, panelTop, x1, panelBottom}, 26 * u};
        InnerShade(c, panel, {0, 10 * u}, 10 * u, WithAlpha(Hex(0xC76FA3), 0.4f));
        InnerShade(c, panel, {0, -6 * u}, 6 * u, WithAlpha(kWhite, 0.5f));
        Stroke(c, panel, 2.5f * u, WithAlpha(Hex(0xE58FBE), 0.8f));
        const Vec2 dot{(x0 + x1) * 0.5f, (panelTop + panelBottom) * 0.5f};
        const float r = std::min(34 * u, (panelBottom - panelTop) * 0.3f);
        Fill(c, Circle{{dot.x + 3 * u, dot.y + 4 * u}, r}, WithAlpha(kShadow, 0.15f), 6 * u);
        FillOutlined(c, Circle{dot, r}, [&](float x, float y) {
          const float dx = x - dot.x, dy = y - dot.y;
          const float rho = std::max(Len(dx, dy), 1.0f);
          const float v = FastAtan2(dy, dx) / (2 * kPi) * 2 + rho / r * 1.4f;
          return Mix(kCandyColours[i % 5], kWhite, Stripe(v, 2.0f / (2 * kPi * rho) + 1.4f / r));
        }, 2.5f * u, Darker(kCandyColours[i % 5], 0.3f));
        Fill(c, Ellipse{{dot.x - r * 0.35f, dot.y - r * 0.45f}, {r * 0.35f, r * 0.18f}},
             WithAlpha(kWhite, 0.6f), 3 * u);
      }
    }
    // Skirting along the floor.
    const RoundRect skirt{{wide.x0, H - 44 * u, wide.x1, wide.y1}, 0};
    Fill(c, RoundRect{{wide.x0, H - 52 * u, wide.x1, H - 44 * u}, 0}, WithAlpha(kShadow, 0.12f), 8 * u);
    FillOutlined(c, skirt, Linear{{0, H - 44 * u}, {0, H}, {{{0, Lighter(kMint, 0.2f)}, {1, Hex(0x86DDBF)}}}},
                 3 * u, kMintLine);
    // Lace under the ledge: small white scallops with a dot in each.
    const float lr = 16 * u;
    const int laces = static_cast<int>(W / (lr * 2)) + 2;
    const Scallops lace{ledge1 + 6 * u, lr, W / (laces - 1), 0, W};
    const auto laceBand = Clip(lace, Box{wide.x0, ledge1 - 20 * u, wide.x1, ledge1 + 6 * u + lr + 4 * u});
    DropShadow(c, laceBand, {0, 5 * u}, 8 * u, WithAlpha(kShadow, 0.22f));
    FillOutlined(c, laceBand, Hex(0xFFF8FB), 2 * u, Hex(0xEBA9CB));
    for (int i = 0; i < laces; ++i)
      Fill(c, Circle{{i * lace.spacing, ledge1 + 10 * u}, 4 * u}, Hex(0xF7B8D6));
    // The ledge itself, round-nosed and lit along its top.
    const RoundRect ledge{{wide.x0, ledge0, wide.x1, ledge1}, 20 * u};
    DropShadow(c, ledge, {0, 8 * u}, 14 * u, WithAlpha(kShadow, 0.3f));
    FillOutlined(c, ledge,
                 Linear{{0, ledge0}, {0, ledge1},
                        {{{0, Lighter(kMint, 0.45f)}, {0.45f, kMint}, {1, Hex(0x7FD8B8)}}}},
                 4 * u, kMintLine);
    Fill(c, Capsule{{-20 * u, ledge0 + 11 * u}, {W + 20 * u, ledge0 + 11 * u}, 3.5f * u},
         WithAlpha(kWhite, 0.7f), 2 * u);
  }

  // Bunting: two swags of pennants hung under the awning.
  {
    const float nail = 232 * u, sag = 58 * u;
    auto stringAt = [&](float x) {
      const float half = W * 0.5f;
      const float t = std::fmod(x, half) / half;  // 0..1 across one swag
      return nail + sag * 4 * t * (1 - t);
    };
    // The string, as short straight pieces.
    const int pieces = 48;
    for (int i = 0; i < pieces; ++i) {
      const float xa = W * i / pieces, xb = W * (i + 1) / pieces - 0.01f;
      Fill(c, Capsule{{xa, stringAt(xa)}, {xb, stringAt(xb)}, 2.2f * u}, Hex(0xB98BC9));
    }
    const float pw = 74 * u, ph = 86 * u;
    const int perSwag = 5;
    for (int swag = 0; swag < 2; ++swag) {
      for (int i = 0; i < perSwag; ++i) {
        const float t = (i + 0.5f) / perSwag;
        const float cx = W * 0.5f * (swag + t);
        const float xa = cx - pw * 0.5f, xb = cx + pw * 0.5f;
        const Vec2 a{xa, stringAt(xa) + 2 * u}, b{xb, stringAt(xb) + 2 * u};
        // The tip hangs straight down from the middle of the top edge.
        const Vec2 tip{cx, (a.y + b.y) * 0.5f + ph};
        const float rr = 6 * u;
        const Polygon flag{{{a.x + rr, a.y + rr}, {b.x - rr, b.y + rr}, {tip.x, tip.y - rr * 1.8f}}, rr};
        const Color col = kCandyColours[(swag * perSwag + i) % 5];
        DropShadow(c, flag, {5 * u, 8 * u}, 10 * u, WithAlpha(kShadow, 0.22f));
        FillOutlined(c, flag,
                     Linear{{0, a.y}, {0, tip.y}, {{{0, Lighter(col, 0.3f)}, {1, col}}}},
                     3 * u, Darker(col, 0.3f));
        const Vec2 dot{cx, (a.y + b.y) * 0.5f + ph * 0.36f};
        Fill(c, Circle{dot, 9 * u}, WithAlpha(kWhite, 0.85f));
        // Its fold over the string.
        Fill(c, Capsule{a, b, 4 * u}, Darker(col, 0.15f));
      }
    }
    // The nails the swags hang from.
    for (float x : {0.0f, W * 0.5f, W}) {
      FillOutlined(c, Circle{{x, nail}, 9 * u}, kButter, 2.5f * u, Darker(kButter, 0.35f));
      Fill(c, Circle{{x - 2.5f * u, nail - 2.5f * u}, 3 * u}, WithAlpha(kWhite, 0.8f));
    }
  }

  // The awning across the top: pink and white stripes ending in scallops, a white piping along
  // them, lamps hanging from the scallops and a mint rod at the very top.
  {
    const float sw = W / 12.0f;  // one stripe, one scallop
    const float r = sw * 0.5f;
    const float bottom = 150 * u;
    const Scallops awning{bottom, r, sw, sw * 0.5f, W};
    DropShadow(c, awning, {0, 14 * u}, 26 * u, WithAlpha(kShadow, 0.28f));
    Fill(c, Grow(awning, 4 * u), kPinkLine);
    const Color stripePink = Hex(0xFF9CC8), stripeWhite = Hex(0xFFF5FA), fold = Hex(0xE58FBE);
    Fill(c, awning, [&](float x, float y) {
      const float v = x / sw;
      const float f = v - Floor(v);
      Color col = (static_cast<int>(Floor(v)) & 1) ? stripeWhite : stripePink;
      // Each stripe bulges towards the viewer: lit on the left, a deeper fold on the right.
      col = Mix(col, kWhite, (1.0f - SmoothStep(0.0f, 0.45f, f)) * 0.2f);
      col = Mix(col, fold, SmoothStep(0.55f, 1.0f, f) * 0.35f);
      // The top is in the shade of the rod.
      col = Mix(col, Hex(0xC77BAA), SmoothStep(70 * u, 20 * u, y) * 0.25f);
      return col;
    });
    Stroke(c, Clip(Grow(awning, -12 * u), Box{-r, bottom - r - 20 * u, W + r, bottom + r}), 3.5f * u,
           WithAlpha(kWhite, 0.85f));
    // Lamps at the scallops' tips, glowing.
    for (int i = -1; i <= 12; ++i) {
      const Vec2 at{sw * 0.5f + i * sw, bottom + r + 12 * u};
      const Color col = kCandyColours[((i % 5) + 5) % 5];
      Fill(c, Circle{at, 34 * u},
           Radial{at, 34 * u, {{{0, WithAlpha(Lighter(col, 0.5f), 0.55f)}, {1, WithAlpha(col, 0)}}}});
      Fill(c, RoundRect{{at.x - 6 * u, at.y - 17 * u, at.x + 6 * u, at.y - 7 * u}, 2 * u}, kSteelDark);
      FillOutlined(c, Circle{at, 10 * u},
                   Radial{{at.x - 3 * u, at.y - 3 * u}, 13 * u, {{{0, kWhite}, {1, Lighter(col, 0.2f)}}}},
                   2 * u, Darker(col, 0.3f));
    }
    // The rod.
    const RoundRect rod{{-30 * u, 4 * u, W + 30 * u, 32 * u}, 14 * u};
    DropShadow(c, rod, {0, 6 * u}, 10 * u, WithAlpha(kShadow, 0.3f));
    FillOutlined(c, rod,
                 Linear{{0, 4 * u}, {0, 32 * u}, {{{0, Lighter(kMint, 0.5f)}, {0.5f, kMint}, {1, Hex(0x7FD8B8)}}}},
                 3 * u, kMintLine);
    Fill(c, Capsule{{-10 * u, 12 * u}, {W + 10 * u, 12 * u}, 2.5f * u}, WithAlpha(kWhite, 0.75f), 2 * u);
  }

  // A few twinkles near the top corners, in the lamps' light.
  Twinkle(c, {W * 0.08f, 430 * u}, 14 * u, 0.8f);
  Twinkle(c, {W * 0.9f, 410 * u}, 11 * u, 0.7f);
  Twinkle(c, {W * 0.94f, 500 * u}, 7 * u, 0.6f);
  return c.ToImage();
}

// =============================================================================================

Image MachineBody(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float sx = w / 760.0f, sy = h / 420.0f, u = std::min(sx, sy);
  auto P = [&](float x, float y) { return Vec2{x * sx, y * sy}; };
  auto B = [&](float x0, float y0, float x1, float y1) { return Box{x0 * sx, y0 * sy, x1 * sx, y1 * sy}; };

  const RoundRect cabinet{B(52, 56, 708, 366), 56 * u};
  const RoundRect rim{B(28, 22, 732, 80), 29 * u};
  const float wheelR = 38 * u;
  const Vec2 wheels[] = {P(178, 376), P(582, 376)};

  // Shadow on the floor, then the wheels behind the cabinet.
  Fill(c, Ellipse{P(380, 406), {330 * sx, 10 * sy}}, WithAlpha(kShadow, 0.28f), 12 * u);
  for (Vec2 at : wheels) {
    const Circle tyre{at, wheelR};
    FillOutlined(c, tyre,
                 Radial{{at.x - 12 * u, at.y - 14 * u}, wheelR * 1.4f,
                        {{{0, Hex(0xB3A7DA)}, {1, Hex(0x8074AE)}}}},
                 4 * u, Hex(0x5F5490));
    FillOutlined(c, Circle{at, wheelR * 0.52f},
                 Radial{{at.x - 6 * u, at.y - 7 * u}, wheelR * 0.6f, {{{0, kWhite}, {1, kSteel}}}},
                 3 * u, kSteelLine);
    Fill(c, Circle{at, wheelR * 0.2f}, kPinkDeep);
    Fill(c, Circle{{at.x - 3 * u, at.y - 3 * u}, wheelR * 0.07f}, WithAlpha(kWhite, 0.8f));
  }

  // The cabinet: candy pink, lit from the top left, a mint bumper along its foot.
  DropShadow(c, cabinet, {8 * u, 12 * u}, 22 * u, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, cabinet,
               Linear{P(120, 56), P(640, 366),
                      {{{0, Lighter(kPink, 0.3f)}, {0.5f, kPink}, {1, Hex(0xF58BBD)}}}},
               5 * u, kPinkLine);
  InnerShade(c, cabinet, {0, -12 * u}, 14 * u, WithAlpha(Hex(0xB0417A), 0.35f));
  InnerShade(c, cabinet, {7 * u, 9 * u}, 8 * u, WithAlpha(kWhite, 0.45f));
  const auto bumper = Intersect(Grow(cabinet, -1.5f * u), RoundRect{B(0, 334, 760, 420), 0});
  Fill(c, bumper, Linear{P(0, 334), P(0, 366), {{{0, Lighter(kMint, 0.35f)}, {0.6f, kMint}, {1, Hex(0x7FD8B8)}}}});
  InnerShade(c, bumper, {0, -6 * u}, 8 * u, WithAlpha(kMintLine, 0.35f));
  Fill(c, Capsule{P(70, 334), P(690, 334), 2.5f * u}, kMintLine);
  for (int i = 0; i < 11; ++i)
    Fill(c, Circle{P(125 + i * 51, 351), 5 * u}, WithAlpha(kWhite, 0.9f));

  // The front panel: a lighter inset with rivets in its corners.
  const RoundRect panel{B(118, 98, 642, 326), 38 * u};
  FillOutlined(c, panel,
               Linear{P(0, 98), P(0, 326), {{{0, Hex(0xFFE9F3)}, {1, kPinkLight}}}},
               4 * u, Hex(0xE77AAE));
  InnerShade(c, panel, {0, 12 * u}, 12 * u, WithAlpha(Hex(0xC2417F), 0.3f));
  auto rivet = [&](Vec2 at) {
    Fill(c, Circle{{at.x + 1.5f * u, at.y + 2 * u}, 8 * u}, WithAlpha(kShadow, 0.3f), 3 * u);
    FillOutlined(c, Circle{at, 7 * u},
                 Radial{{at.x - 2.5f * u, at.y - 2.5f * u}, 10 * u, {{{0, kWhite}, {1, kSteel}}}},
                 2 * u, kSteelLine);
  };
  for (Vec2 at : {P(146, 126), P(614, 126), P(146, 298), P(614, 298)}) rivet(at);
  for (float y : {116.0f, 200.0f, 284.0f}) {
    rivet(P(86, y));
    rivet(P(674, y));
  }

  // A dial on the left of the panel and three lamps on its right; the middle stays plain.
  {
    const Vec2 o = P(204, 226);
    const float r = 44 * u;
    Fill(c, Circle{{o.x + 3 * u, o.y + 5 * u}, r}, WithAlpha(kShadow, 0.25f), 8 * u);
    FillOutlined(c, Circle{o, r}, Radial{{o.x - 12 * u, o.y - 14 * u}, r * 1.3f, {{{0, kWhite}, {1, kCream}}}},
                 6 * u, kPinkDeep);
    // Its scale: mint, butter, pink from slow to fast.
    const Color marks[] = {kMint, kButter, kPink};
    for (int i = 0; i < 3; ++i) {
      const float a0 = kPi * (1.0f + i / 3.0f) + 0.08f, a1 = kPi * (1.0f + (i + 1) / 3.0f) - 0.08f;
      Fill(c, Arc{o, r * 0.7f, a0, a1, 6 * u}, Darker(marks[i], 0.08f));
    }
    const float needle = -kPi * 0.3f;
    Fill(c, Capsule{o, {o.x + std::cos(needle) * r * 0.72f, o.y + std::sin(needle) * r * 0.72f}, 4 * u},
         Hex(0x6B5AA8));
    FillOutlined(c, Circle{o, 8 * u}, kPinkDeep, 2 * u, kPinkLine);
    Fill(c, Ellipse{{o.x - r * 0.35f, o.y - r * 0.5f}, {r * 0.35f, r * 0.16f}}, WithAlpha(kWhite, 0.7f), 3 * u);
  }
  {
    const Color lamps[] = {kButter, kMint, kSky};
    for (int i = 0; i < 3; ++i) {
      const Vec2 at = P(562, 172 + i * 54);
      const Color col = lamps[i];
      Fill(c, Circle{{at.x + 2 * u, at.y + 3 * u}, 19 * u}, WithAlpha(kShadow, 0.25f), 5 * u);
      FillOutlined(c, Circle{at, 17 * u}, kSteelLight, 3 * u, kSteelLine);
      FillOutlined(c, Circle{at, 11 * u},
                   Radial{{at.x - 4 * u, at.y - 4 * u}, 15 * u, {{{0, kWhite}, {0.5f, col}, {1, Darker(col, 0.1f)}}}},
                   1.5f * u, Darker(col, 0.35f));
    }
  }

  // The rim the bowl sits on: a mint band, lit along its top.
  DropShadow(c, rim, {0, 10 * u}, 16 * u, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, rim,
               Linear{P(0, 22), P(0, 80), {{{0, Lighter(kMint, 0.45f)}, {0.5f, kMint}, {1, Hex(0x7FD8B8)}}}},
               5 * u, kMintLine);
  Fill(c, Capsule{P(60, 36), P(700, 36), 4 * u}, WithAlpha(kWhite, 0.75f), 2 * u);
  for (int i = 0; i < 9; ++i) Fill(c, Circle{P(100 + i * 70, 60), 5 * u}, WithAlpha(kWhite, 0.85f));
  return c.ToImage();
}

// =============================================================================================

namespace {

/// The bowl's shape, in units of its 820-wide design with y from the top of the back half (the
/// front half's top is at 145). Both halves draw the whole bowl the same way, the front only
/// what lies in front of the opening, so the two meet without a seam.
struct Bowl {
  float sx, sy, u;
  float top;  ///< the picture's top edge in design units: 0 for the back, 145 for the front
  Vec2 P(float x, float y) const { return {x * sx, (y - top) * sy}; }
  Ellipse RimLine() const { return {P(410, 150), {388 * sx, 100 * sy}}; }
  float Tube() const { return 14 * u; }
  /// The outside wall: the lower half of a deeper ellipse, and the foot under it.
  Ellipse Wall() const { return {P(410, 150), {402 * sx, 172 * sy}}; }
  Ellipse Foot() const { return {P(410, 318), {150 * sx, 18 * sy}}; }
  Ellipse Floor() const { return {P(410, 176), {290 * sx, 61 * sy}}; }
};

/// The rim: a round steel tube along the rim line, lit from the top left.
void PaintRim(Canvas& c, const Bowl& b, float opacity = 1.0f) {
  const Ellipse line = b.RimLine();
  const float tube = b.Tube();
  struct Ring {
    Ellipse e;
    float half;
    float Distance(float x, float y) const { return std::fabs(e.Distance(x, y)) - half; }
    Box Bounds() const { return e.Bounds().Grow(half); }
  };
  const Ring ring{line, tube};
  Fill(c, Grow(ring, 3 * b.u), WithAlpha(kSteelLine, opacity));
  const float irx = 1.0f / (line.radii.x * line.radii.x), iry = 1.0f / (line.radii.y * line.radii.y);
  Fill(c, ring, [&](float x, float y) {
    const float s = std::clamp(line.Distance(x, y) / tube, -1.0f, 1.0f);
    float gx = (x - line.c.x) * irx, gy = (y - line.c.y) * iry;
    const float gl = std::max(Len(gx, gy), 1e-6f);
    gx /= gl;
    gy /= gl;
    const float nx = gx * s, ny = gy * s, nz = std::sqrt(std::max(0.0f, 1.0f - s * s));
    const float light = Clamp01(nx * -0.3f + ny * -0.75f + nz * 0.6f);
    Color col = Mix(kSteelDark, kSteelLight, light);
    col = Mix(col, kWhite, SmoothStep(0.8f, 0.95f, light) * 0.8f);
    return col;
  }, 1.0f, opacity);
}

/// The outside wall and its foot, as the front shows it.
void PaintWall(Canvas& c, const Bowl& b) {
  const Ellipse wall = b.Wall(), rim = b.RimLine(), foot = b.Foot();
  const float u = b.u;
  // The wall's part below the rim line, less the opening (that shows what is in the bowl).
  // Its top is cut a little below the rim line, so the cut and its outline stay under the rim's
  // near half.
  const auto lower = Subtract(Intersect(wall, Below{rim.c.y + b.Tube() * 0.6f, wall.Bounds().Grow(4 * u)}), rim);
  FillOutlined(c, foot, Linear{{foot.c.x - foot.radii.x, 0}, {foot.c.x + foot.radii.x, 0},
                               {{{0, kSteel}, {1, kSteelDark}}}},
               3 * u, kSteelLine);
  FillOutlined(c, lower, [&](float x, float y) {
    const float t = (x - wall.c.x) / wall.radii.x;  // -1 left .. 1 right
    const float v = (y - rim.c.y) / wall.radii.y;   // 0 at the rim line .. 1 at the bottom
    Color col = Mix(kSteelLight, kSteel, SmoothStep(-0.9f, 0.2f, t));
    col = Mix(col, kSteelDark, SmoothStep(0.1f, 1.0f, t) * 0.8f);
    // A pink glow at the bottom from the cabinet below.
    col = Mix(col, Hex(0xF2A3CB), SmoothStep(0.55f, 1.0f, v) * 0.35f);
    return col;
  }, 4 * u, kSteelLine);
  // Long shine on the lit side, following the wall's curve.
  const Ellipse shine{{wall.c.x, wall.c.y - 6 * b.sy}, {wall.radii.x * 0.86f, wall.radii.y * 0.8f}};
  struct Band {
    Ellipse e;
    float half;
    float Distance(float x, float y) const { return std::fabs(e.Distance(x, y)) - half; }
    Box Bounds() const { return e.Bounds().Grow(half); }
  };
  const Box leftLow{wall.c.x - wall.radii.x, rim.c.y + rim.radii.y * 0.9f, wall.c.x - wall.radii.x * 0.15f,
                    wall.c.y + wall.radii.y};
  Fill(c, Clip(Intersect(Band{shine, 4 * u}, lower), leftLow),
       Linear{{leftLow.x0, 0}, {leftLow.x1, 0},
              {{{0, WithAlpha(kWhite, 0)}, {0.35f, WithAlpha(kWhite, 0.85f)}, {1, WithAlpha(kWhite, 0)}}}},
       3 * u);
  Fill(c, Clip(Intersect(Band{shine, 3 * u}, lower), Box{wall.c.x + wall.radii.x * 0.35f, leftLow.y0,
                                                       wall.c.x + wall.radii.x * 0.7f, leftLow.y1}),
       WithAlpha(kWhite, 0.35f), 3 * u);
}

Bowl BowlFor(int w, int h, float designHeight, float top) {
  const float sx = w / 820.0f, sy = h / designHeight;
  return {sx, sy, std::min(sx, sy), top};
}

}  // namespace

Image BowlBack(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const Bowl b = BowlFor(w, h, 300.0f, 0.0f);
  const float u = b.u;
  const Ellipse rim = b.RimLine(), floor = b.Floor();
  PaintWall(c, b);
  // The opening: the far wall's inside, darker under the rim, and the floor beyond it.
  const auto opening = Grow(rim, -b.Tube() * 0.5f);
  const float top = rim.c.y - rim.radii.y;
  Fill(c, opening, [&](float x, float y) {
    const float v = Clamp01((y - top) / (floor.c.y - top));
    Color col = Mix(Hex(0x7F76AC), Hex(0xABA2D2), SmoothStep(0.0f, 1.0f, v));
    // Brushed steel: faint upright streaks that bend with the wall.
    const float across = (x - rim.c.x) / rim.radii.x;
    const float streak = ValueNoise(across * 9.0f + 20.0f, 0.5f, 5);
    col = Mix(col, kWhite, SmoothStep(0.4f, 0.9f, streak) * 0.1f * (1 - v * 0.5f));
    // The wall turns away at the sides.
    col = Mix(col, Hex(0x6E6599), SmoothStep(0.6f, 1.0f, std::fabs(across)) * 0.35f);
    return col;
  });
  // The floor: a dish a little lighter in its middle, with a groove round it.
  Fill(c, Intersect(floor, opening),
       Radial{{floor.c.x - 30 * b.sx, floor.c.y - 10 * b.sy}, floor.radii.x,
              {{{0, Hex(0xC4BDE3)}, {0.6f, Hex(0xA79ECF)}, {1, Hex(0x9189BE)}}}},
       3 * u);
  Stroke(c, Intersect(floor, opening), 3 * u, WithAlpha(Hex(0x6E6599), 0.6f));
  // The rim's shadow falling on the far wall, and light on the wall's left.
  InnerShade(c, opening, {0, 22 * b.sy}, 20 * u, WithAlpha(Hex(0x584F88), 0.45f));
  Fill(c, Ellipse{{rim.c.x - rim.radii.x * 0.55f, top + 42 * b.sy}, {60 * b.sx, 16 * b.sy}},
       WithAlpha(kWhite, 0.16f), 24 * u);
  PaintRim(c, b);
  return c.ToImage();
}

Image BowlFront(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const Bowl b = BowlFor(w, h, 200.0f, 145.0f);
  const Ellipse rim = b.RimLine();
  PaintWall(c, b);
  // Only the rim's near half: the far half is behind whatever is in the bowl.
  Canvas near(w, h);
  PaintRim(near, b);
  const int y0 = std::clamp(static_cast<int>(rim.c.y), 0, h);
  for (int y = y0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float* p = near.Pixel(x, y);
      if (p[3] <= 0.0f) continue;
      float* o = c.Pixel(x, y);
      const float k = 1.0f - p[3];
      for (int i = 0; i < 4; ++i) o[i] = p[i] + o[i] * k;
    }
  // A glint on the near rim.
  const float u = b.u;
  Twinkle(c, b.P(250, 247), 11 * u, 0.9f);
  return c.ToImage();
}

// =============================================================================================

namespace {

/// A lobe of a cotton wisp: an oval that puffs are packed into.
struct Lobe {
  float x, y, rx, ry, puff;  // in fractions of the picture
};

struct WispRecipe {
  std::vector<Lobe> lobes;
  uint32_t seed;
};

WispRecipe Recipe(int index) {
  switch (index) {
    case 0:  // a big round cloud
      return {{{0.5f, 0.52f, 0.31f, 0.28f, 0.085f}}, 11};
    case 1:  // wide and flat, a little hump on top
      return {{{0.5f, 0.58f, 0.39f, 0.15f, 0.075f}, {0.42f, 0.45f, 0.17f, 0.1f, 0.07f}}, 23};
    case 2:  // tall, leaning right, a wisp trailing off its top
      return {{{0.43f, 0.65f, 0.21f, 0.19f, 0.08f},
               {0.56f, 0.38f, 0.17f, 0.17f, 0.075f},
               {0.68f, 0.2f, 0.08f, 0.07f, 0.05f}},
              37};
    case 3:  // two lobes side by side
      return {{{0.3f, 0.58f, 0.19f, 0.17f, 0.075f}, {0.65f, 0.47f, 0.22f, 0.21f, 0.08f}}, 41};
    case 4:  // a comma: a round head and a tail curling down and back
      return {{{0.42f, 0.4f, 0.25f, 0.22f, 0.08f},
               {0.64f, 0.62f, 0.11f, 0.1f, 0.065f},
               {0.57f, 0.76f, 0.08f, 0.07f, 0.055f},
               {0.44f, 0.82f, 0.06f, 0.05f, 0.045f}},
              53};
    case 5:  // small and tight, with little tufts flying off
      return {{{0.5f, 0.53f, 0.2f, 0.19f, 0.075f},
               {0.23f, 0.3f, 0.06f, 0.05f, 0.04f},
               {0.8f, 0.74f, 0.06f, 0.05f, 0.04f},
               {0.79f, 0.27f, 0.045f, 0.04f, 0.032f}},
              67};
    default: {  // a crescent
      WispRecipe r{{}, 79};
      for (int i = 0; i < 5; ++i) {
        const float a = kPi * (1.05f - 0.7f * i / 4.0f);
        const float k = 1.0f - std::fabs(i - 2.0f) * 0.1f;  // fuller in the middle
        r.lobes.push_back({0.5f + std::cos(a) * 0.29f, 0.7f - std::sin(a) * 0.36f, 0.14f * k, 0.13f * k, 0.07f * k});
      }
      return r;
    }
  }
}

struct Puff {
  Circle c;
  float order;
};

/// The puffs of a wisp in pixels, back (outer, lower) to front.
std::vector<Puff> WispPuffs(const WispRecipe& recipe, float S) {
  std::vector<Puff> puffs;
  Random rnd(recipe.seed);
  for (const Lobe& l : recipe.lobes) {
    const Vec2 o{l.x * S, l.y * S};
    const float rx = l.rx * S, ry = l.ry * S, pr = l.puff * S;
    // A ring of puffs just inside the lobe's edge...
    const float around = kPi * (rx + ry);
    const int n = std::max(5, static_cast<int>(around / (pr * 1.1f)));
    const float phase = rnd.Range(0, 2 * kPi);
    for (int i = 0; i < n; ++i) {
      const float a = phase + i * 2 * kPi / n + rnd.Range(-0.12f, 0.12f);
      const float r = pr * rnd.Range(0.75f, 1.15f);
      const Vec2 p{o.x + std::cos(a) * std::max(rx - r * 0.8f, 0.0f),
                   o.y + std::sin(a) * std::max(ry - r * 0.8f, 0.0f)};
      puffs.push_back({{p, r}, (p.y - o.y) / std::max(ry, 1.0f) * 0.1f});
    }
    // ...and the middle filled, the nearer (more central) puffs in front and a little bigger.
    const int inner = std::max(3, static_cast<int>(rx * ry / (pr * pr * 0.9f)));
    for (int i = 0; i < inner; ++i) {
      const float a = rnd.Range(0, 2 * kPi), k = std::sqrt(rnd.Next()) * 0.62f;
      const Vec2 p{o.x + std::cos(a) * rx * k, o.y + std::sin(a) * ry * k};
      puffs.push_back({{p, pr * rnd.Range(0.9f, 1.25f) * (1.1f - k * 0.3f)},
                       1.0f - k + (p.y - o.y) / std::max(ry, 1.0f) * 0.15f});
    }
  }
  std::stable_sort(puffs.begin(), puffs.end(), [](const Puff& a, const Puff& b) { return a.order < b.order; });
  return puffs;
}

/// The rainbow of the magic cotton along a diagonal, t 0..1 (and beyond, it wraps).
Color Rainbow(float t) {
  static const std::array<Color, 6> kBands = {Hex(0xFFA0CC), Hex(0xFFC48F), Hex(0xFFEA80),
                                              Hex(0x9FEBC6), Hex(0x9CCFFF), Hex(0xC8B0FA)};
  t = (t - Floor(t)) * 6.0f;
  const int i = static_cast<int>(t) % 6;
  return Mix(kBands[i], kBands[(i + 1) % 6], SmoothStep(0.0f, 1.0f, t - Floor(t)));
}

/// Value noise that repeats every `period` lattice steps along x: noise round a circle without
/// a seam where the angle wraps.
ART_HOT float WrapNoise(float x, float y, int period, uint32_t seed) {
  const float fx = Floor(x), fy = Floor(y);
  int ix = static_cast<int>(fx) % period;
  if (ix < 0) ix += period;
  const int ix1 = (ix + 1) % period, iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = detail::Lattice(ix, iy, seed), b = detail::Lattice(ix1, iy, seed);
  const float c = detail::Lattice(ix, iy + 1, seed), d = detail::Lattice(ix1, iy + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

/// A thread curling round `o` from angle `from` through `span` radians (clockwise on screen),
/// its radius going from r0 to r1; `t` of a point is how far along it lies (0..1).
struct Thread {
  Vec2 o;
  float r0, r1, from, span, half;
  float Along(float x, float y) const {
    float a = FastAtan2(y - o.y, x - o.x) - from;
    a -= Floor(a / (2 * kPi)) * 2 * kPi;  // 0..2 pi past the start
    return a / span;
  }
  float Distance(float x, float y) const {
    const float t = Along(x, y);
    if (t > 1.0f) return 4 * half + 2;  // outside its sweep
    return std::fabs(Len(x - o.x, y - o.y) - (r0 + (r1 - r0) * t)) - half;
  }
  Box Bounds() const {
    const float r = std::max(r0, r1) + half;
    return {o.x - r, o.y - r, o.x + r, o.y + r};
  }
};

/// A thread, fading in and out along its length.
void PaintThread(Canvas& c, const Thread& t, Color col) {
  Fill(c, t, [&](float x, float y) {
    const float k = std::sin(kPi * Clamp01(t.Along(x, y)));
    return WithAlpha(col, col.a * k);
  });
}

/// Spun threads round a centre: thin spiral lines, broken into fibres, as alpha 0..1 at a point
/// `rho` pixels from the centre at angle `ang`. `pitch` is how far the spiral moves out per turn.
ART_HOT float SpiralThreads(float rho, float ang, float pitch, int arms, uint32_t seed) {
  const float turn = (ang + kPi) / (2 * kPi);  // 0..1 round the centre
  const float wobble = (WrapNoise(turn * 8, rho / pitch * 2.0f, 8, seed) - 0.5f) * 0.5f;
  const float v = turn * arms + rho / pitch + wobble;
  const float fw = arms / (2 * kPi * std::max(rho, 1.0f)) + 1.0f / pitch;  // change of v per pixel
  const float d = FromWhole(v) / fw;  // pixels from the nearest thread
  const float line = Clamp01(1.2f - d);
  const float broken = SmoothStep(0.3f, 0.6f, WrapNoise(turn * 24, rho / pitch * 3.0f, 24, seed + 1));
  return line * broken;
}

/// Paints puffs of cotton: a soft halo of loose fibres, a fine outline, the puffs softly lit
/// (each a little ball, the whole wisp a big one), spun fibres and threads swirling over them
/// and a light rim. `tint(x, y)` gives the cotton's colour where it is lit.
template <class Tint>
void PaintCotton(Canvas& c, const std::vector<Puff>& puffs, const Field& field, float u, Box body,
                 uint32_t seed, const Tint& tint, bool rainbow, Color line) {
  const Vec2 mid{(body.x0 + body.x1) * 0.5f, (body.y0 + body.y1) * 0.5f};
  const float hw = (body.x1 - body.x0) * 0.5f, hh = (body.y1 - body.y0) * 0.5f;
  // Loose fibres standing off the edge, then the outline.
  Fill(c, Grow(field, 6 * u), WithAlpha(kWhite, 0.3f), 12 * u);
  Fill(c, Grow(field, 2 * u), WithAlpha(line, 0.8f), 2.0f);
  for (const Puff& p : puffs) {
    const Circle pc = p.c;
    const float inv = 1.0f / pc.r;
    Fill(c, pc, [&](float x, float y) {
      const float local = SphereLight((x - pc.c.x) * inv, (y - pc.c.y) * inv);
      const float whole = SphereLight((x - mid.x) / hw * 0.85f, (y - mid.y) / hh * 0.85f);
      const float light = local * 0.4f + whole * 0.7f;
      const Color lit = tint(x, y);
      // White cotton shades grey-lavender; coloured cotton keeps its colour, only deeper.
      const Color shade = rainbow ? Mix(Scale(lit, 0.86f), kLavender, 0.2f) : Mix(lit, kCottonShade, 0.75f);
      return Mix(shade, lit, SmoothStep(0.15f, 0.8f, light));
    }, 5.0f * u);
  }
  // Spun fibres: lighter and deeper streaks running round the wisp's middle, and spiral
  // threads over them that carry on a little past the edge.
  const float pitch = std::max(hw, hh) * 0.45f;
  const int arms = 2 + static_cast<int>(seed % 3);
  Fill(c, Grow(field, 5 * u), [&](float x, float y) {
    const float dx = x - mid.x, dy = y - mid.y;
    const float rho = Len(dx, dy);
    const float ang = FastAtan2(dy, dx);
    const float turn = (ang + kPi) / (2 * kPi);
    const float n = WrapNoise(turn * 40 + rho * 0.03f / u, rho / (2.4f * u), 40, seed);
    const float inside = Coverage(field.Distance(x, y), 3 * u);
    const float hi = SmoothStep(0.62f, 0.92f, n) * (rainbow ? 0.25f : 0.4f) * inside;
    const float lo = SmoothStep(0.1f, 0.0f, n) * 0.3f * inside;
    const float thread = SpiralThreads(rho, ang, pitch, arms, seed + 5) * (0.35f + 0.4f * inside);
    const float a = std::max(hi, thread);
    return a >= lo ? WithAlpha(kWhite, a) : WithAlpha(kCottonShade, lo);
  });
  InnerShade(c, field, {-5 * u, -7 * u}, 12 * u, WithAlpha(Hex(0xB9AED6), 0.3f));
  InnerShade(c, field, {5 * u, 6 * u}, 5 * u, WithAlpha(kWhite, 0.85f));
  // A few long threads curling off the wisp, freshly spun.
  Random rnd(seed * 3 + 1);
  const float reach = std::min(hw, hh);
  for (int i = 0; i < 4; ++i) {
    const float from = rnd.Range(0, 2 * kPi);
    const float r0 = reach * rnd.Range(0.5f, 0.75f), r1 = reach * rnd.Range(0.95f, 1.08f);
    const Thread t{{mid.x + rnd.Range(-8, 8) * u, mid.y + rnd.Range(-8, 8) * u}, r0, r1, from,
                   rnd.Range(1.2f, 2.0f), 0.9f * u};
    PaintThread(c, t, WithAlpha(kWhite, 0.8f));
  }
}

}  // namespace

Image CottonPuff(int size, int index, bool magic) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size), u = S / 260.0f;
  constexpr int kPuffs = progress::kCottonPuffCount;  // one shape each; further numbers wrap round
  const WispRecipe recipe = Recipe(((index % kPuffs) + kPuffs) % kPuffs);
  const std::vector<Puff> puffs = WispPuffs(recipe, S);
  Field field(Box{0, 0, S, S}, 16 * u, std::max(1.0f, 1.5f * u));
  Box body{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Puff& p : puffs) {
    field.Add(p.c);
    body = body.Join(p.c.Bounds());
  }
  DropShadow(c, Grow(field, 2 * u), {4 * u, 8 * u}, 14 * u, WithAlpha(kShadow, 0.18f));
  if (magic) {
    const float shift = static_cast<float>(recipe.seed % 7) / 7.0f;
    PaintCotton(c, puffs, field, u, body, recipe.seed,
                [&](float x, float y) { return Rainbow((x * 0.55f + y * 0.85f) / (S * 0.8f) + shift); },
                true, Hex(0xB9A6E0));
  } else {
    PaintCotton(c, puffs, field, u, body, recipe.seed, [](float, float) { return kWhite; }, false,
                kCottonLine);
  }
  return c.ToImage();
}

Image CottonHalfTint(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 700.0f, H / 220.0f);
  // A low mound of big soft puffs along the bowl, bumpy on top.
  Field field(Box{0, 0, W, H}, 40 * u, std::max(1.0f, 2 * u));
  field.Add(Ellipse{{W * 0.5f, H * 0.64f}, {W * 0.42f, H * 0.24f}});
  Random rnd(5);
  for (int i = 0; i < 11; ++i) {
    const float t = (i + 0.5f) / 11;
    const float x = W * (0.12f + 0.76f * t);
    const float rise = std::sin(t * kPi);
    field.Add(Circle{{x + rnd.Range(-8, 8) * u, H * (0.56f - 0.18f * rise) + rnd.Range(-6, 6) * u},
                     (38 + 26 * rise) * u * rnd.Range(0.85f, 1.1f)});
  }
  const float feather = 30 * u;
  Fill(c, Grow(field, -6 * u), [&](float x, float y) {
    const float v = y / H;
    // Fibres lying along the bowl, some thicker, some thinner.
    const float n = Fbm(x / (60 * u), y / (9 * u), 3, 17);
    const float a = 0.72f + 0.28f * SmoothStep(0.3f, 0.75f, n);
    Color col = Mix(kWhite, kCottonShade, SmoothStep(0.45f, 0.95f, v) * 0.6f);
    col = Mix(col, kWhite, SmoothStep(0.55f, 0.8f, n) * 0.5f);
    return WithAlpha(col, a);
  }, feather);
  return c.ToImage();
}

// =============================================================================================

Image SugarPile(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float sx = w / 200.0f, sy = h / 140.0f, u = std::min(sx, sy);
  auto P = [&](float x, float y) { return Vec2{x * sx, y * sy}; };

  // The spinner head: a short steel drum with a pink band, seen from a little above.
  const Ellipse top{P(100, 98), {84 * sx, 18 * sy}};
  const Ellipse bottom{P(100, 116), {84 * sx, 18 * sy}};
  const auto drum = Join(Join(top, bottom), RoundRect{{top.c.x - top.radii.x, top.c.y, top.c.x + top.radii.x, bottom.c.y}, 0});
  Fill(c, Ellipse{P(104, 124), {88 * sx, 14 * sy}}, WithAlpha(kShadow, 0.3f), 10 * u);
  FillOutlined(c, drum,
               Linear{{top.c.x - top.radii.x, 0}, {top.c.x + top.radii.x, 0},
                      {{{0, kSteelLight}, {0.4f, kSteel}, {1, kSteelDark}}}},
               3 * u, kSteelLine);
  Fill(c, Intersect(drum, Subtract(Move(top, {0, 13 * sy}), Move(top, {0, 5 * sy}))),
       Linear{{top.c.x - top.radii.x, 0}, {top.c.x + top.radii.x, 0},
              {{{0, Lighter(kPink, 0.3f)}, {1, kPinkDeep}}}});
  FillOutlined(c, top, Radial{{top.c.x - 20 * sx, top.c.y - 4 * sy}, top.radii.x,
                              {{{0, kSteelLight}, {1, kSteel}}}},
               2 * u, kSteelLine);

  // The heap: a low lumpy mound on the head, then crystals piled on it from the back to the front.
  const Box all{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const auto hump = Join(Join(Ellipse{P(100, 98), {60 * sx, 46 * sy}}, Ellipse{P(72, 98), {36 * sx, 32 * sy}}),
                         Ellipse{P(130, 98), {34 * sx, 28 * sy}});
  const auto heap = Join(Intersect(hump, Above{P(0, 98).y, all}), Ellipse{P(100, 98), {72 * sx, 13 * sy}});
  DropShadow(c, heap, {3 * u, 4 * u}, 8 * u, WithAlpha(kShadow, 0.25f));
  FillOutlined(c, heap, Linear{P(60, 50), P(140, 110), {{{0, kWhite}, {1, Hex(0xE4DEF2)}}}}, 2.5f * u,
               kCottonLine);
  struct Crystal {
    Vec2 at;
    float r, a;
  };
  std::vector<Crystal> crystals;
  Random rnd(9);
  for (int tries = 0; tries < 2000 && crystals.size() < 260; ++tries) {
    const Vec2 at{rnd.Range(26, 174) * sx, rnd.Range(48, 112) * sy};
    const float r = rnd.Range(2.2f, 4.2f) * u;
    if (heap.Distance(at.x, at.y) > -r * 0.5f) continue;
    crystals.push_back({at, r, rnd.Range(0, kPi * 0.5f)});
  }
  std::sort(crystals.begin(), crystals.end(), [](const Crystal& a, const Crystal& b) { return a.at.y < b.at.y; });
  for (const Crystal& k : crystals) {
    Polygon grain;
    grain.rounding = k.r * 0.2f;
    for (int i = 0; i < 4; ++i) {
      const float a = k.a + i * kPi * 0.5f;
      grain.points.push_back({k.at.x + std::cos(a) * k.r * 0.8f, k.at.y + std::sin(a) * k.r * 0.8f});
    }
    // Lit facets at the top left, a cool shade at the bottom right.
    const float light = 1.0f - Clamp01((k.at.y - P(0, 50).y) / (P(0, 110).y - P(0, 50).y)) * 0.5f;
    FillOutlined(c, grain, Linear{{k.at.x - k.r, k.at.y - k.r}, {k.at.x + k.r, k.at.y + k.r},
                                  {{{0, kWhite}, {0.5f, Mix(Hex(0xE9E4F4), kWhite, light)}, {1, Hex(0xD3CCE6)}}}},
                 0.8f * u, Hex(0xD0C8E4));
  }
  // Glints on the crystals.
  for (int i = 0; i < 14; ++i) {
    const Vec2 at{rnd.Range(40, 160) * sx, rnd.Range(55, 105) * sy};
    if (heap.Distance(at.x, at.y) > -3 * u) continue;
    Fill(c, Circle{at, 1.6f * u}, kWhite);
  }
  Twinkle(c, P(80, 62), 8 * u, 0.95f);
  Twinkle(c, P(126, 80), 6 * u, 0.85f);
  return c.ToImage();
}

// =============================================================================================

Image StartButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.47f};
  const float bezel = S * 0.44f, R = S * 0.34f, lift = S * 0.035f;
  const Color green = Hex(0x5CD68C), light = Hex(0xB2F2C9), deep = Hex(0x2FAA66), line = Hex(0x23874F);

  // The steel bezel the button sits in.
  const Circle ring{O, bezel};
  DropShadow(c, ring, {S * 0.02f, S * 0.04f}, S * 0.06f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, ring,
               Linear{{O.x - bezel, O.y - bezel}, {O.x + bezel, O.y + bezel},
                      {{{0, kSteelLight}, {0.5f, kSteel}, {1, kSteelDark}}}},
               S * 0.018f, kSteelLine);
  Fill(c, Circle{O, R + S * 0.035f}, Hex(0x6E6599));
  // The button: its green side below the face, so it stands up out of the bezel.
  const Circle face{{O.x, O.y - lift}, R};
  Fill(c, Grow(Move(face, {0, lift}), S * 0.004f), line);
  Fill(c, Move(face, {0, lift}), Linear{{0, O.y}, {0, O.y + R}, {{{0, deep}, {1, Darker(deep, 0.15f)}}}});
  FillOutlined(c, face,
               Radial{{face.c.x - R * 0.35f, face.c.y - R * 0.45f}, R * 1.6f,
                      {{{0, light}, {0.5f, green}, {1, deep}}}},
               S * 0.012f, line);
  InnerShade(c, face, {0, -R * 0.12f}, R * 0.16f, WithAlpha(Darker(deep, 0.2f), 0.45f));
  // Gloss on the upper half.
  Fill(c, Intersect(Ellipse{{face.c.x, face.c.y - R * 0.48f}, {R * 0.7f, R * 0.38f}}, Grow(face, -R * 0.07f)),
       Linear{{0, face.c.y - R * 0.9f}, {0, face.c.y - R * 0.1f},
              {{{0, WithAlpha(kWhite, 0.7f)}, {1, WithAlpha(kWhite, 0.05f)}}}},
       1.5f);

  // The power symbol: a ring open at the top with a bar through the gap.
  const Vec2 p{face.c.x, face.c.y + R * 0.06f};
  const float pr = R * 0.46f, pw = R * 0.1f;
  const auto power = Join(Arc{p, pr, -kPi * 0.5f + 0.72f, kPi * 1.5f - 0.72f, pw},
                          Capsule{{p.x, p.y - pr * 1.12f}, {p.x, p.y - pr * 0.28f}, pw});
  Fill(c, Move(power, {0, R * 0.06f}), WithAlpha(Darker(deep, 0.3f), 0.5f), R * 0.08f);
  Fill(c, power, kWhite);
  Fill(c, Circle{{face.c.x - R * 0.52f, face.c.y - R * 0.5f}, R * 0.07f}, WithAlpha(kWhite, 0.85f), 1.5f);
  return c.ToImage();
}

// =============================================================================================

Image PointingHand(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size), u = S / 250.0f;  // the hand is drawn 250 units long
  const Color skin = Hex(0xFFDCC0), skinLight = Hex(0xFFEEDF), skinShade = Hex(0xF6BC9A);
  const Color skinLine = Hex(0xC9805E), blush = Hex(0xFFB3A7);

  // The hand's own frame: +x from the wrist towards the fingertip, +y to the hand's right.
  const Vec2 tip{0.22f * S, 0.10f * S};
  Vec2 axis{-0.56f, -0.83f};
  const float al = Len(axis.x, axis.y);
  axis = {axis.x / al, axis.y / al};
  // Local coordinates measured back from the tip: x = -along, y = across.
  auto at = [&](const auto& shape) { return Turn(shape, tip, axis); };
  const float fr = 17 * u;  // the index finger's half thickness
  const float line = 4.5f * u;
  const auto finger = at(Capsule{{-fr - line, 0}, {-92 * u, 0}, fr});  // its outline ends at the tip
  const auto fist = at(RoundRect{{-176 * u, -24 * u, -80 * u, 62 * u}, 34 * u});
  // The thumb lies across the front of the curled fingers.
  const auto thumb = at(Capsule{{-160 * u, -18 * u}, {-120 * u, 22 * u}, 16 * u});
  const auto hand = Join(finger, fist);
  const auto cuff = at(RoundRect{{-214 * u, -32 * u, -160 * u, 70 * u}, 18 * u});

  DropShadow(c, Join(Join(hand, thumb), cuff), {6 * u, 9 * u}, 14 * u, WithAlpha(kShadow, 0.3f));
  // The cuff, behind the hand: a white sleeve end with a lavender band and a button.
  const Color cuffLine = Hex(0xA99FCB);
  FillOutlined(c, cuff, Linear{{tip.x, tip.y}, {tip.x - axis.x * 214 * u, tip.y - axis.y * 214 * u},
                               {{{0.7f, kWhite}, {1, Hex(0xE4DEF2)}}}},
               4 * u, cuffLine);
  Fill(c, Intersect(cuff, at(RoundRect{{-202 * u, -60 * u, -192 * u, 100 * u}, 0})), WithAlpha(kLavender, 0.8f));
  FillOutlined(c, at(Circle{{-184 * u, 52 * u}, 6 * u}), kPinkLight, 2 * u, kPinkLine);
  // The hand, lit from the top left.
  const Vec2 light{tip.x - 10 * u, tip.y + 30 * u};
  const Radial skinPaint{light, 200 * u, {{{0, skinLight}, {0.45f, skin}, {1, skinShade}}}};
  FillOutlined(c, hand, skinPaint, line, skinLine);
  InnerShade(c, hand, {-4 * u, -6 * u}, 10 * u, WithAlpha(Hex(0xE39A7A), 0.35f));
  // The curled fingers: knuckles down the fist's side, creases between them.
  for (int i = 0; i < 3; ++i) {
    const float x = -104 * u - i * 24 * u;
    Stroke(c, Intersect(at(Capsule{{x, 30 * u}, {x, 80 * u}, 0.01f}), Grow(fist, -2 * u)), 3.2f * u,
           WithAlpha(skinLine, 0.8f));
  }
  // The thumb over them, with its own outline and nail.
  FillOutlined(c, thumb, skinPaint, line * 0.8f, skinLine);
  InnerShade(c, thumb, {-3 * u, -4 * u}, 6 * u, WithAlpha(Hex(0xE39A7A), 0.3f));
  Fill(c, at(Ellipse{{-126 * u, 14 * u}, {7 * u, 6 * u}}), WithAlpha(kWhite, 0.5f));
  // The fingernail and a shine along the finger.
  Fill(c, at(Ellipse{{-fr * 1.25f - line, -5 * u}, {9 * u, 7 * u}}), WithAlpha(kWhite, 0.55f));
  Stroke(c, at(Ellipse{{-fr * 1.25f - line, -5 * u}, {9 * u, 7 * u}}), 2 * u, WithAlpha(skinLine, 0.45f));
  Fill(c, at(Capsule{{-42 * u, -8 * u}, {-78 * u, -8 * u}, 3 * u}), WithAlpha(kWhite, 0.55f), 2 * u);
  // A rosy knuckle at the finger's root.
  Fill(c, at(Circle{{-96 * u, 6 * u}, 11 * u}), WithAlpha(blush, 0.45f), 10 * u);
  return c.ToImage();
}

// =============================================================================================

Image CottonStrand(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.5f};
  const float R = S * 0.47f, invR = 1.0f / R;
  struct Family {
    float arms, turns, width, strength;
    uint32_t seed;
  };
  // Strands of three tightnesses, so the wisp looks tangled rather than printed.
  const Family families[] = {{3, 1.6f, 0.9f, 0.75f, 3}, {5, 2.4f, 0.7f, 0.55f, 8}, {2, 0.9f, 1.3f, 0.5f, 13}};
  Fill(c, Circle{O, R}, [&](float x, float y) {
    const float dx = x - O.x, dy = y - O.y;
    const float rho = Len(dx, dy) * invR;  // 0 centre .. 1 edge
    const float turn = (FastAtan2(dy, dx) + kPi) / (2 * kPi);  // 0..1 round the middle
    const float px = std::max(rho * R, 1.0f);
    float strands = 0;
    for (const Family& f : families) {
      const float v = turn * f.arms + rho * f.turns * 2.0f + (WrapNoise(turn * 4, rho * 3.0f, 4, f.seed) - 0.5f) * 0.35f;
      const float fw = f.arms / (2 * kPi * px) + f.turns * 2.0f * invR;  // change of v per pixel
      const float d = FromWhole(v * 4.0f) / (4.0f * fw);  // pixels from the nearest strand
      const float line = Clamp01(f.width - d + 0.5f);
      // Strands break into fibres along their length.
      const float broken = SmoothStep(0.35f, 0.6f, WrapNoise(turn * 24, rho * 9.0f, 24, f.seed + 1));
      strands = std::max(strands, line * broken * f.strength);
    }
    const float envelope = SmoothStep(0.04f, 0.2f, rho) * (1.0f - SmoothStep(0.6f, 1.0f, rho));
    const float centre = 0.6f * (1.0f - SmoothStep(0.0f, 0.42f, rho));
    const float haze = 0.12f * (1.0f - SmoothStep(0.3f, 0.95f, rho));
    const float a = std::min(1.0f, centre + haze + strands * envelope);
    return WithAlpha(Mix(kWhite, kCottonShade, centre * 0.3f), a);
  });
  return c.ToImage();
}

// =============================================================================================

Image CelebrationStar(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.53f};
  const Polygon star = StarPolygon(O, S * 0.36f, S * 0.36f * 0.52f, S * 0.06f);
  DropShadow(c, star, {S * 0.02f, S * 0.035f}, S * 0.06f, WithAlpha(kShadow, 0.25f));
  FillOutlined(c, star, Linear{{O.x - S * 0.3f, O.y - S * 0.35f}, {O.x + S * 0.3f, O.y + S * 0.35f},
                               {{{0, kWhite}, {0.55f, Hex(0xF7F5FC)}, {1, Hex(0xDDD7EC)}}}},
               S * 0.045f, Hex(0xA89FC4));
  Fill(c, Ellipse{{O.x - S * 0.09f, O.y - S * 0.12f}, {S * 0.07f, S * 0.045f}}, WithAlpha(kWhite, 0.9f),
       1.5f);
  return c.ToImage();
}

}  // namespace art
