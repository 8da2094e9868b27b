// The transform tool's pictures.
#include "game/art/decoration_tool_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/pictures.hpp"

namespace art {
namespace {

using namespace palette;

/// A glossy candy disc like the game's round buttons, `fill` of the square wide.
void Disc(Canvas& c, float S, float fill, Color base) {
  const float R = S * fill * 0.5f;
  const Vec2 O{S * 0.5f, S * 0.49f};
  const Circle disc{O, R};
  DropShadow(c, disc, {0, R * 0.08f}, R * 0.16f, WithAlpha(kShadow, 0.35f));
  Fill(c, Grow(disc, R * 0.09f), kWhite);
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.35f, O.y - R * 0.45f}, R * 1.6f,
                      {{{0, Lighter(base, 0.35f)}, {0.55f, base}, {1, Darker(base, 0.12f)}}}},
               R * 0.05f, Darker(base, 0.36f));
  Fill(c, Intersect(Ellipse{{O.x, O.y - R * 0.5f}, {R * 0.66f, R * 0.34f}}, Grow(disc, -R * 0.08f)),
       Linear{{0, O.y - R * 0.88f}, {0, O.y - R * 0.14f}, {{{0, WithAlpha(kWhite, 0.6f)}, {1, WithAlpha(kWhite, 0)}}}},
       1.5f);
}

/// Draws a white glyph with a soft deeper shadow under it.
template <Shape S>
void Glyph(Canvas& c, const S& shape, float R, Color base) {
  Fill(c, Move(shape, {0, R * 0.06f}), WithAlpha(Darker(base, 0.45f), 0.5f), R * 0.07f);
  Fill(c, shape, kWhite);
}

}  // namespace

float DecorationFrameBorder(int size) { return std::max(4.0f, static_cast<float>(size) * 0.2f); }

Image DecorationFrame(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size), u = S / 230.0f;
  const Box box{8 * u, 8 * u, S - 8 * u, S - 8 * u};
  const float radius = 30 * u;
  const Color pink = Hex(0xC2509E);  // deep enough to read on a pink candy too
  // A soft shadow, a pink edge and a white line: it reads on the white candy and on colour.
  DropShadow(c, Subtract(RoundRect{box, radius}, RoundRect{box.Grow(-11 * u), radius - 11 * u}), {0, 2 * u}, 4 * u,
             WithAlpha(kShadow, 0.3f));
  Fill(c, Subtract(RoundRect{box, radius}, RoundRect{box.Grow(-11 * u), radius - 11 * u}), pink);
  Fill(c, Subtract(RoundRect{box.Grow(-3 * u), radius - 3 * u}, RoundRect{box.Grow(-8 * u), radius - 8 * u}), kWhite);
  return c.ToImage();
}

Image DecorationHandle(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Color base = Hex(0x6FB6F5);
  Disc(c, S, 0.7f, base);
  const float R = S * 0.35f;
  const Vec2 O{S * 0.5f, S * 0.49f};
  auto P = [&](float x, float y) { return Vec2{O.x + x * R, O.y + y * R}; };
  const float t = R * 0.13f;
  // A bold two-headed arrow along the frame's diagonal, out of the corner and back in: pull
  // it out to grow, round to turn. A head is a right-angled triangle with its corner at the tip.
  auto head = [&](Vec2 tip, float dir) {
    return Polygon{{P(tip.x, tip.y), P(tip.x - dir * 0.5f, tip.y), P(tip.x, tip.y - dir * 0.5f)}, t * 0.45f};
  };
  const auto arrow = Join(Join(Capsule{P(-0.34f, -0.34f), P(0.34f, 0.34f), t}, head({0.5f, 0.5f}, 1)),
                          head({-0.5f, -0.5f}, -1));
  Glyph(c, arrow, R, base);
  return c.ToImage();
}

Image DecorationDelete(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Color base = Hex(0xF47C7C);
  Disc(c, S, 0.7f, base);
  const float R = S * 0.35f;
  const Vec2 O{S * 0.5f, S * 0.49f};
  const float k = R * 0.42f, t = R * 0.13f;
  Glyph(c, Join(Capsule{{O.x - k, O.y - k}, {O.x + k, O.y + k}, t}, Capsule{{O.x - k, O.y + k}, {O.x + k, O.y - k}, t}),
        R, base);
  return c.ToImage();
}

}  // namespace art
