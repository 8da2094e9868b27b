#include "game/art/popup_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/paint.hpp"

namespace art {

namespace {

// The popups' palette: the game's candy pastels.
const Color kPanelPink = Hex(0xFFA9D0);
const Color kPanelPinkLight = Hex(0xFFDCEC);
const Color kRibbon = Hex(0xB99BF2);
const Color kRibbonLight = Hex(0xDCCBFF);
const Color kCream = Hex(0xFFFAF3);
const Color kMint = Hex(0x6FD8AE);
const Color kButter = Hex(0xFFE48F);
const Color kSky = Hex(0x9AD4FF);
const Color kLavender = Hex(0xCDB4F5);
const Color kPinkDeep = Hex(0xF06BA8);
const Color kWhite{1, 1, 1, 1};
const Color kShadow = Hex(0x7E4A8C);  // shadows are a deep plum, never grey

/// A point at arc length `s` along the edge of a rounded rectangle, clockwise from the top-left
/// end of its top side (y down). Walks the sides and the corner arcs in turn.
Vec2 AlongRoundRect(const Box& b, float r, float s) {
  const float w = b.x1 - b.x0 - 2 * r, h = b.y1 - b.y0 - 2 * r, q = kPi * 0.5f * r;
  const float total = 2 * w + 2 * h + 4 * q;
  s = std::fmod(std::fmod(s, total) + total, total);
  auto arc = [&](Vec2 c, float from, float t) {
    const float a = from + t / std::max(r, 1e-3f);
    return Vec2{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  };
  if (s < w) return {b.x0 + r + s, b.y0};
  s -= w;
  if (s < q) return arc({b.x1 - r, b.y0 + r}, -kPi * 0.5f, s);
  s -= q;
  if (s < h) return {b.x1, b.y0 + r + s};
  s -= h;
  if (s < q) return arc({b.x1 - r, b.y1 - r}, 0, s);
  s -= q;
  if (s < w) return {b.x1 - r - s, b.y1};
  s -= w;
  if (s < q) return arc({b.x0 + r, b.y1 - r}, kPi * 0.5f, s);
  s -= q;
  if (s < h) return {b.x0, b.y1 - r - s};
  s -= h;
  return arc({b.x0 + r, b.y0 + r}, kPi, s);
}

float RoundRectLength(const Box& b, float r) {
  return 2 * (b.x1 - b.x0 - 2 * r) + 2 * (b.y1 - b.y0 - 2 * r) + 2 * kPi * r;
}

/// A row of sugar dots along the inside of a rounded rectangle, like the stitching on a sweet
/// wrapper.
void Stitch(Canvas& c, const Box& b, float r, float dotRadius, float spacing, Color col) {
  const float length = RoundRectLength(b, r);
  const int count = std::max(4, static_cast<int>(length / spacing));
  for (int i = 0; i < count; ++i) {
    const Vec2 at = AlongRoundRect(b, r, length * i / count);
    Fill(c, Circle{at, dotRadius}, col);
  }
}

/// A four-pointed twinkle with a soft glow.
void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.3f},
       Radial{at, r * 1.3f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  Fill(c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), white);
  Fill(c, Circle{at, r * 0.22f}, white);
}

/// Sprinkles scattered in a box: short rounded sticks in the candy colours, each with a soft
/// shadow, kept apart from one another.
void Sprinkles(Canvas& c, const Box& area, int count, float u, Random& rnd, Color shadow) {
  const Color colours[] = {kWhite, kButter, kSky, kMint, kLavender, kPinkDeep};
  std::vector<Vec2> placed;
  for (int tries = 0; tries < count * 30 && static_cast<int>(placed.size()) < count; ++tries) {
    const Vec2 at{rnd.Range(area.x0, area.x1), rnd.Range(area.y0, area.y1)};
    bool crowded = false;
    for (const Vec2& p : placed) crowded = crowded || Len(p.x - at.x, p.y - at.y) < 34 * u;
    if (crowded) continue;
    const float a = rnd.Range(0, kPi), len = 9 * u;
    const Capsule stick{{at.x - std::cos(a) * len, at.y - std::sin(a) * len},
                        {at.x + std::cos(a) * len, at.y + std::sin(a) * len}, 4.2f * u};
    Fill(c, Move(stick, {1.5f * u, 3 * u}), shadow, 3 * u);
    Fill(c, stick, colours[placed.size() % 6]);
    // A speck of light on each, from the top left.
    Fill(c, Circle{{at.x - 1.5f * u, at.y - 1.5f * u}, 1.4f * u}, WithAlpha(kWhite, 0.7f));
    placed.push_back(at);
  }
}

}  // namespace

// =============================================================================================

Image PopupPanel(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 920.0f, H / 900.0f);
  const float side = 18 * u, top = 18 * u, bottom = 42 * u;
  const float R = 72 * u;
  const Box box{side, top, W - side, H - bottom};
  const RoundRect panel{box, R};
  const Color base = kPanelPink, line = Darker(base, 0.38f);

  DropShadow(c, panel, {0, 18 * u}, 34 * u, WithAlpha(kShadow, 0.38f));
  // Candy thickness: a deeper slab showing below the face.
  Fill(c, Grow(Move(panel, {0, 14 * u}), 6 * u), line);
  Fill(c, Move(panel, {0, 14 * u}), Darker(base, 0.2f));
  // The face: lit from the top left, deepening towards the bottom right.
  FillOutlined(c, panel,
               Radial{{box.x0 + (box.x1 - box.x0) * 0.2f, box.y0 + (box.y1 - box.y0) * 0.08f},
                      std::max(W, H) * 1.05f,
                      {{{0, Lighter(base, 0.5f)}, {0.45f, Lighter(base, 0.12f)}, {1, Darker(base, 0.06f)}}}},
               6 * u, line);
  InnerShade(c, panel, {0, -16 * u}, 22 * u, WithAlpha(Darker(base, 0.3f), 0.45f));
  InnerShade(c, panel, {10 * u, 12 * u}, 12 * u, WithAlpha(kWhite, 0.7f));

  // The sugar stitch, with a faint deeper line beside it so it reads on the light top too.
  const Box stitch = box.Grow(-30 * u);
  Stroke(c, RoundRect{stitch.Grow(9 * u), R - 21 * u}, 2 * u, WithAlpha(Darker(base, 0.25f), 0.35f));
  Stitch(c, stitch, R - 30 * u, 5 * u, 30 * u, WithAlpha(kWhite, 0.9f));

  // Sprinkles in the four corners, where the title, the message and the button leave room.
  Random rnd(21);
  const Color sprinkleShadow = WithAlpha(Darker(base, 0.4f), 0.35f);
  const float cw = 150 * u, ch = 120 * u, inset = 58 * u;
  Sprinkles(c, {box.x0 + inset, box.y0 + inset, box.x0 + inset + cw, box.y0 + inset + ch}, 3, u, rnd, sprinkleShadow);
  Sprinkles(c, {box.x1 - inset - cw, box.y0 + inset, box.x1 - inset, box.y0 + inset + ch}, 3, u, rnd, sprinkleShadow);
  Sprinkles(c, {box.x0 + inset, box.y1 - inset - ch, box.x0 + inset + cw, box.y1 - inset}, 4, u, rnd, sprinkleShadow);
  Sprinkles(c, {box.x1 - inset - cw, box.y1 - inset - ch, box.x1 - inset, box.y1 - inset}, 4, u, rnd, sprinkleShadow);

  // Gloss on the top-left corner.
  Fill(c, Intersect(Ellipse{{box.x0 + 150 * u, box.y0 + 60 * u}, {120 * u, 34 * u}}, Grow(panel, -10 * u)),
       WithAlpha(kWhite, 0.35f), 20 * u);
  Twinkle(c, {box.x0 + 70 * u, box.y0 + 70 * u}, 20 * u, 0.9f);
  Twinkle(c, {box.x1 - 60 * u, box.y1 - 200 * u}, 13 * u, 0.75f);
  return c.ToImage();
}

// =============================================================================================

Image PopupRibbon(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 1000.0f, H / 240.0f);
  const Color base = kRibbon, line = Darker(base, 0.38f);
  const Color tail = Darker(base, 0.12f), fold = Darker(base, 0.4f);

  // The band and its tails. The band's ends fold back behind it into the tails.
  const Box band{W * 0.11f, 24 * u, W * 0.89f, H - 64 * u};
  const float tailTop = band.y0 + 48 * u, tailBottom = H - 18 * u;
  const float tailIn = band.x0 + 70 * u, notch = 44 * u;
  const float round = 6 * u;
  const Polygon left{{{tailIn, tailTop}, {8 * u + round, tailTop}, {8 * u + round + notch, (tailTop + tailBottom) * 0.5f},
                      {8 * u + round, tailBottom}, {tailIn, tailBottom}},
                     round};
  const Polygon right{{{W - tailIn, tailTop}, {W - 8 * u - round, tailTop},
                       {W - 8 * u - round - notch, (tailTop + tailBottom) * 0.5f}, {W - 8 * u - round, tailBottom},
                       {W - tailIn, tailBottom}},
                      round};
  const RoundRect face{band, 26 * u};

  DropShadow(c, Join(Join(left, right), face), {0, 10 * u}, 20 * u, WithAlpha(kShadow, 0.32f));
  const Linear tailPaint{{0, tailTop}, {0, tailBottom}, {{{0, Lighter(tail, 0.15f)}, {1, Darker(tail, 0.08f)}}}};
  FillOutlined(c, left, tailPaint, 5 * u, line);
  FillOutlined(c, right, tailPaint, 5 * u, line);
  // The folds: small dark triangles where the band turns under.
  const Polygon foldL{{{band.x0 + 4 * u, band.y1 - 10 * u}, {tailIn, band.y1 - 10 * u}, {tailIn, tailBottom - 2 * u}}, 2 * u};
  const Polygon foldR{{{band.x1 - 4 * u, band.y1 - 10 * u}, {W - tailIn, band.y1 - 10 * u}, {W - tailIn, tailBottom - 2 * u}},
                      2 * u};
  FillOutlined(c, foldL, fold, 4 * u, line);
  FillOutlined(c, foldR, fold, 4 * u, line);

  FillOutlined(c, face,
               Linear{{0, band.y0}, {0, band.y1}, {{{0, kRibbonLight}, {0.5f, Lighter(base, 0.15f)}, {1, base}}}},
               6 * u, line);
  InnerShade(c, face, {0, -10 * u}, 14 * u, WithAlpha(Darker(base, 0.3f), 0.45f));
  InnerShade(c, face, {8 * u, 9 * u}, 9 * u, WithAlpha(kWhite, 0.65f));
  // Satin sheen along the top, and a stitch along both long edges.
  Fill(c, Intersect(RoundRect{{band.x0 + 30 * u, band.y0 + 12 * u, band.x1 - 30 * u, band.y0 + 44 * u}, 16 * u},
                    Grow(face, -8 * u)),
       WithAlpha(kWhite, 0.28f), 10 * u);
  for (float x = band.x0 + 44 * u; x < band.x1 - 40 * u; x += 34 * u) {
    Fill(c, Capsule{{x, band.y0 + 17 * u}, {x + 14 * u, band.y0 + 17 * u}, 2.6f * u}, WithAlpha(kWhite, 0.75f));
    Fill(c, Capsule{{x, band.y1 - 17 * u}, {x + 14 * u, band.y1 - 17 * u}, 2.6f * u}, WithAlpha(kWhite, 0.55f));
  }
  return c.ToImage();
}

// =============================================================================================

Image InnerPanel(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 760.0f, H / 440.0f);
  const RoundRect panel{{3 * u, 3 * u, W - 3 * u, H - 3 * u}, 46 * u};
  const Color line = Darker(kPanelPink, 0.22f);
  FillOutlined(c, panel, Linear{{0, 0}, {0, H}, {{{0, Hex(0xFFF1F7)}, {0.35f, kCream}, {1, kWhite}}}}, 3 * u, line);
  // Pressed in: a shadow under its top edge, a light lip along its bottom.
  InnerShade(c, panel, {0, 16 * u}, 22 * u, WithAlpha(Darker(kPanelPink, 0.35f), 0.4f));
  InnerShade(c, panel, {0, -5 * u}, 5 * u, WithAlpha(kWhite, 0.9f));
  return c.ToImage();
}

// =============================================================================================

Image OkButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const float R = S * 0.42f;
  const Vec2 O{S * 0.5f, S * 0.47f};
  const Circle disc{O, R};
  const Color base = kMint, line = Darker(base, 0.4f);

  DropShadow(c, disc, {0, R * 0.1f}, R * 0.18f, WithAlpha(kShadow, 0.38f));
  Fill(c, Grow(Move(disc, {0, R * 0.07f}), R * 0.05f), line);
  Fill(c, Move(disc, {0, R * 0.07f}), Darker(base, 0.2f));
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.35f, O.y - R * 0.45f}, R * 1.6f,
                      {{{0, Lighter(base, 0.45f)}, {0.55f, base}, {1, Darker(base, 0.1f)}}}},
               R * 0.05f, line);
  InnerShade(c, disc, {0, -R * 0.1f}, R * 0.14f, WithAlpha(Darker(base, 0.35f), 0.45f));
  Fill(c, Intersect(Ellipse{{O.x, O.y - R * 0.5f}, {R * 0.68f, R * 0.36f}}, Grow(disc, -R * 0.06f)),
       Linear{{0, O.y - R * 0.88f}, {0, O.y - R * 0.14f},
              {{{0, WithAlpha(kWhite, 0.65f)}, {1, WithAlpha(kWhite, 0.05f)}}}},
       1.5f);

  // The tick: a short stroke down to the bottom and a long one up to the right.
  const float k = R;
  auto P = [&](float x, float y) { return Vec2{O.x + x * k, O.y + y * k}; };
  const float t = 0.11f * k;
  const auto tick = Join(Capsule{P(-0.4f, 0.02f), P(-0.12f, 0.3f), t}, Capsule{P(-0.12f, 0.3f), P(0.42f, -0.3f), t});
  Fill(c, Move(tick, {0, R * 0.06f}), WithAlpha(Darker(base, 0.5f), 0.5f), R * 0.07f);
  FillOutlined(c, tick, kWhite, R * 0.02f, WithAlpha(Darker(base, 0.45f), 0.6f));
  Fill(c, Circle{{O.x - R * 0.5f, O.y - R * 0.5f}, R * 0.07f}, WithAlpha(kWhite, 0.85f), 1.5f);
  return c.ToImage();
}

}  // namespace art
