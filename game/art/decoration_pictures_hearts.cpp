// Group 3 of the decorations: hearts and flowers to stick on the candy, in a 160 x 160 design.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/decoration_pictures_hearts_bows_bags.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

namespace {

using namespace sweets;

const Color kLeafGreen = Hex(0x6ED47E);
// Default colour of Stem, also used directly for the crown's vine and the bluebells' short stalks,
// so changing it recolours those too.
const Color kStemGreen = Hex(0x58B865);
const Color kSunYellow = Hex(0xFFD54A);

/// One design unit of the 160 x 160 picture, and points in it.
struct Frame {
  // Pixels per design unit: a 320 pixel picture gives u = 2. It has to be above zero because
  // several painters divide by it; DecorationHeartFlower returns before painting when the size is
  // not.
  float u;
  // There is no offset, as the picture is square and the design fills it. That is why f.L(80) can
  // stand for the x of f.P(80, ...) where a painter builds a point by hand.
  Vec2 P(float x, float y) const { return {x * u, y * u}; }
  float L(float v) const { return v * u; }
};

/// A flower's yellow middle with a few darker seeds.
void Middle(Canvas& c, const Frame& f, Vec2 at, float r, Color col = kSunYellow) {
  Sweet(c, Circle{at, r}, col, f.u, 1.6f, false);
  // `at` and `r` come in as pixels. k is r put back into design units, so f.L(k * 0.11f) below
  // comes to 0.11 of r: with r = f.L(20), k is 20 and a seed's radius is 2.2 units.
  const float k = r / f.u;
  for (int i = 0; i < 5; ++i) {
    // Seeds stand 72 degrees apart at 0.45 r. With their own 0.11 r they reach 0.56 r, well inside
    // the disc; the 0.4 turns the ring so that no seed lies level with the centre.
    const float a = i * 2 * kPi / 5 + 0.4f;
    Fill(c, Circle{{at.x + std::cos(a) * r * 0.45f, at.y + std::sin(a) * r * 0.45f}, f.L(k * 0.11f)},
         WithAlpha(Deeper(col, 0.5f), 0.7f));
  }
  // Painted after the seeds because it overlaps the one at the upper left.
  Fill(c, Circle{{at.x - r * 0.35f, at.y - r * 0.38f}, r * 0.22f}, WithAlpha(kWhite, 0.8f));
}

/// A stem along a quadratic curve, `half` design units thick.
void Stem(Canvas& c, const Frame& f, Vec2 a, Vec2 ctrl, Vec2 b, float half, Color col = kStemGreen) {
  std::vector<Vec2> spine;
  std::vector<float> w;
  for (int i = 0; i <= 12; ++i) {
    // The points and half widths are filled in step, one width for each point of the curve. Ribbon
    // takes them as a pair, so a change to one loop line needs the matching change in the other.
    spine.push_back(Bezier(a, ctrl, b, i / 12.0f));
    w.push_back(f.L(half));
  }
  const Polygon p = Ribbon(spine, w, f.L(half) * 0.9f);
  // The outline has a floor of 0.8 pixels so it does not fade out in small pictures. At 80 pixels
  // u is 0.5 and 1.4 units would be 0.7 pixels, so 0.8 is used; from about 92 pixels up the scaled
  // width takes over.
  FillOutlined(c, p, col, std::max(0.8f, f.L(1.4f)), Deeper(col, 0.45f));
}

/// A green leaf with a light middle vein.
void GreenLeaf(Canvas& c, const Frame& f, Vec2 base, Vec2 tip, float width, float bend,
               Color col = kLeafGreen) {
  const Polygon leaf = Leaf(base, tip, width, bend);
  Sweet(c, leaf, col, f.u, 1.6f);
  std::vector<Vec2> spine;
  std::vector<float> w;
  const float dx = tip.x - base.x, dy = tip.y - base.y, len = Len(dx, dy);
  // The unit normal the vein is pushed along. It divides by the leaf's length, so base and tip
  // must not be the same point.
  const float nx = -dy / len, ny = dx / len;
  for (int i = 1; i <= 10; ++i) {
    // t runs from 0.16 to 0.88, which keeps the vein short of both ends. The push sideways is a
    // parabola that peaks at bend * len halfway along: a leaf 100 units long with bend 0.12 has
    // its vein 12 units off the straight line at t = 0.5.
    const float t = 0.08f + 0.8f * i / 10.0f, off = bend * len * 4 * t * (1 - t);
    spine.push_back({base.x + dx * t + nx * off, base.y + dy * t + ny * off});
    w.push_back(f.L(0.9f) * (1.0f - t * 0.6f));
  }
  Fill(c, Ribbon(spine, w, f.L(0.5f)), WithAlpha(Lighter(col, 0.6f), 0.8f));
}

// ---------------------------------------------------------------------------------------------
// Hearts

/// A heart lit from the top left, with a shine on its left lobe.
void GlossyHeart(Canvas& c, const Frame& f, Vec2 at, float r, float angle, Color col, bool twinkle = true) {
  // The heart is made 2 units small and grown back by 2, which rounds its sharp point while
  // keeping roughly the size asked for. So r must be more than 2 units.
  const auto h = Rotate(Grow(Heart{at, r - f.L(2)}, f.L(2)), at, angle);
  Sweet(c, h, col, f.u, 2.4f);
  const float ca = std::cos(angle), sa = std::sin(angle);
  // Takes an offset in shares of r, turns it by the heart's angle and gives a pixel position, so
  // the lights stay on the same lobes when the heart is tilted. Unturned, with r = 64 at (80, 86),
  // on(-0.5, -0.45) is (48, 57.2).
  auto on = [&](float dx, float dy) { return Vec2{at.x + (dx * ca - dy * sa) * r, at.y + (dx * sa + dy * ca) * r}; };
  Shine(c, on(-0.5f, -0.45f), r * 0.2f, r * 0.1f, -0.75f + angle);
  if (twinkle) Twinkle(c, on(0.48f, -0.5f), r * 0.13f, 0.85f);
}

void PlainHeart(Canvas& c, const Frame& f) { GlossyHeart(c, f, f.P(80, 86), f.L(64), 0, Hex(0xFF8FC0)); }

void ShinyHeart(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 86);
  const float r = f.L(64);
  const Color red = Hex(0xFF4F6E);
  const auto h = Grow(Heart{at, r - f.L(2)}, f.L(2));
  Sweet(c, h, red, f.u, 2.4f);
  // A window's reflection on the left lobe, a curved glint low on the right.
  const Polygon window = Ribbon({f.P(34, 50), f.P(44, 36), f.P(58, 30)}, {f.L(5), f.L(6), f.L(4.5f)}, f.L(3));
  Fill(c, window, WithAlpha(kWhite, 0.85f), 1.2f);
  Fill(c, Circle{f.P(30, 64), f.L(4.2f)}, WithAlpha(kWhite, 0.8f));
  // Angles run from the x axis towards y, which points down, so 0.05 pi to 0.32 pi (9 to about 58
  // degrees) lies at the lower right. Cutting the arc with the heart shrunk by 3 units keeps the
  // glint off the outline.
  Fill(c, Intersect(Arc{at, r * 0.72f, kPi * 0.05f, kPi * 0.32f, f.L(2.4f)}, Grow(h, -f.L(3))),
       WithAlpha(kWhite, 0.45f));
  Twinkle(c, f.P(112, 44), f.L(10), 0.95f);
  Twinkle(c, f.P(130, 92), f.L(6), 0.8f);
}

void DoubleHeart(Canvas& c, const Frame& f) {
  // The lilac heart goes first, so the pink one lies over it where they overlap.
  GlossyHeart(c, f, f.P(60, 66), f.L(44), -0.32f, Hex(0xC3A2FF), false);
  GlossyHeart(c, f, f.P(100, 98), f.L(46), 0.28f, Hex(0xFF7FAE));
}

/// A big heart printed with a pattern in a near-white of its own colour.
void PrintedHeart(Canvas& c, const Frame& f, Color col, PrintSpec print, float ink) {
  const auto h = Grow(Heart{f.P(80, 86), f.L(62)}, f.L(2));
  const Linear lit = Lit(h.Bounds(), col);
  // Design units per pixel. Sampling the print in design units keeps its repeat the same share of
  // the heart at every picture size.
  const float px = 1.0f / f.u;
  SweetPainted(c, h, [&](float x, float y) {
    // The print is copied for each pixel, and its base and ink are replaced: the base by the
    // heart's lit colour there, the ink by a lighter tone of it. The pattern thus follows the
    // shading, and the two whites that StripedHeart and DottedHeart pass have no effect.
    PrintSpec p = print;
    p.base = lit(x, y);
    p.ink = Lighter(p.base, ink);
    return PrintAt(p, x * px, y * px, px);
  }, Deeper(col, 0.45f), Deeper(col, 0.3f), f.u, 2.4f);
  Shine(c, f.P(47, 49), f.L(12.5f), f.L(6.2f), -0.75f, 0.72f);
}

void StripedHeart(Canvas& c, const Frame& f) {
  PrintedHeart(c, f, Hex(0x6FDDB8), {Print::kStripes, kWhite, kWhite, 18.4f, 0.44f, Across(kPi / 4)}, 0.85f);
}

void DottedHeart(Canvas& c, const Frame& f) {
  PrintedHeart(c, f, Hex(0x74BEFF), {Print::kDots, kWhite, kWhite, 24, 0.22f}, 0.9f);
}

void WingedHeart(Canvas& c, const Frame& f) {
  const Color feather = Hex(0xFFFFFF), line = Hex(0xA99BE0), shade = Hex(0xD9D0F5);
  for (float side : {-1.0f, 1.0f}) {
    struct F {
      float x, y, rx, ry, a;
    };
    const F feathers[] = {{33, 50, 27, 10.5f, -0.62f}, {30, 68, 26, 10, -0.3f}, {31, 85, 22, 9, 0.02f}};
    for (const F& q : feathers) {
      // The feathers are listed for the left wing. side = 1 leaves x alone and side = -1 mirrors
      // it about the middle, so 33 becomes 127; the angle below changes sign with it, so both
      // wings lift outwards.
      const Vec2 at = f.P(80 + (q.x - 80) * side, q.y);
      const auto e = Rotate(Ellipse{at, {f.L(q.rx), f.L(q.ry)}}, at, side > 0 ? -q.a : q.a);
      SweetPainted(c, e, Radial{f.P(80, 78), f.L(60), {{{0, shade}, {0.6f, feather}, {1, feather}}}}, line, shade,
                   f.u, 1.8f);
    }
  }
  // Painted last to cover the inner ends of the feathers.
  GlossyHeart(c, f, f.P(80, 92), f.L(44), 0, Hex(0xFFC247));
}

void GemHeart(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 86);
  const float r = f.L(62);
  const Color violet = Hex(0xB27BFF);
  const Heart outer{at, r};
  const Heart table{f.P(80, 80), r * 0.5f};
  const float px = 1.0f / f.u;
  // Facets round a smaller flat top, each catching the light differently.
  const float shades[] = {0.55f, 0.3f, 0.1f, -0.1f, -0.25f, -0.15f, 0.05f, 0.35f};
  SweetPainted(c, outer, [&](float x, float y) {
    // Negative inside the flat top. There the colour runs only from top to bottom, light to
    // darker, from 0.4 r above the heart's centre to 0.5 r below it.
    const float dt = table.Distance(x, y);
    if (dt < 0) {
      return Mix(Lighter(violet, 0.55f), Lighter(violet, 0.2f), Clamp01((y - at.y + r * 0.4f) / (r * 0.9f)));
    }
    const float a = FastAtan2(y - table.c.y, x - table.c.x);
    // Turns the angle from -pi..pi into 0..8, one whole number per facet. At exactly pi s is 8,
    // which the % 8 brings back to facet 0.
    const float s = (a + kPi) / (2 * kPi) * 8;
    const int i = static_cast<int>(s) % 8;
    // The shift by two turns the shades round the gem. Straight below the table the angle is pi /
    // 2, s is 6, and the facet takes shades[0], the lightest. Positive shades lighten the violet
    // and negative ones darken it.
    const float k = shades[(i + 2) % 8];
    Color col = k > 0 ? Lighter(violet, k) : Darker(violet, -k);
    // Light lines along the facet edges and round the table.
    const float edge = std::min({std::fabs(s - Floor(s)), 1.0f - (s - Floor(s))}) * (Len(x - table.c.x, y - table.c.y) * 2 * kPi / 8);
    // `edge` is the share of a facet to its nearest border times the facet's arc length at this
    // radius, so it is in pixels and the lines do not widen outwards. With s = 3.1 at 40 pixels it
    // is 0.1 * 40 * pi / 4, about 3.1 pixels, too far for a line when u is 1.
    col = Mix(col, Lighter(violet, 0.7f), 0.7f * Clamp01(1.0f - edge / (1.2f * f.u)));
    return Mix(col, Lighter(violet, 0.8f), 0.8f * Clamp01(1.0f - dt / (1.4f * f.u + px)));
  }, Deeper(violet, 0.45f), Deeper(violet, 0.3f), f.u, 2.4f);
  Twinkle(c, f.P(56, 58), f.L(11), 0.95f);
  Twinkle(c, f.P(110, 104), f.L(7), 0.85f);
}

void HeartBalloon(Canvas& c, const Frame& f) {
  const Color coral = Hex(0xFF8763);
  const Vec2 at = f.P(84, 66);
  const float r = f.L(54);
  // The string, a gentle wave down from the knot.
  std::vector<Vec2> spine;
  std::vector<float> w;
  for (int i = 0; i <= 20; ++i) {
    const float t = i / 20.0f;
    // Drifts 14 units left while swinging 5 units each way through 1.3 waves. It falls from y =
    // 116 to 156, which leaves 4 units below it in the picture.
    spine.push_back(f.P(84 - 14 * t + 5 * std::sin(t * 2.6f * kPi), 116 + 40 * t));
    w.push_back(f.L(1.1f));
  }
  Fill(c, Ribbon(spine, w, f.L(0.8f)), Hex(0xB89ACB));
  const Polygon knot{{f.P(84, 110), f.P(78, 119), f.P(90, 119)}, f.L(2)};
  // Painted after the string, whose top at y = 116 lies inside the knot's 110 to 119 and is hidden
  // by it. The heart follows and goes over the knot.
  Sweet(c, knot, coral, f.u, 1.4f, false);
  const auto h = Rotate(Grow(Heart{at, r - f.L(3)}, f.L(3)), at, 0.08f);
  Sweet(c, h, coral, f.u, 2.4f);
  Fill(c, Intersect(Arc{f.P(84, 70), r * 0.78f, kPi * 1.08f, kPi * 1.36f, f.L(3.2f)}, h), WithAlpha(kWhite, 0.75f));
  Fill(c, Circle{f.P(58, 28), f.L(3.4f)}, WithAlpha(kWhite, 0.75f));
}

// ---------------------------------------------------------------------------------------------
// Flowers

void Daisy(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 80);
  const Petals petals{at, 13, f.L(38), f.L(26), f.L(8.5f), -kPi / 2, 0, 0.35f};
  const Color line = Hex(0xB3A6DE), shade = Hex(0xDCD3F3);
  // The gradient's radius of 64 is the sum of the petals' 38 and 26. Change them together, or the
  // shading no longer spans the petals; Poppy pairs 26 and 36 with 62 in the same way.
  SweetPainted(c, petals, Radial{at, f.L(64), {{{0, shade}, {0.45f, Hex(0xF4F0FF)}, {1, kWhite}}}}, line, shade, f.u, 1.8f);
  Middle(c, f, at, f.L(20));
}

void Tulip(Canvas& c, const Frame& f) {
  const Color red = Hex(0xFF5C74);
  Stem(c, f, f.P(80, 156), f.P(82, 120), f.P(80, 84), 3.2f);
  GreenLeaf(c, f, f.P(80, 152), f.P(44, 96), f.L(24), 0.12f);
  GreenLeaf(c, f, f.P(82, 150), f.P(120, 108), f.L(18), -0.1f);
  const auto cup = Join(Ellipse{f.P(80, 66), {f.L(32), f.L(30)}},
                        Polygon{{f.P(51, 62), f.P(54, 22), f.P(68, 40), f.P(80, 18), f.P(92, 40), f.P(106, 22), f.P(109, 62)},
                                f.L(3)});
  // The stem runs up to y = 84, inside the cup, so it must be painted before the cup to seem to
  // enter it from below.
  Sweet(c, cup, red, f.u, 2.2f);
  // The front petal, a step lighter, over the cup.
  const Polygon front = Leaf(f.P(80, 96), f.P(80, 24), f.L(40));
  // Cut to the cup so the petal cannot stick out past it. The stroke below is cut to the cup less
  // one unit, which keeps the petal's line from doubling the cup's own outline.
  Fill(c, Intersect(front, cup), Lit(front.Bounds(), Lighter(red, 0.18f)));
  Stroke(c, Intersect(front, Grow(cup, -f.L(1))), f.L(1.4f), WithAlpha(Deeper(red, 0.4f), 0.8f));
  Shine(c, f.P(68, 50), f.L(4), f.L(10), 0.15f, 0.6f);
}

void Rose(Canvas& c, const Frame& f) {
  const Color rose = Hex(0xFF6F9E);
  const Vec2 at = f.P(80, 72);
  GreenLeaf(c, f, f.P(74, 104), f.P(26, 134), f.L(28), -0.15f);
  GreenLeaf(c, f, f.P(86, 104), f.P(134, 134), f.L(28), 0.15f);
  // Rings of petals, each smaller, deeper and turned half a petal from the one outside it.
  const Petals outer{at, 5, f.L(25), f.L(28), f.L(25), -kPi / 2 + 0.3f};
  Sweet(c, outer, Lighter(rose, 0.2f), f.u, 2.2f);
  // kPi / 5 is half the step of 2 * kPi / 5 between petals, so these sit over the gaps of the
  // outer ring.
  const Petals middle{at, 5, f.L(15), f.L(19), f.L(17), -kPi / 2 + 0.3f + kPi / 5};
  Sweet(c, middle, Lighter(rose, 0.06f), f.u, 1.8f, false);
  const Petals inner{at, 4, f.L(7), f.L(12), f.L(11), 0.5f};
  Sweet(c, inner, Deeper(rose, 0.08f), f.u, 1.6f, false);
  // The bud in the middle, curling in.
  const Color deep = Deeper(rose, 0.4f);
  Sweet(c, Circle{at, f.L(8)}, Deeper(rose, 0.15f), f.u, 1.4f, false);
  // The arc covers 4 radians, about 229 degrees, and is centred one unit to the right of the bud.
  // The open, off-centre line is what reads as a curl.
  Fill(c, Arc{{at.x + f.L(1), at.y}, f.L(5), -0.4f, 3.6f, f.L(1.2f)}, WithAlpha(deep, 0.9f));
  Shine(c, f.P(58, 50), f.L(8), f.L(4), -0.8f, 0.6f);
}

void Sunflower(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 80);
  const Color gold = Hex(0xFFC23A);
  // Turned by kPi / 16, half the step between sixteen petals, so the orange tips show between the
  // gold ones painted over them.
  const Petals back{at, 16, f.L(44), f.L(22), f.L(8), -kPi / 2 + kPi / 16, 0, 0.5f};
  Sweet(c, back, Hex(0xFFA62E), f.u, 1.8f);
  const Petals front{at, 16, f.L(42), f.L(22), f.L(8.5f), -kPi / 2, 0, 0.5f};
  SweetPainted(c, front, Radial{at, f.L(64), {{{0, Deeper(gold, 0.15f)}, {0.6f, gold}, {1, Lighter(gold, 0.35f)}}}},
               Deeper(gold, 0.45f), Deeper(gold, 0.3f), f.u, 1.8f, false);
  const Color brown = Hex(0x9B5E38);
  const float px = 1.0f / f.u;
  const Circle disc{at, f.L(27)};
  SweetPainted(c, disc, [&](float x, float y) {
    const Color base = Lit(disc.Bounds(), brown, 0.25f)(x, y);
    // Seeds in a criss-cross.
    const float sx = (x - y) / f.u / 6.0f, sy = (x + y) / f.u / 6.0f;
    // sx and sy run along the diagonals, and this is the offset from the middle of a cell about
    // 4.2 units wide. A seed fills 0.22 of a cell. The factor 6 / px grows with the picture, so
    // the seed's soft edge stays about 0.7 pixels wide at any size.
    const float dx = sx - Floor(sx) - 0.5f, dy = sy - Floor(sy) - 0.5f;
    return Mix(base, Lighter(brown, 0.35f), 0.8f * Clamp01(0.5f - (Len(dx, dy) - 0.22f) * 6.0f / px));
  }, Deeper(brown, 0.45f), Deeper(brown, 0.3f), f.u, 1.8f, false);
  Fill(c, Circle{f.P(70, 70), f.L(6)}, WithAlpha(kWhite, 0.4f), f.L(5));
}

/// A little five-petal flower in `col`, its middle white ringed yellow.
void FivePetal(Canvas& c, const Frame& f, Vec2 at, float r, Color col, float phase, bool shadow = true) {
  // r is in pixels and the petals' sizes are shares of it, so the flower keeps its form at every
  // size. 0.55 and 0.48 add up to just over 1, which makes r close to the flower's full reach.
  const Petals p{at, 5, r * 0.55f, r * 0.48f, r * 0.42f, phase};
  Sweet(c, p, col, f.u, 1.6f, shadow);
  Fill(c, Circle{at, r * 0.28f}, Hex(0xFFF6C8));
  Fill(c, Circle{at, r * 0.16f}, kSunYellow);
}

void ForgetMeNot(Canvas& c, const Frame& f) {
  const Color blue = Hex(0x6FA6FF);
  GreenLeaf(c, f, f.P(78, 110), f.P(36, 138), f.L(18), -0.1f);
  GreenLeaf(c, f, f.P(84, 112), f.P(132, 136), f.L(18), 0.1f);
  FivePetal(c, f, f.P(54, 60), f.L(34), blue, -0.3f);
  FivePetal(c, f, f.P(108, 66), f.L(32), Hex(0x8AB8FF), 0.4f);
  FivePetal(c, f, f.P(80, 106), f.L(36), Hex(0x5E97F5), 0.1f);
  Fill(c, Circle{f.P(86, 30), f.L(5.5f)}, Hex(0x9CC3FF));
  Fill(c, Circle{f.P(126, 104), f.L(5)}, Hex(0x9CC3FF));
}

void CherryBlossom(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 82);
  const Color blossom = Hex(0xFFBCD8);
  const Petals petals{at, 5, f.L(33), f.L(30), f.L(22), -kPi / 2, f.L(6), 0.45f};
  SweetPainted(c, petals, Radial{at, f.L(66), {{{0, Hex(0xFF8DBB)}, {0.35f, blossom}, {1, Lighter(blossom, 0.5f)}}}},
               Deeper(blossom, 0.5f), Deeper(blossom, 0.3f), f.u, 2.0f);
  for (int i = 0; i < 5; ++i) {
    // Asking the petals for the point keeps the line on its petal if their angle or distance is
    // changed. The loop's 5 has to match the petal count.
    const Vec2 tip = petals.At(i, 0.9f);
    Fill(c, Capsule{at, tip, f.L(0.9f)}, WithAlpha(Hex(0xF0629E), 0.7f));
  }
  for (int i = 0; i < 8; ++i) {
    const float a = i * 2 * kPi / 8 + 0.2f;
    const Vec2 tip{at.x + std::cos(a) * f.L(15), at.y + std::sin(a) * f.L(15)};
    Fill(c, Capsule{at, tip, f.L(0.8f)}, Hex(0xE0578F));
    Fill(c, Circle{tip, f.L(2.6f)}, kSunYellow);
  }
  // Painted last to hide the place where all the lines and stamens meet.
  Fill(c, Circle{at, f.L(5)}, Hex(0xF0629E));
}

void FlowerCrown(Canvas& c, const Frame& f) {
  // A piece of a flower crown: an arch of vine, leaves all along it, five flowers on top.
  const Vec2 o = f.P(80, 124);
  const float R = f.L(58);
  const float a0 = kPi * 1.08f, a1 = kPi * 1.92f;
  auto on = [&](float t, float lift) {
    const float a = a0 + (a1 - a0) * t;
    // t goes along the arch from its left end at 0 to its right end at 1. y points down, so angles
    // between pi and 2 pi are the upper half, and on(0.5f, 0) is the top of the arch, (80, 66) in
    // design units.
    return Vec2{o.x + std::cos(a) * (R + lift), o.y + std::sin(a) * (R + lift)};
  };
  const Arc vine{o, R, a0, a1, f.L(3.6f)};
  DropShadow(c, vine, {f.L(1.6f), f.L(2.8f)}, f.L(5), WithAlpha(kShadow, 0.28f));
  Fill(c, vine, Deeper(kStemGreen, 0.35f));
  // A thinner arc over the dark one, 2.3 units against 3.6, which leaves a dark rim of 1.3 units
  // along both sides of the vine.
  Fill(c, Arc{o, R, a0, a1, f.L(2.3f)}, kStemGreen);
  for (int i = 0; i < 8; ++i) {
    const float t = (i + 0.5f) / 8;
    // Even leaves point away from the arch's centre and odd ones towards it. The bend takes the
    // same sign, so both kinds curve the same way relative to their side.
    const float out = (i % 2 == 0) ? 1.0f : -1.0f;
    GreenLeaf(c, f, on(t, 0), on(t + 0.09f, out * 20), f.L(12), 0.1f * out);
  }
  // Little yellow buds between the flowers.
  for (float t : {0.14f, 0.38f, 0.62f, 0.86f}) Sweet(c, Circle{on(t, 7), f.L(4.5f)}, Hex(0xFFE27A), f.u, 1.2f);
  FivePetal(c, f, on(0.02f, 0), f.L(21), Hex(0xFF8FC0), 0.3f);
  FivePetal(c, f, on(0.27f, 2), f.L(20), Hex(0x9CC3FF), -0.2f);
  FivePetal(c, f, on(0.73f, 2), f.L(20), Hex(0xFFC247), 0.2f);
  FivePetal(c, f, on(0.98f, 0), f.L(21), Hex(0xC6A6FF), -0.3f);
  const Vec2 top = on(0.5f, 2);
  const Petals daisy{top, 12, f.L(14), f.L(11), f.L(4.2f), -kPi / 2, 0, 0.3f};
  SweetPainted(c, daisy, kWhite, Hex(0xB3A6DE), Hex(0xDCD3F3), f.u, 1.6f);
  Middle(c, f, top, f.L(8.5f));
}

void Clover(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 72);
  const Color green = Hex(0x63CC72);
  Stem(c, f, f.P(82, 80), f.P(92, 126), f.P(116, 150), 3.0f, Deeper(green, 0.1f));
  for (int i = 0; i < 4; ++i) {
    // Leaves stand on the diagonals. A heart's point faces down, at 90 degrees, so turning it by a
    // + kPi / 2 sends the point back to the middle: for the first leaf a is 45, the turn 135, and
    // the point ends up at 225, opposite a.
    const float a = kPi / 4 + i * kPi / 2;
    const Vec2 mid{at.x + std::cos(a) * f.L(24), at.y + std::sin(a) * f.L(24)};
    // Each leaf a heart with its point at the middle.
    const auto leaf = Rotate(Grow(Heart{mid, f.L(28)}, f.L(1.5f)), mid, a + kPi / 2);
    Sweet(c, leaf, i % 2 == 0 ? green : Lighter(green, 0.08f), f.u, 2.0f);
    Fill(c, Capsule{{at.x + std::cos(a) * f.L(6), at.y + std::sin(a) * f.L(6)},
                    {at.x + std::cos(a) * f.L(40), at.y + std::sin(a) * f.L(40)}, f.L(1.1f)},
         WithAlpha(Lighter(green, 0.6f), 0.85f));
  }
  Shine(c, f.P(46, 40), f.L(8), f.L(4), -0.8f, 0.6f);
}

void Butterfly(Canvas& c, const Frame& f) {
  const Color wing = Hex(0x5FCFE6), lower = Hex(0x8FA8FF);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 up = f.P(80 + side * 32, 56), down = f.P(80 + side * 26, 102);
    const auto w1 = Rotate(Ellipse{up, {f.L(33), f.L(26)}}, up, side * -0.55f);
    const auto w2 = Rotate(Ellipse{down, {f.L(24), f.L(19)}}, down, side * 0.45f);
    // The lower wing goes first so the upper one overlaps it. The body is painted after both sides
    // to cover the wings' inner edges.
    Sweet(c, w2, lower, f.u, 2.0f);
    SweetPainted(c, w1, Radial{f.P(80, 70), f.L(70), {{{0, Lighter(wing, 0.4f)}, {1, wing}}}}, Deeper(wing, 0.45f),
                 Deeper(wing, 0.3f), f.u, 2.0f);
    Sweet(c, Circle{f.P(80 + side * 40, 52), f.L(10)}, Hex(0xFF9CC8), f.u, 1.4f, false);
    Fill(c, Circle{f.P(80 + side * 42, 50), f.L(4)}, WithAlpha(kWhite, 0.85f));
    Fill(c, Circle{f.P(80 + side * 30, 104), f.L(6)}, Hex(0xFFE27A));
    Fill(c, Circle{f.P(80 + side * 56, 72), f.L(4)}, WithAlpha(kWhite, 0.85f));
  }
  const Color body = Hex(0x7B5BB0);
  Sweet(c, Capsule{f.P(80, 52), f.P(80, 116), f.L(6.5f)}, body, f.u, 1.8f, false);
  Sweet(c, Circle{f.P(80, 42), f.L(9)}, body, f.u, 1.8f, false);
  for (float side : {-1.0f, 1.0f}) {
    // Feelers curling up and out from the head, a pink bead on each tip.
    std::vector<Vec2> feeler;
    std::vector<float> half;
    for (int i = 0; i <= 8; ++i) {
      feeler.push_back(Bezier(f.P(80 + side * 3, 36), f.P(80 + side * 6, 18), f.P(80 + side * 22, 20), i / 8.0f));
      half.push_back(f.L(1.2f));
    }
    Fill(c, Ribbon(feeler, half, f.L(1)), body);
    // The same point as the end of the curve above; move both together or the bead comes off its
    // feeler.
    Fill(c, Circle{f.P(80 + side * 22, 20), f.L(3.4f)}, Hex(0xFF9CC8));
    Fill(c, Circle{f.P(80 + side * 3.6f, 41), f.L(1.6f)}, kWhite);
  }
}

void Pansy(Canvas& c, const Frame& f) {
  const Color violet = Hex(0x9A6BF2), yellow = Hex(0xFFD84F);
  Sweet(c, Circle{f.P(58, 56), f.L(30)}, violet, f.u, 2.0f);
  Sweet(c, Circle{f.P(102, 56), f.L(30)}, Lighter(violet, 0.08f), f.u, 2.0f);
  const Vec2 at = f.P(80, 88);
  for (const Vec2 p : {f.P(46, 94), f.P(114, 94), f.P(80, 114)}) {
    // Picks out the bottom petal by its height: its y of 114 is over 100, so it gets radius 30,
    // while the side petals at 94 get 26.
    const float r = f.L(p.y > f.L(100) ? 30 : 26);
    SweetPainted(c, Circle{p, r}, Radial{at, f.L(46), {{{0, Hex(0x5B3A9E)}, {0.45f, Deeper(yellow, 0.1f)}, {1, yellow}}}},
                 Deeper(yellow, 0.45f), Deeper(yellow, 0.3f), f.u, 2.0f);
  }
  // The face's fine rays.
  for (int i = 0; i < 7; ++i) {
    // From 0.05 pi to 0.95 pi, which is the lower half since y points down, so the rays fall on
    // the three yellow petals.
    const float a = kPi * (0.05f + 0.9f * i / 6.0f);
    Fill(c, Capsule{at, {at.x + std::cos(a) * f.L(24), at.y + std::sin(a) * f.L(24)}, f.L(1)}, WithAlpha(Hex(0x5B3A9E), 0.7f));
  }
  Fill(c, Circle{at, f.L(7)}, Hex(0xFFF3C4));
  Fill(c, Circle{at, f.L(3.5f)}, Hex(0x6FC880));
  Shine(c, f.P(48, 40), f.L(8), f.L(4), -0.8f, 0.55f);
}

void Lavender(Canvas& c, const Frame& f) {
  const Color bud = Hex(0xA67CEB);
  const Vec2 base = f.P(80, 150);
  const Vec2 tips[] = {f.P(46, 34), f.P(80, 20), f.P(114, 34)};
  // The curve's control point is the midpoint lowered by 6 units. That makes the outer stems sag
  // slightly, while the middle one stays straight because its control point is still on its line.
  for (const Vec2 tip : tips) Stem(c, f, base, {(base.x + tip.x) * 0.5f, (base.y + tip.y) * 0.5f + f.L(6)}, tip, 2.2f);
  for (int s = 0; s < 3; ++s) {
    const Vec2 tip = tips[s];
    const float dx = base.x - tip.x, dy = base.y - tip.y, len = Len(dx, dy);
    const float a = std::atan2(dy, dx);
    for (int i = 0; i < 7; ++i) {
      // Counted from the tip, as dx and dy point to the base: 0.02 for the first pair to 0.53 for
      // the seventh, so the lower part of the stem stays bare. The factor 0.6 + t widens the spike
      // from about 3.4 units off the stem to 6.2.
      const float t = 0.02f + i * 0.085f;
      for (float side : {-1.0f, 1.0f}) {
        const Vec2 at{tip.x + dx * t + std::cos(a + kPi / 2) * side * f.L(5.5f) * (0.6f + t),
                      tip.y + dy * t + std::sin(a + kPi / 2) * side * f.L(5.5f) * (0.6f + t)};
        const auto e = Rotate(Ellipse{at, {f.L(7.5f), f.L(5)}}, at, a + side * 0.5f);
        Sweet(c, e, i % 2 ? bud : Lighter(bud, 0.12f), f.u, 1.3f, i == 0);
      }
    }
    (void)len;
  }
  // A butter ribbon round the stems.
  const RoundRect band{{f.L(70), f.L(124), f.L(90), f.L(134)}, f.L(3)};
  Sweet(c, band, Hex(0xFFD97A), f.u, 1.4f);
}

void Bluebells(Canvas& c, const Frame& f) {
  const Color bell = Hex(0x7F8BFF);
  const Vec2 a = f.P(26, 156), ctrl = f.P(30, 8), b = f.P(140, 30);
  Stem(c, f, a, ctrl, b, 2.6f);
  GreenLeaf(c, f, f.P(28, 154), f.P(74, 124), f.L(18), 0.15f);
  for (float t : {0.4f, 0.65f, 0.9f}) {
    // Uses the very curve given to Stem, so the bells stay attached if its points are moved.
    const Vec2 on = Bezier(a, ctrl, b, t);
    // Bells grow along the stem, from 1.14 at t = 0.4 to about 1.32 at t = 0.9. Their sizes and
    // drops below are multiplied by s, which keeps their proportions.
    const float s = 1.0f + 0.35f * t;
    const Vec2 top{on.x, on.y + f.L(12 * s)};
    Fill(c, Capsule{on, top, f.L(1.4f)}, kStemGreen);
    const Vec2 mid{top.x, top.y + f.L(18 * s)};
    // A bell: a dome, its sides flaring to a frilled rim.
    const auto body = Join(Ellipse{{mid.x, mid.y - f.L(4 * s)}, {f.L(14 * s), f.L(15 * s)}},
                           Polygon{{{mid.x - f.L(13 * s), mid.y - f.L(2 * s)}, {mid.x + f.L(13 * s), mid.y - f.L(2 * s)},
                                    {mid.x + f.L(17 * s), mid.y + f.L(13 * s)}, {mid.x - f.L(17 * s), mid.y + f.L(13 * s)}},
                                   f.L(2)});
    const auto rim = Join(Join(Circle{{mid.x - f.L(12 * s), mid.y + f.L(14 * s)}, f.L(6 * s)},
                               Circle{{mid.x, mid.y + f.L(15 * s)}, f.L(6 * s)}),
                          Circle{{mid.x + f.L(12 * s), mid.y + f.L(14 * s)}, f.L(6 * s)});
    // Dome, sides and frill are joined before painting, so they get one outline round the whole
    // bell and no lines between the parts.
    Sweet(c, Join(body, rim), t > 0.8f ? Lighter(bell, 0.1f) : bell, f.u, 1.8f);
    Fill(c, Capsule{{mid.x - f.L(5 * s), mid.y - f.L(10 * s)}, {mid.x - f.L(8 * s), mid.y + f.L(6 * s)}, f.L(2.2f * s)},
         WithAlpha(kWhite, 0.5f));
  }
}

void Poppy(Canvas& c, const Frame& f) {
  const Vec2 at = f.P(80, 80);
  const Color red = Hex(0xFF6A45);
  const Petals petals{at, 5, f.L(26), f.L(36), f.L(30), -kPi / 2};
  const float px = 1.0f / f.u;
  SweetPainted(c, petals, [&](float x, float y) {
    const Color base = Radial{at, f.L(62), {{{0, Deeper(red, 0.2f)}, {0.5f, red}, {1, Lighter(red, 0.3f)}}}}(x, y);
    // Fine crinkles running out from the middle.
    const float a = FastAtan2(y - at.y, x - at.x) * 14.0f;
    // Zero in the middle of a crinkle and 0.5 between two. The angle times 14 spans almost exactly
    // 88 steps, so where the angle jumps from pi to -pi the two sides nearly match and the seam
    // falls between crinkles.
    const float k = std::fabs(a - Floor(a) - 0.5f);
    // The second factor grows from 0 at the middle to 1 at 20 units out, so the crinkles fade away
    // where they would crowd together.
    return Mix(base, Lighter(base, 0.2f), Clamp01((0.18f - k) * 4.0f) * Clamp01(Len(x - at.x, y - at.y) * px * 0.05f));
  }, Deeper(red, 0.45f), Deeper(red, 0.3f), f.u, 2.2f);
  const Color dark = Hex(0x4E2F63);
  for (int i = 0; i < 14; ++i) {
    const float a = i * 2 * kPi / 14;
    Fill(c, Circle{{at.x + std::cos(a) * f.L(17), at.y + std::sin(a) * f.L(17)}, f.L(2.6f)}, dark);
  }
  Sweet(c, Circle{at, f.L(12)}, Hex(0x8ACF7A), f.u, 1.6f, false);
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3;
    Fill(c, Capsule{at, {at.x + std::cos(a) * f.L(10), at.y + std::sin(a) * f.L(10)}, f.L(1)}, Deeper(Hex(0x8ACF7A), 0.4f));
  }
  Shine(c, f.P(54, 46), f.L(10), f.L(5), -0.8f, 0.5f);
}

void WaterLily(Canvas& c, const Frame& f) {
  const Color pad = Hex(0x5FC77A), pink = Hex(0xFF9FD0);
  const Ellipse padShape{f.P(80, 114), {f.L(70), f.L(32)}};
  const Polygon wedge{{f.P(80, 114), f.P(150, 128), f.P(150, 150)}, 0};
  // The notch is cut from the shape before it is painted, so the outline and shading follow its
  // edges.
  Sweet(c, Subtract(padShape, wedge), pad, f.u, 2.0f);
  for (int i = 0; i < 5; ++i) {
    // From 0.55 pi to 1.35 pi, so the veins fan over the left of the pad and stay clear of the
    // notch at the right.
    const float a = kPi * (0.55f + i * 0.2f);
    Fill(c, Capsule{f.P(80, 114), {f.L(80) + std::cos(a) * f.L(58), f.L(114) + std::sin(a) * f.L(26)}, f.L(1)},
         WithAlpha(Lighter(pad, 0.5f), 0.7f));
  }
  const Vec2 base = f.P(80, 104);
  // Back petals, then front ones, each a pointed leaf shape fanned upwards.
  for (int row = 0; row < 2; ++row) {
    const int n = row == 0 ? 6 : 5;
    for (int i = 0; i < n; ++i) {
      const float t = (i + 0.5f) / n;
      const float a = kPi * (1.02f + 0.96f * t);
      // Petals shorten away from upright: a back petal is 62 units long at t = 0.5 and about 53 at
      // the outermost slot, t = 1/12. Five front petals against six back ones put the middle front
      // petal between two behind it.
      const float len = f.L(row == 0 ? 62 : 48) * (1.0f - 0.35f * std::fabs(t - 0.5f));
      const Vec2 tip{base.x + std::cos(a) * len, base.y + std::sin(a) * len * 0.95f};
      const Color col = row == 0 ? Lighter(pink, 0.35f) : pink;
      const Polygon petal = Leaf(base, tip, f.L(row == 0 ? 20 : 22));
      SweetPainted(c, petal, Linear{base, tip, {{{0, Deeper(col, 0.12f)}, {1, Lighter(col, 0.5f)}}}}, Deeper(col, 0.45f),
                   Deeper(col, 0.3f), f.u, 1.6f, row == 0);
    }
  }
  Middle(c, f, f.P(80, 98), f.L(8));
}

void FlowerPot(Canvas& c, const Frame& f) {
  const Color clay = Hex(0xF2915E), bloom = Hex(0xFF5FA8);
  Stem(c, f, f.P(80, 104), f.P(78, 80), f.P(80, 56), 2.6f);
  GreenLeaf(c, f, f.P(80, 96), f.P(50, 74), f.L(16), 0.15f);
  GreenLeaf(c, f, f.P(80, 90), f.P(112, 72), f.L(16), -0.15f);
  const Petals petals{f.P(80, 46), 6, f.L(18), f.L(15), f.L(12), -kPi / 2};
  Sweet(c, petals, bloom, f.u, 2.0f);
  Middle(c, f, f.P(80, 46), f.L(10));
  const Polygon pot{{f.P(54, 108), f.P(106, 108), f.P(98, 150), f.P(62, 150)}, f.L(3)};
  Sweet(c, pot, clay, f.u, 2.2f);
  const RoundRect rim{{f.L(46), f.L(98), f.L(114), f.L(116)}, f.L(5)};
  // Painted over the pot's top and the foot of the stem, which starts at y = 104 inside the rim's
  // 98 to 116 and so seems to grow out of the pot.
  Sweet(c, rim, Lighter(clay, 0.1f), f.u, 2.2f, false);
  // A white heart painted on the pot.
  Fill(c, Grow(Heart{f.P(80, 131), f.L(9)}, f.L(0.8f)), WithAlpha(kWhite, 0.85f));
  Fill(c, Capsule{f.P(54, 104), f.P(86, 104), f.L(2)}, WithAlpha(kWhite, 0.5f));
}

void Ladybird(Canvas& c, const Frame& f) {
  GreenLeaf(c, f, f.P(16, 148), f.P(146, 22), f.L(74), 0.05f, Hex(0x7DD86C));
  const Color red = Hex(0xFF4F57), dark = Hex(0x4A2A55);
  // Crawling up the leaf: its own x runs from tail to head.
  const Vec2 at = f.P(78, 88);
  const float angle = -0.78f, ca = std::cos(angle), sa = std::sin(angle);
  // Offsets are design units in the beetle's own axes, x forwards and y across. At -0.78 radians
  // forwards is up and to the right: on(29, 0), the head, lands near (98.6, 67.6).
  auto on = [&](float dx, float dy) { return Vec2{at.x + (dx * ca - dy * sa) * f.u, at.y + (dx * sa + dy * ca) * f.u}; };
  for (float side : {-1.0f, 1.0f}) {
    Fill(c, Capsule{on(36, side * 6), on(48, side * 14), f.L(1.3f)}, dark);
    Fill(c, Circle{on(48, side * 14), f.L(2.8f)}, dark);
  }
  Sweet(c, Circle{on(29, 0), f.L(15)}, dark, f.u, 1.6f);
  for (float side : {-1.0f, 1.0f}) {
    Fill(c, Circle{on(35, side * 7), f.L(3.6f)}, kWhite);
    Fill(c, Circle{on(36.5f, side * 7), f.L(1.8f)}, dark);
  }
  const auto body = Rotate(Ellipse{at, {f.L(33), f.L(30)}}, at, angle);
  // Goes over the back of the head, which reaches 44 units forwards against the body's 33, so some
  // 11 units of it stay in view.
  Sweet(c, body, red, f.u, 2.2f);
  Fill(c, Intersect(Capsule{on(32, 0), on(-34, 0), f.L(1.5f)}, body), dark);
  for (const Vec2 s : {Vec2{12, -15}, Vec2{12, 15}, Vec2{-8, -19}, Vec2{-8, 19}, Vec2{-24, -8}, Vec2{-24, 8}})
    Fill(c, Circle{on(s.x, s.y), f.L(5.5f)}, dark);
  Shine(c, on(14, -8), f.L(7), f.L(3.5f), angle - 0.5f, 0.7f);
}

using Painter = void (*)(Canvas&, const Frame&);
// The position in this list is the index that picks the picture, so moving an entry changes what
// existing indices draw. The check below compares the count and cannot notice a changed order.
constexpr Painter kPainters[] = {
    PlainHeart, ShinyHeart,  DoubleHeart, StripedHeart, DottedHeart, WingedHeart, GemHeart,  HeartBalloon,
    Daisy,      Tulip,       Rose,        Sunflower,    ForgetMeNot, CherryBlossom, FlowerCrown, Clover,
    Butterfly,  Pansy,       Lavender,    Bluebells,    Poppy,       WaterLily,   FlowerPot, Ladybird,
};
constexpr int kCount = progress::DecorationGroupSize(progress::kGroupHeartsFlowers);
static_assert(std::size(kPainters) == kCount, "one painter per item of the group");

}  // namespace

engine::Image DecorationHeartFlower(int size, int index) {
  // A negative size is raised to zero for the canvas, and the next line returns that empty image
  // before the scale is worked out.
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  // Wraps any index into the list, negative ones too, since % keeps the sign of its left side:
  // with 24 painters, -1 gives 23 and 24 gives 0.
  const int i = ((index % kCount) + kCount) % kCount;
  kPainters[i](c, Frame{static_cast<float>(size) / 160.0f});
  return c.ToImage();
}

}  // namespace art
