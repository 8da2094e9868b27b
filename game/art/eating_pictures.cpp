#include "game/art/eating_pictures.hpp"

#include <cmath>

#include "game/art/paint.hpp"
#include "game/art/pictures.hpp"

namespace art {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kCoral = Hex(0xFF7F96);
const Color kRibbon = Hex(0xFF8FC0);
const Color kShadow = Hex(0x7E4A8C);  // shadows are a deep plum, never grey

/// The outline of a bite: a round bite whose rim is a row of tooth marks, each a scallop that
/// bulges outwards, meeting its neighbours in little points turned inwards. `wobble` makes it a
/// touch uneven, as a real bite is. The distance is measured along the radius: exact on the
/// edge, close enough near it.
struct BiteOutline {
  Vec2 c;
  float radius = 0;
  int teeth = 10;
  float toothDepth = 0;
  float wobble = 0;
  float turn = 0;  ///< radians: where the first tooth mark sits
  float Edge(float angle) const {
    const float u = angle * static_cast<float>(teeth) * 0.5f + turn;
    const float scallop = 1.0f - std::fabs(std::sin(u));
    return radius * (1.0f + wobble * std::sin(angle * 2.0f + 0.7f)) - toothDepth * scallop * scallop;
  }
  float Distance(float x, float y) const {
    const float dx = x - c.x, dy = y - c.y;
    return Len(dx, dy) - Edge(FastAtan2(dy, dx));
  }
  Box Bounds() const {
    const float r = radius * (1.0f + std::fabs(wobble)) + 1.0f;
    return {c.x - r, c.y - r, c.x + r, c.y + r};
  }
};

/// A little candy cloud: three puffs over one, the shape the pictograms use.
struct CandyCloud {
  Vec2 c;
  float r = 0;
  float Distance(float x, float y) const {
    const float puffs[4][3] = {{-0.45f, 0.1f, 0.55f}, {0.45f, 0.1f, 0.55f}, {0, -0.3f, 0.62f}, {0, 0.3f, 0.6f}};
    float d = 1e9f;
    for (const auto& p : puffs) d = std::min(d, Len(x - (c.x + p[0] * r), y - (c.y + p[1] * r)) - p[2] * r);
    return d;
  }
  Box Bounds() const { return {c.x - 1.05f * r, c.y - 0.95f * r, c.x + 1.05f * r, c.y + 0.95f * r}; }
};

uint8_t Grey(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Image BitePattern(int size) {
  Image img;
  if (size <= 0) return img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  const float S = static_cast<float>(size);
  // Laid out on a 128 grid whatever the size, so a bigger pattern has the same bite in its corner.
  const float k = std::min(S, 128.0f) / 128.0f;
  const BiteOutline bite{{64 * k, 64 * k}, 50 * k, 10, 7 * k, 0.05f, 0.4f};
  const float rim = 5 * k;
  // Cracks: short lines out from the rim between the tooth marks, thinned sugar.
  struct Crack {
    float angle, length;
  };
  const Crack cracks[] = {{0.3f, 7}, {1.45f, 5}, {2.4f, 8}, {3.6f, 6}, {4.5f, 7}, {5.5f, 5}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = bite.Distance(px, py);
      float blue = 1.0f;  // kept
      if (d < -rim) {
        blue = 0.0f;  // eaten
      } else if (d < 0) {
        blue = 0.55f;  // the rim: thinned
      } else {
        for (const Crack& cr : cracks) {
          const float edge = bite.Edge(cr.angle);
          const Vec2 a{bite.c.x + std::cos(cr.angle) * (edge - 1), bite.c.y + std::sin(cr.angle) * (edge - 1)};
          const Vec2 b{bite.c.x + std::cos(cr.angle) * (edge + cr.length * k),
                       bite.c.y + std::sin(cr.angle) * (edge + cr.length * k)};
          if (Capsule{a, b, 1.2f * k}.Distance(px, py) < 0) blue = 0.6f;
        }
      }
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = Grey(blue);
      p[3] = 255;
    }
  }
  return img;
}

Image Wrapping(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const Vec2 neck{W * 0.5f, H * 0.86f};
  const Ellipse puff{{W * 0.5f, H * 0.42f}, {W * 0.47f, H * 0.4f}};
  Polygon skirt;
  skirt.rounding = W * 0.02f;
  skirt.points = {{W * 0.08f, H * 0.5f}, {W * 0.92f, H * 0.5f}, {neck.x + W * 0.06f, neck.y}, {neck.x - W * 0.06f, neck.y}};
  const auto sheet = Join(puff, skirt);
  const Color film = Hex(0xEAF4FF, 0.38f);
  const Color edge = Hex(0xFFFFFF, 0.75f);
  DropShadow(c, sheet, {0, H * 0.01f}, W * 0.03f, WithAlpha(kShadow, 0.12f));
  FillOutlined(c, sheet,
               Radial{{W * 0.35f, H * 0.25f}, W * 0.9f, {{{0, Hex(0xFFFFFF, 0.5f)}, {0.5f, film}, {1, Hex(0xD8E8FF, 0.45f)}}}},
               W * 0.008f, edge, 1.5f);
  // Folds gathered towards the neck, and the gloss of the film.
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(i) / 4.0f;
    const Vec2 top{W * (0.2f + 0.6f * t), H * (0.55f + 0.05f * std::fabs(t - 0.5f))};
    Fill(c, Capsule{top, {neck.x + (t - 0.5f) * W * 0.06f, neck.y - H * 0.01f}, W * 0.004f}, Hex(0xFFFFFF, 0.45f), 2);
  }
  Fill(c, Arc({W * 0.5f, H * 0.42f}, W * 0.38f, kPi * 1.1f, kPi * 1.45f, W * 0.025f), Hex(0xFFFFFF, 0.6f), W * 0.02f);
  Fill(c, Arc({W * 0.5f, H * 0.42f}, W * 0.3f, kPi * 1.55f, kPi * 1.62f, W * 0.015f), Hex(0xFFFFFF, 0.55f), W * 0.012f);
  Fill(c, Capsule{{W * 0.8f, H * 0.3f}, {W * 0.84f, H * 0.45f}, W * 0.012f}, Hex(0xFFFFFF, 0.45f), W * 0.01f);
  // The twist under the neck and the ribbon tied round it.
  Polygon twist;
  twist.rounding = W * 0.01f;
  twist.points = {{neck.x - W * 0.05f, neck.y - H * 0.01f}, {neck.x + W * 0.05f, neck.y - H * 0.01f},
                  {neck.x + W * 0.08f, H * 0.985f}, {neck.x - W * 0.08f, H * 0.985f}};
  FillOutlined(c, twist, film, W * 0.006f, edge, 1.5f);
  const Color ribbonLine = Darker(kRibbon, 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    const Ellipse loop{{neck.x + side * W * 0.085f, neck.y - H * 0.015f}, {W * 0.075f, H * 0.035f}};
    FillOutlined(c, loop, Linear{{0, neck.y - H * 0.05f}, {0, neck.y + H * 0.02f}, {{{0, Lighter(kRibbon, 0.3f)}, {1, kRibbon}}}},
                 W * 0.006f, ribbonLine, 1.5f);
    Fill(c, Ellipse{{neck.x + side * W * 0.085f, neck.y - H * 0.015f}, {W * 0.03f, H * 0.012f}}, Darker(kRibbon, 0.15f), 1.5f);
    Fill(c, Capsule{{neck.x, neck.y}, {neck.x + side * W * 0.06f, neck.y + H * 0.07f}, W * 0.014f}, kRibbon, 1.5f);
  }
  FillOutlined(c, Circle{{neck.x, neck.y}, W * 0.03f}, Lighter(kRibbon, 0.15f), W * 0.006f, ribbonLine, 1.5f);
  return c.ToImage();
}

Image TapToEatButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.48f};
  const float R = S * 0.44f;
  const Circle disc{O, R};
  DropShadow(c, disc, {0, R * 0.07f}, R * 0.12f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.3f, O.y - R * 0.4f}, R * 1.6f,
                      {{{0, Lighter(kCoral, 0.35f)}, {0.6f, kCoral}, {1, Darker(kCoral, 0.12f)}}}},
               R * 0.07f, Darker(kCoral, 0.35f), 1.5f);
  InnerShade(c, disc, {R * 0.05f, R * 0.08f}, R * 0.12f, WithAlpha(kWhite, 0.5f));
  // The pictogram: a candy on its stick with a bite out of its top right.
  const Vec2 candy{O.x, O.y - R * 0.12f};
  Fill(c, Capsule{{candy.x, candy.y + R * 0.2f}, {candy.x, O.y + R * 0.62f}, R * 0.055f}, kWhite, 1.5f);
  const BiteOutline bite{{candy.x + R * 0.42f, candy.y - R * 0.36f}, R * 0.3f, 8, R * 0.05f, 0.0f, 0.3f};
  const auto bitten = Subtract(CandyCloud{candy, R * 0.5f}, bite);
  Fill(c, bitten, kWhite, 1.5f);
  // Crumbs flying from the bite.
  for (const Vec2 at : {Vec2{0.7f, -0.62f}, Vec2{0.82f, -0.45f}, Vec2{0.62f, -0.78f}}) {
    Fill(c, Circle{{O.x + at.x * R, O.y + at.y * R}, R * 0.045f}, kWhite, 1.5f);
  }
  return c.ToImage();
}

Image EatAgainButton(int size, Color base) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  // The button's body as every round button has it, without an icon; the pictogram goes on top
  // with the same soft shadow the icons have.
  DrawImage(c, RoundButton(size, base, -1), 0, 0);
  const float S = static_cast<float>(size);
  const float R = S * 0.42f;
  const Vec2 O{S * 0.5f, S * 0.48f};
  const Color shadow = WithAlpha(Darker(base, 0.45f), 0.45f);
  auto part = [&](const auto& shape) {
    Fill(c, Move(shape, {0, R * 0.05f}), shadow, R * 0.06f);
    Fill(c, shape, kWhite, 1.5f);
  };
  // The bitten candy on its stick in the middle.
  const Vec2 candy{O.x, O.y - R * 0.12f};
  part(Capsule{{candy.x, candy.y + R * 0.12f}, {candy.x, O.y + R * 0.44f}, R * 0.05f});
  const BiteOutline bite{{candy.x + R * 0.31f, candy.y - R * 0.25f}, R * 0.19f, 8, R * 0.03f, 0.0f, 0.3f};
  part(Subtract(CandyCloud{candy, R * 0.35f}, bite));
  // Round it, the arrow of going round again: three quarters of a ring, open at the top left,
  // its head at the top pointing left.
  const float r = R * 0.66f;
  part(Join(Arc(O, r, -kPi * 0.5f, kPi, R * 0.075f),
            Polygon{{{O.x + R * 0.1f, O.y - r - R * 0.22f}, {O.x + R * 0.1f, O.y - r + R * 0.22f}, {O.x - R * 0.22f, O.y - r}},
                    R * 0.04f}));
  return c.ToImage();
}

Image Crumb(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  Polygon lump;
  lump.rounding = S * 0.08f;
  Random rng(7);
  for (int i = 0; i < 7; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 7.0f;
    const float r = S * rng.Range(0.26f, 0.36f);
    lump.points.push_back({S * 0.5f + r * std::cos(a), S * 0.5f + r * std::sin(a)});
  }
  Fill(c, lump, kWhite, 1.2f);
  InnerShade(c, lump, {-S * 0.06f, -S * 0.08f}, S * 0.1f, WithAlpha(Hex(0xB9A6C9), 0.55f));
  return c.ToImage();
}

}  // namespace art
