// The toys that stand beside the candy. Each is drawn on a 240 x 240 design grid, feet on the
// ground line near the bottom edge, from the back to the front: a soft shadow on the ground,
// then chunky rounded parts, each lit from the top left with a deeper outline of its own colour.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "game/art/decoration_pictures.hpp"
#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/progress/item_counts.hpp"

namespace art {
namespace {

using namespace palette;  // the shared pastels

const Color kInk = Hex(0x4A2F55);       // eyes, noses, smiles: a deep plum, softer than black
const Color kCheek = Hex(0xFF8FB8);
const Color kCoral = Hex(0xFF7A7A);
const Color kSun = Hex(0xFFD84A);
const Color kOrange = Hex(0xFFA552);
const Color kSkyDeep = Hex(0x7FB6F0);
const Color kGrass = Hex(0x8EDB7A);
const Color kTan = Hex(0xF2CFA0);
const Color kCocoa = Hex(0xB07A52);
const Color kGold = Hex(0xFFCC4D);
const Color kRainbow[] = {Hex(0xFF8FA8), Hex(0xFFB35C), Hex(0xFFE066),
                          Hex(0x8EDB9A), Hex(0x8CC8FF), Hex(0xC3A3F5)};

/// An ellipse with its true distance, for long ovals: the usual estimate strays far inside a
/// long one, and the inner shading, which trusts it to skip pixels, would blotch along its sides.
/// Near the edge, the nearest point on it is found by a few steps along the curve's evolute.
struct Oval {
  Vec2 c;
  Vec2 radii;
  float Distance(float x, float y) const {
    const float a = radii.x, b = radii.y;
    const float px = std::fabs(x - c.x), py = std::fabs(y - c.y);
    // Well inside or outside, a bound that is never too far will do (squeezing the oval into a
    // circle of its smaller radius can only bring points closer together): fills and shades
    // only need the exact figure near the edge.
    const float lower = (Len(px / a, py / b) - 1.0f) * std::min(a, b);
    if (std::fabs(lower) > 0.3f * std::min(a, b)) return lower;
    float tx = 0.70710678f, ty = 0.70710678f;
    for (int i = 0; i < 3; ++i) {
      const float ex = (a * a - b * b) * tx * tx * tx / a, ey = (b * b - a * a) * ty * ty * ty / b;
      const float rx = a * tx - ex, ry = b * ty - ey, qx = px - ex, qy = py - ey;
      const float k = Len(rx, ry) / std::max(Len(qx, qy), 1e-6f);
      tx = Clamp01((qx * k + ex) / a);
      ty = Clamp01((qy * k + ey) / b);
      const float t = std::max(Len(tx, ty), 1e-6f);
      tx /= t;
      ty /= t;
    }
    const float d = Len(px - a * tx, py - b * ty);
    return (px * px) / (a * a) + (py * py) / (b * b) < 1.0f ? -d : d;
  }
  Box Bounds() const { return {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}; }
};

/// The drawing kit: shapes given in design units (240 across) laid on a canvas of any size.
struct Toy {
  Canvas c;
  float u;
  explicit Toy(int size) : c(size, size), u(size / 240.0f) {}

  Vec2 P(float x, float y) const { return {x * u, y * u}; }
  Circle Ci(float x, float y, float r) const { return {P(x, y), r * u}; }
  Ellipse El(float x, float y, float rx, float ry) const { return {P(x, y), {rx * u, ry * u}}; }
  RoundRect Rr(float x0, float y0, float x1, float y1, float r) const {
    return {{x0 * u, y0 * u, x1 * u, y1 * u}, r * u};
  }
  Capsule Ca(float x0, float y0, float x1, float y1, float r) const {
    return {P(x0, y0), P(x1, y1), r * u};
  }
  Arc Ar(float x, float y, float r, float from, float to, float halfWidth) const {
    return Arc(P(x, y), r * u, from, to, halfWidth * u);
  }
  Oval Ov(float x, float y, float rx, float ry) const { return {P(x, y), {rx * u, ry * u}}; }
  /// Corners given in design units; `rounding` rounds them by growing the shape that much.
  Polygon Po(std::initializer_list<Vec2> points, float rounding) const {
    Polygon p;
    for (Vec2 q : points) p.points.push_back(P(q.x, q.y));
    p.rounding = rounding * u;
    return p;
  }

  /// A chunky toy part: lit towards the top left, shaded at the bottom right, outlined in a
  /// deeper shade of its colour.
  template <Shape S>
  void Part(const S& s, Color col, float line = 3.0f) {
    const Box b = s.Bounds();
    FillOutlined(c, s,
                 Linear{{b.x0, b.y0}, {b.x1, b.y1},
                        {{{0, Lighter(col, 0.35f)}, {0.5f, col}, {1, Darker(col, 0.08f)}}}},
                 line * u, Darker(col, 0.38f));
    InnerShade(c, s, {-4 * u, -5 * u}, 8 * u, WithAlpha(Darker(col, 0.3f), 0.4f));
    InnerShade(c, s, {3 * u, 4 * u}, 4 * u, WithAlpha(kWhite, 0.5f));
  }
  /// A flat inset (a belly patch, a stripe, a window pane) with a faint line of its own.
  template <Shape S>
  void Patch(const S& s, Color col, float line = 1.5f) {
    FillOutlined(c, s, col, line * u, WithAlpha(Darker(col, 0.3f), 0.7f));
  }
  /// Plain paint: eyes, marks, stripes. `feather` softens the edge, in design units.
  template <Shape S, class Paint>
  void Flat(const S& s, const Paint& paint, float feather = 0.0f) {
    Fill(c, s, paint, std::max(1.0f, feather * u));
  }
  /// A shiny little oval where the light falls.
  void Gloss(float x, float y, float rx, float ry, float alpha = 0.6f) {
    Fill(c, El(x, y, rx, ry), WithAlpha(kWhite, alpha), 2.5f * u);
  }
  void Eye(float x, float y, float r) {
    Fill(c, Ci(x, y, r), kInk);
    Fill(c, Ci(x - r * 0.32f, y - r * 0.35f, r * 0.38f), kWhite);
    Fill(c, Ci(x + r * 0.35f, y + r * 0.3f, r * 0.16f), WithAlpha(kWhite, 0.8f));
  }
  /// A happy closed eye, curved up.
  void SleepyEye(float x, float y, float r) {
    Fill(c, Ar(x, y + r * 0.4f, r, kPi * 1.15f, kPi * 1.85f, 2.2f), kInk);
  }
  void Cheek(float x, float y, float r) { Fill(c, El(x, y, r, r * 0.65f), WithAlpha(kCheek, 0.55f), 3 * u); }
  /// A pair, `apart` either side of x.
  void Eyes(float x, float y, float apart, float r) {
    Eye(x - apart, y, r);
    Eye(x + apart, y, r);
  }
  void Cheeks(float x, float y, float apart, float r) {
    Cheek(x - apart, y, r);
    Cheek(x + apart, y, r);
  }
  /// Two whiskers each side of a nose at (x, y), from `from` to `to` out, in `col`.
  void Whiskers(float x, float y, float from, float to, Color col) {
    for (float s : {-1.0f, 1.0f}) {
      Flat(Ca(x + s * from, y - 2, x + s * to, y - 6, 0.9f), col);
      Flat(Ca(x + s * from, y + 2, x + s * to, y + 6, 0.9f), col);
    }
  }
  void Smile(float x, float y, float r, float width = 2.2f) {
    Fill(c, Ar(x, y - r, r, kPi * 0.2f, kPi * 0.8f, width), kInk);
  }
  /// The soft shadow on the ground under the toy.
  void Ground(float x, float halfWidth) {
    const Ellipse e = El(x, 226, halfWidth, 9);
    Fill(c, e, Radial{e.c, e.radii.x, {{{0, WithAlpha(kShadow, 0.32f)}, {1, WithAlpha(kShadow, 0)}}}},
         6 * u);
  }
};

/// Everything below a gently waving line: water.
struct Waves {
  float level, height, length;
  float Distance(float x, float y) const {
    return level + std::sin(x / length * 2 * kPi) * height - y;
  }
  Box Bounds() const { return {-1e6f, level - height, 1e6f, 1e6f}; }
};

// ---------------------------------------------------------------------------------------------
// The sixteen toys

void Teddy(Toy& t) {
  const Color fur = Hex(0xD9A066), pad = Hex(0xFFE3C2);
  t.Ground(120, 88);
  t.Part(t.Ci(76, 54, 20), fur);  // ears
  t.Part(t.Ci(164, 54, 20), fur);
  t.Patch(t.Ci(77, 55, 10), pad);
  t.Patch(t.Ci(163, 55, 10), pad);
  t.Part(t.El(120, 168, 54, 50), fur);  // body
  t.Patch(t.El(120, 176, 30, 30), pad);
  t.Part(t.Ca(72, 146, 56, 180, 17), fur);  // arms
  t.Part(t.Ca(168, 146, 184, 180, 17), fur);
  t.Part(t.El(84, 204, 30, 21), fur);  // legs, soles towards us
  t.Part(t.El(156, 204, 30, 21), fur);
  t.Patch(t.El(84, 207, 16, 12), pad);
  t.Patch(t.El(156, 207, 16, 12), pad);
  t.Part(t.Ci(120, 94, 52), fur);  // head
  t.Patch(t.El(120, 116, 25, 19), pad);
  t.Flat(t.El(120, 106, 10, 7), kInk);  // nose
  t.Gloss(117, 104, 4, 2.2f, 0.7f);
  t.Flat(t.Ca(120, 112, 120, 120, 1.6f), kInk);
  t.Smile(112, 124, 8, 2);
  t.Smile(128, 124, 8, 2);
  t.Eyes(120, 88, 22, 7.5f);
  t.Cheeks(120, 108, 34, 9);
  t.Gloss(98, 62, 14, 7, 0.35f);
  // A pink bow tie under the chin.
  const Color bow = kPinkDeep;
  t.Part(t.Po({{120, 146}, {98, 134}, {98, 158}}, 4), bow, 2.5f);
  t.Part(t.Po({{120, 146}, {142, 134}, {142, 158}}, 4), bow, 2.5f);
  t.Part(t.Ci(120, 146, 7), bow, 2.5f);
}

void Duck(Toy& t) {
  const Color yellow = kSun, beak = kOrange;
  t.Ground(124, 86);
  // Body: a plump oval, flat underneath, with a perky tail to the right.
  const auto body = Join(Intersect(t.Ov(124, 172, 82, 50), t.Rr(0, 0, 240, 220, 0)),
                         t.Po({{176, 150}, {212, 112}, {206, 168}}, 10));
  t.Part(body, yellow);
  t.Part(t.Ci(92, 96, 44), yellow);  // head
  t.Part(t.Po({{48, 104}, {30, 114}, {48, 122}, {62, 116}}, 9), beak, 2.5f);  // beak
  t.Flat(t.Ca(36, 114, 56, 116, 1.4f), WithAlpha(Darker(beak, 0.35f), 0.8f));
  t.Part(t.Ca(126, 178, 162, 160, 17), Hex(0xFFC93A), 2.5f);  // wing, tipped up at the back
  t.Flat(t.Ar(142, 154, 24, kPi * 0.3f, kPi * 0.7f, 1.6f), WithAlpha(Darker(yellow, 0.3f), 0.6f));
  t.Eye(96, 88, 8.5f);
  t.Cheek(114, 110, 9);
  t.Gloss(80, 70, 14, 8, 0.6f);
  t.Gloss(82, 160, 16, 6, 0.45f);
}

void Ball(Toy& t) {
  t.Ground(120, 80);
  const Vec2 o = t.P(120, 130);
  const float r = 90 * t.u;
  // A beach ball: six gores, coloured and white in turn, round an axis tipped towards us so
  // their meeting point sits up on the left.
  const float ax = -0.3f, ay = -0.72f, az = 0.62f;     // the axis (unit length)
  const float e1x = 0.92f, e1y = -0.38f, e1z = 0.0f;   // two directions across it
  const float e2x = ay * e1z - az * e1y, e2y = az * e1x - ax * e1z, e2z = ax * e1y - ay * e1x;
  const Color gores[] = {Hex(0xFF7FA8), kWhite, Hex(0x7FC4FF), kWhite, Hex(0xFFD84A), kWhite};
  const Circle ball{o, r};
  FillOutlined(t.c, ball, [&](float x, float y) {
    const float nx = (x - o.x) / r, ny = (y - o.y) / r;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    const float along = nx * ax + ny * ay + nz * az;
    const float lon = FastAtan2(nx * e2x + ny * e2y + nz * e2z, nx * e1x + ny * e1y + nz * e1z);
    const float v = (lon / (2 * kPi) + 1.0f) * 6.0f;
    const int i = static_cast<int>(Floor(v)) % 6;
    // Soft seam: blend into the next gore over about a pixel, measured across the sphere.
    const float f = v - Floor(v);
    const float across = std::sqrt(std::max(1e-4f, 1.0f - along * along)) * r * (2 * kPi / 6);
    const float toNext = (1.0f - f) * across, toPrev = f * across;
    Color col = gores[i];
    if (toNext < 1.0f) col = Mix(col, gores[(i + 1) % 6], 0.5f * (1.0f - toNext));
    if (toPrev < 1.0f) col = Mix(col, gores[(i + 5) % 6], 0.5f * (1.0f - toPrev));
    const float light = Clamp01(nx * -0.45f + ny * -0.6f + nz * 0.66f);
    return Scale(col, 0.78f + 0.3f * light);
  }, 3 * t.u, Hex(0xB8598C));
  const Vec2 pole{o.x + ax * r, o.y + ay * r};
  Fill(t.c, Ellipse{pole, {15 * t.u, 13 * t.u}}, kWhite);
  Stroke(t.c, Ellipse{pole, {15 * t.u, 13 * t.u}}, 2 * t.u, Hex(0xE2D6EE));
  InnerShade(t.c, ball, {-8 * t.u, -10 * t.u}, 20 * t.u, WithAlpha(kShadow, 0.22f));
  InnerShade(t.c, ball, {4 * t.u, 5 * t.u}, 5 * t.u, WithAlpha(kWhite, 0.5f));
  t.Gloss(150, 72, 16, 9, 0.65f);
}

void Car(Toy& t) {
  const Color body = kCoral, glass = Hex(0xCDEBFF), tyre = Hex(0x5B4A6B);
  t.Ground(120, 96);
  t.Part(t.Po({{74, 84}, {158, 84}, {184, 128}, {52, 128}}, 14), body);  // cabin
  t.Patch(t.Po({{80, 96}, {114, 96}, {114, 124}, {64, 124}}, 5), glass);
  t.Patch(t.Po({{126, 96}, {154, 96}, {172, 124}, {126, 124}}, 5), glass);
  t.Gloss(90, 103, 8, 4, 0.8f);
  t.Gloss(136, 103, 8, 4, 0.8f);
  t.Part(t.Rr(22, 118, 218, 188, 28), body);  // body
  t.Flat(t.Ca(40, 150, 200, 150, 5), WithAlpha(kWhite, 0.85f));  // racing stripe
  t.Part(t.El(206, 140, 9, 12), kButter, 2);  // headlight
  t.Part(t.El(30, 140, 6, 10), Hex(0xFF5C7A), 2);  // tail light
  t.Flat(t.Ca(110, 138, 124, 138, 3), WithAlpha(Darker(body, 0.35f), 0.8f));  // door handle
  for (float x : {68.0f, 172.0f}) {
    t.Part(t.Ci(x, 192, 28), tyre);
    t.Part(t.Ci(x, 192, 13), Hex(0xE9E4F5), 2);
    t.Flat(t.Ci(x, 192, 4), Hex(0xB9B0D0));
  }
  t.Gloss(60, 128, 22, 5, 0.55f);
}

void Rocket(Toy& t) {
  const Color hull = Hex(0xF4F1FF), red = kCoral, window = kSky;
  t.Ground(120, 70);
  t.Part(t.Po({{84, 146}, {46, 194}, {50, 220}, {88, 204}}, 8), red);  // side fins
  t.Part(t.Po({{156, 146}, {194, 194}, {190, 220}, {152, 204}}, 8), red);
  const Oval body = t.Ov(120, 120, 50, 100);
  t.Part(Intersect(body, t.Rr(0, 0, 240, 206, 0)), hull);
  t.Part(Intersect(body, t.Rr(0, 0, 240, 64, 0)), red);  // the nose cone
  t.Part(Intersect(body, t.Rr(0, 168, 240, 184, 0)), red, 2);  // a band round the bottom
  t.Part(t.Ci(120, 110, 27), Hex(0xD6D0EE), 2.5f);  // porthole
  t.Part(t.Ci(120, 110, 18), window, 2);
  t.Gloss(113, 103, 7, 4.5f, 0.85f);
  t.Part(t.Rr(112, 196, 128, 218, 6), red);  // the middle fin, seen edge on
  t.Gloss(96, 84, 6, 24, 0.5f);
  t.Gloss(104, 36, 6, 8, 0.5f);
  for (float x : {92.0f, 108.0f, 132.0f, 148.0f}) t.Flat(t.Ci(x, 176, 2.2f), WithAlpha(kWhite, 0.85f));
  for (const Vec2 at : {Vec2{40, 60}, Vec2{196, 40}, Vec2{206, 110}}) {  // twinkles
    t.Flat(Join(t.El(at.x, at.y, 9, 2), t.El(at.x, at.y, 2, 9)), kButter);
  }
}

void Robot(Toy& t) {
  const Color metal = Hex(0x9CCBF2), dark = Hex(0x6E9FD6), lamp = kPinkDeep;
  t.Ground(120, 84);
  t.Flat(t.Ca(120, 40, 120, 22, 3), Darker(metal, 0.35f));  // antenna
  t.Part(t.Ci(120, 20, 9), lamp, 2.5f);
  t.Part(t.Ca(58, 140, 40, 176, 10), dark);  // arms
  t.Part(t.Ca(182, 140, 200, 176, 10), dark);
  t.Part(t.Ci(38, 182, 12), metal);
  t.Part(t.Ci(202, 182, 12), metal);
  t.Part(t.Rr(84, 186, 110, 218, 8), dark);  // legs and feet
  t.Part(t.Rr(130, 186, 156, 218, 8), dark);
  t.Part(t.Rr(66, 122, 174, 196, 20), metal);  // body
  t.Patch(t.Rr(88, 136, 152, 182, 10), Hex(0xE3F1FF));  // chest panel
  t.Part(t.Ci(104, 152, 7), kSun, 2);
  t.Part(t.Ci(124, 152, 7), kGrass, 2);
  t.Part(t.Ci(144, 152, 7), lamp, 2);
  for (float x : {100.0f, 112.0f, 124.0f, 136.0f})
    t.Flat(t.Ca(x, 170, x + 6, 170, 2), WithAlpha(dark, 0.9f));
  t.Part(t.Ci(62, 78, 9), dark);  // ear bolts
  t.Part(t.Ci(178, 78, 9), dark);
  t.Part(t.Rr(64, 38, 176, 118, 24), metal);  // head
  t.Patch(t.Rr(78, 52, 162, 104, 18), Hex(0xE3F1FF));  // face plate
  t.Eyes(120, 74, 20, 10);
  t.Flat(t.Ar(120, 82, 14, kPi * 0.25f, kPi * 0.75f, 2.6f), kInk);
  t.Cheeks(120, 92, 32, 7);
  t.Gloss(86, 46, 14, 4, 0.65f);
}

void Doll(Toy& t) {
  const Color skin = Hex(0xFFDCC8), hair = Hex(0xFFC85C), dress = Hex(0xFF8FC0);
  t.Ground(120, 66);
  t.Part(t.Ca(104, 190, 104, 212, 8), skin);  // legs and shoes
  t.Part(t.Ca(136, 190, 136, 212, 8), skin);
  t.Part(t.El(100, 216, 14, 8), Hex(0xE0589A), 2.5f);
  t.Part(t.El(140, 216, 14, 8), Hex(0xE0589A), 2.5f);
  t.Part(t.Ci(76, 84, 16), hair);  // pigtails
  t.Part(t.Ci(164, 84, 16), hair);
  t.Part(t.Ca(74, 130, 60, 166, 8), skin);  // arms
  t.Part(t.Ca(166, 130, 180, 166, 8), skin);
  t.Part(t.Po({{104, 120}, {136, 120}, {168, 196}, {72, 196}}, 10), dress);  // dress
  t.Flat(t.Ca(76, 198, 164, 198, 5), WithAlpha(kWhite, 0.9f));  // lace hem
  for (float x = 82; x <= 158; x += 12) t.Flat(t.Ci(x, 203, 5), WithAlpha(kWhite, 0.9f));
  for (float x : {106.0f, 134.0f, 120.0f}) t.Flat(t.Ci(x, x == 120.0f ? 172 : 158, 4), WithAlpha(kWhite, 0.8f));
  t.Part(t.Ci(120, 86, 42), hair);  // hair behind the face
  t.Part(t.El(120, 96, 32, 30), skin, 2);  // face
  t.Flat(Intersect(t.Ci(120, 86, 42), t.El(120, 58, 46, 22)), hair);  // fringe
  t.Gloss(104, 56, 14, 5, 0.55f);
  t.Eyes(120, 98, 13, 6);
  t.Cheeks(120, 110, 22, 7);
  t.Smile(120, 114, 7, 2);
  t.Part(t.Po({{150, 50}, {166, 38}, {168, 60}}, 4), kPinkDeep, 2);  // hair bow
  t.Part(t.Po({{150, 50}, {136, 36}, {134, 58}}, 4), kPinkDeep, 2);
  t.Part(t.Ci(151, 49, 5), kPinkDeep, 2);
}

void Dinosaur(Toy& t) {
  const Color green = kGrass, belly = Hex(0xE6F7B8), plate = kOrange;
  t.Ground(112, 96);
  // Back plates first, along the back and up the neck.
  const float plates[][3] = {{58, 136, 12}, {82, 118, 14}, {110, 112, 15}, {136, 116, 13}, {156, 98, 11}};
  for (const auto& p : plates)
    t.Part(t.Po({{p[0] - p[2], p[1] + 10}, {p[0], p[1] - p[2]}, {p[0] + p[2], p[1] + 10}}, 4), plate, 2.5f);
  t.Part(t.Po({{64, 150}, {22, 194}, {30, 204}, {84, 188}}, 10), green);  // tail
  t.Part(t.Rr(66, 176, 94, 220, 10), green);  // far legs
  t.Part(t.Rr(132, 176, 160, 220, 10), green);
  t.Part(t.El(110, 164, 60, 44), green);  // body
  t.Part(t.Ca(150, 150, 172, 84, 20), green);  // neck
  t.Part(t.El(176, 70, 38, 28), green);  // head
  t.Patch(t.El(112, 178, 34, 22), belly);
  t.Part(t.Rr(84, 186, 112, 222, 10), green);  // near legs
  t.Part(t.Rr(146, 186, 174, 222, 10), green);
  for (float x : {90.0f, 98.0f, 106.0f, 152.0f, 160.0f, 168.0f}) t.Flat(t.Ci(x, 219, 2.6f), WithAlpha(kWhite, 0.8f));
  t.Eye(178, 62, 7.5f);
  t.Flat(t.Ci(206, 66, 2.4f), WithAlpha(kInk, 0.8f));  // nostril
  t.Flat(t.Ar(188, 70, 14, kPi * 0.25f, kPi * 0.65f, 2.2f), kInk);
  t.Cheek(190, 82, 7);
  t.Gloss(162, 54, 12, 5, 0.55f);
  for (const auto& s : {Vec2{92, 148}, Vec2{124, 140}, Vec2{70, 170}}) t.Flat(t.Ci(s.x, s.y, 6), WithAlpha(Darker(green, 0.15f), 0.7f));
}

void Bunny(Toy& t) {
  const Color fur = Hex(0xF8F3FF), ear = Hex(0xFFB7D3), carrot = kOrange;
  t.Ground(120, 72);
  t.Part(t.Ca(98, 86, 84, 26, 15), fur);  // ears
  t.Part(t.Ca(142, 86, 156, 26, 15), fur);
  t.Patch(t.Ca(97, 80, 86, 32, 7), ear);
  t.Patch(t.Ca(143, 80, 154, 32, 7), ear);
  t.Part(t.El(120, 178, 50, 44), fur);  // body
  t.Part(t.El(90, 216, 24, 10), fur);  // feet
  t.Part(t.El(150, 216, 24, 10), fur);
  t.Part(t.Ci(120, 112, 44), fur);  // head
  // The carrot it hugs.
  t.Part(t.Po({{118, 158}, {138, 152}, {130, 206}}, 5), carrot, 2.5f);
  t.Flat(t.Ca(122, 170, 132, 168, 1.4f), WithAlpha(Darker(carrot, 0.3f), 0.8f));
  t.Flat(t.Ca(124, 184, 131, 182, 1.4f), WithAlpha(Darker(carrot, 0.3f), 0.8f));
  t.Part(t.El(120, 146, 6, 12), kGrass, 2);
  t.Part(t.El(134, 146, 6, 12), kGrass, 2);
  t.Part(t.El(104, 170, 13, 11), fur);  // paws over it
  t.Part(t.El(146, 166, 13, 11), fur);
  t.Eyes(120, 108, 18, 7);
  t.Part(t.El(120, 122, 6, 4.5f), kPinkDeep, 1.5f);
  t.Flat(t.Ca(120, 126, 120, 132, 1.4f), kInk);
  t.Smile(114, 138, 6, 1.8f);
  t.Smile(126, 138, 6, 1.8f);
  t.Whiskers(120, 128, 18, 40, WithAlpha(Hex(0xB9A6CF), 0.9f));
  t.Cheeks(120, 124, 28, 8);
  t.Gloss(102, 82, 14, 6, 0.5f);
}

void Kitten(Toy& t) {
  const Color fur = Hex(0xFFB870), light = Hex(0xFFF0DC), stripe = Hex(0xE8893E);
  t.Ground(120, 80);
  t.Part(t.Ar(150, 170, 40, -kPi * 0.55f, kPi * 0.35f, 9), fur);  // tail curling up
  t.Part(t.El(120, 180, 50, 44), fur);  // body
  t.Patch(t.El(120, 186, 28, 30), light);
  t.Part(t.El(100, 216, 16, 9), fur);  // front paws
  t.Part(t.El(140, 216, 16, 9), fur);
  t.Part(t.Po({{72, 94}, {78, 42}, {112, 74}}, 7), fur);  // ears
  t.Part(t.Po({{168, 94}, {162, 42}, {128, 74}}, 7), fur);
  t.Patch(t.Po({{82, 82}, {84, 56}, {100, 72}}, 3), Hex(0xFFC2D6));
  t.Patch(t.Po({{158, 82}, {156, 56}, {140, 72}}, 3), Hex(0xFFC2D6));
  t.Part(t.El(120, 108, 54, 44), fur);  // head
  t.Patch(t.El(120, 126, 26, 18), light);
  for (float x : {108.0f, 120.0f, 132.0f}) t.Flat(t.Ca(x, 68, x, 82, 3), stripe);  // tabby stripes
  t.Flat(t.Ca(68, 104, 80, 106, 2.5f), stripe);
  t.Flat(t.Ca(160, 106, 172, 104, 2.5f), stripe);
  t.Eyes(120, 104, 20, 8);
  t.Part(t.Po({{114, 118}, {126, 118}, {120, 125}}, 2), kPinkDeep, 1.2f);
  t.Smile(114, 134, 6, 1.8f);
  t.Smile(126, 134, 6, 1.8f);
  t.Whiskers(120, 127, 24, 52, WithAlpha(Darker(fur, 0.4f), 0.8f));
  t.Cheeks(120, 122, 30, 7);
  t.Gloss(96, 78, 12, 5, 0.45f);
}

void Puppy(Toy& t) {
  const Color fur = kTan, ear = kCocoa, collar = Hex(0x6EA8F0);
  t.Ground(120, 80);
  t.Part(t.Ca(166, 182, 194, 156, 8), fur);  // wagging tail
  t.Part(t.El(120, 180, 48, 44), fur);  // body
  t.Patch(t.El(120, 188, 26, 26), Hex(0xFFF1DE));
  t.Part(t.El(98, 216, 17, 9), fur);  // front paws
  t.Part(t.El(142, 216, 17, 9), fur);
  t.Part(t.Rr(78, 136, 162, 146, 5), collar, 2.5f);  // collar and tag
  t.Part(t.Ci(120, 152, 8), kGold, 2);
  t.Part(t.Ci(120, 98, 46), fur);  // head
  t.Flat(Intersect(t.Ci(120, 98, 46), t.Ci(144, 80, 20)), Hex(0xD9A678));  // eye patch
  t.Part(t.Ca(78, 76, 64, 124, 15), ear);  // floppy ears
  t.Part(t.Ca(162, 76, 176, 124, 15), ear);
  t.Patch(t.El(120, 118, 26, 18), Hex(0xFFF1DE));  // muzzle
  t.Flat(t.El(120, 136, 7, 8), kPinkDeep);  // tongue
  t.Flat(t.Ca(120, 132, 120, 140, 0.9f), WithAlpha(Darker(kPinkDeep, 0.3f), 0.7f));
  t.Part(t.El(120, 108, 11, 8), kInk, 1);  // nose
  t.Gloss(116, 105, 4, 2.2f, 0.8f);
  t.Smile(112, 126, 8, 2);
  t.Smile(128, 126, 8, 2);
  t.Eyes(122, 88, 20, 7.5f);
  t.Cheeks(120, 110, 28, 6);
  t.Gloss(100, 64, 12, 5, 0.5f);
}

void Train(Toy& t) {
  const Color boiler = kSkyDeep, cab = kCoral, band = kGold, wheel = Hex(0x7A5C8F);
  t.Ground(120, 100);
  // Puffs of steam over the chimney.
  t.Part(t.Ci(50, 40, 12), kWhite, 2);
  t.Part(t.Ci(68, 30, 15), kWhite, 2);
  t.Part(t.Ci(60, 56, 10), kWhite, 2);
  t.Part(t.Rr(56, 80, 82, 122, 5), boiler);  // chimney
  t.Part(t.Rr(48, 70, 90, 84, 6), cab);
  t.Part(t.Rr(22, 114, 152, 180, 30), boiler);  // boiler
  for (float x : {64.0f, 112.0f}) t.Flat(t.Rr(x, 114, x + 8, 180, 0), band);
  t.Part(t.Ci(120, 104, 10), band, 2);  // dome
  t.Part(t.Rr(140, 72, 212, 184, 10), cab);  // cab
  t.Part(t.Rr(132, 58, 220, 76, 8), Darker(cab, 0.15f));  // roof
  t.Patch(t.Rr(156, 88, 198, 124, 8), Hex(0xCDEBFF));  // window
  t.Gloss(168, 96, 7, 4, 0.8f);
  t.Part(t.Po({{20, 172}, {36, 172}, {36, 206}, {12, 206}}, 4), band, 2.5f);  // cow catcher
  t.Part(t.Rr(20, 178, 214, 192, 6), Darker(boiler, 0.2f));  // frame
  for (float x : {58.0f, 104.0f}) {
    t.Part(t.Ci(x, 200, 20), wheel);
    t.Flat(t.Ci(x, 200, 7), band);
  }
  t.Part(t.Ci(176, 194, 26), wheel);
  t.Flat(t.Ci(176, 194, 9), band);
  t.Flat(t.Ca(58, 200, 176, 196, 3.5f), Hex(0xE9E4F5));  // coupling rod
  t.Part(t.El(30, 140, 8, 11), kButter, 2);  // lamp
  t.Gloss(56, 126, 24, 5, 0.6f);
}

void SpinningTop(Toy& t) {
  t.Ground(120, 52);
  // Whoosh lines: it is spinning.
  for (float s : {-1.0f, 1.0f}) {
    t.Flat(t.Ar(120, 140, 104, s < 0 ? kPi * 0.88f : -kPi * 0.12f, s < 0 ? kPi * 1.12f : kPi * 0.12f, 3),
           WithAlpha(kLavender, 0.9f));
    t.Flat(t.Ar(120, 140, 116, s < 0 ? kPi * 0.93f : -kPi * 0.07f, s < 0 ? kPi * 1.07f : kPi * 0.07f, 2.5f),
           WithAlpha(kLavender, 0.7f));
  }
  t.Part(t.Ca(120, 28, 120, 76, 9), Hex(0xE6B57E));  // handle
  t.Part(t.Ci(120, 26, 12), kPinkDeep, 2.5f);
  t.Part(t.Po({{92, 172}, {148, 172}, {122, 220}, {118, 220}}, 5), Hex(0xC8BFE0));  // point
  const Oval body = t.Ov(120, 138, 86, 50);
  const float cx = 120 * t.u, rx = 86 * t.u, cy = 138 * t.u, ry = 50 * t.u;
  FillOutlined(t.c, body, [&](float x, float y) {
    // Curved bands like the segments of an orange, so it looks round.
    const float s = std::clamp((x - cx) / rx, -0.999f, 0.999f);
    const float v = (std::asin(s) / kPi + 0.5f) * 6.0f;
    const Color col = kRainbow[std::clamp(static_cast<int>(v), 0, 5)];
    const float k = 1.05f - 0.25f * SmoothStep(-0.4f, 1.0f, s) - 0.1f * (y - cy) / ry;
    return Scale(col, k);
  }, 3 * t.u, Hex(0x9E6FB8));
  InnerShade(t.c, body, {0, -8 * t.u}, 14 * t.u, WithAlpha(kShadow, 0.3f));
  t.Flat(t.El(120, 100, 40, 12), WithAlpha(kWhite, 0.55f), 4);  // the lit top
  t.Gloss(78, 118, 14, 7, 0.6f);
  t.Flat(t.Ca(40, 140, 200, 140, 2.5f), WithAlpha(kWhite, 0.5f));
}

void Blocks(Toy& t) {
  t.Ground(120, 96);
  // Three wooden cubes, two on the ground and one on top, each with a sign on its face.
  auto cube = [&](float x0, float y0, float s, Color col, int sign) {
    const float d = 14;  // depth shown on the top and right faces
    t.Part(t.Po({{x0, y0}, {x0 + d, y0 - d}, {x0 + s + d, y0 - d}, {x0 + s, y0}}, 3), Lighter(col, 0.25f), 2.5f);
    t.Part(t.Po({{x0 + s, y0}, {x0 + s + d, y0 - d}, {x0 + s + d, y0 + s - d}, {x0 + s, y0 + s}}, 3), Darker(col, 0.12f), 2.5f);
    t.Part(t.Rr(x0, y0, x0 + s, y0 + s, 8), col, 3);
    const float cx = x0 + s * 0.5f, cy = y0 + s * 0.5f, r = s * 0.28f;
    t.Patch(t.Rr(x0 + 8, y0 + 8, x0 + s - 8, y0 + s - 8, 6), Lighter(col, 0.45f));
    const Color mark = Darker(col, 0.3f);
    if (sign == 0) {  // a star
      Polygon star = StarPolygon({cx, cy + 2}, r * 1.1f, r * 0.48f, 2 * t.u);
      for (Vec2& q : star.points) q = t.P(q.x, q.y);
      t.Flat(star, mark);
    } else if (sign == 1) {  // a heart
      t.Flat(Join(Join(t.Ci(cx - r * 0.5f, cy - r * 0.25f, r * 0.55f), t.Ci(cx + r * 0.5f, cy - r * 0.25f, r * 0.55f)),
                  t.Po({{cx - r * 0.98f, cy - 0.05f * r}, {cx + r * 0.98f, cy - 0.05f * r}, {cx, cy + r * 1.05f}}, 1)),
             mark);
    } else {  // a ring
      t.Flat(Subtract(t.Ci(cx, cy, r), t.Ci(cx, cy, r * 0.5f)), mark);
    }
  };
  cube(30, 146, 78, kSkyDeep, 0);
  cube(118, 146, 78, kGrass, 2);
  cube(76, 66, 78, kPink, 1);
}

void Unicorn(Toy& t) {
  const Color coat = Hex(0xFFF7FC), hoof = kLavender, muzzle = Hex(0xFFD6E8);
  t.Ground(120, 92);
  // Rainbow tail, then the far legs, the body and the near legs.
  for (int i = 0; i < 4; ++i) t.Part(t.Ci(44 - i * 3, 136 + i * 17, 15), kRainbow[(i + 3) % 6], 2.5f);
  t.Part(t.Ca(80, 168, 80, 206, 14), Darker(coat, 0.06f));
  t.Part(t.Ca(144, 168, 144, 206, 14), Darker(coat, 0.06f));
  t.Part(t.El(110, 160, 66, 42), coat);  // body
  t.Part(t.Ca(156, 142, 168, 96, 24), coat);  // neck
  t.Part(t.Ca(100, 176, 100, 206, 14), coat);  // near legs
  t.Part(t.Ca(164, 176, 164, 206, 14), coat);
  for (float x : {80.0f, 144.0f, 100.0f, 164.0f}) t.Part(t.Rr(x - 15, 206, x + 15, 222, 6), hoof, 2.5f);
  // The mane: rainbow curls down the back of the neck.
  const float mane[][2] = {{152, 58}, {140, 74}, {134, 92}, {132, 110}, {130, 128}};
  for (int i = 0; i < 5; ++i) t.Part(t.Ci(mane[i][0], mane[i][1], 14), kRainbow[i], 2.5f);
  t.Part(t.Po({{158, 58}, {152, 36}, {170, 50}}, 4), coat);  // ear
  t.Part(t.El(178, 80, 32, 28), coat);  // head
  t.Part(t.El(202, 98, 22, 18), muzzle, 2.5f);
  t.Flat(t.Ci(208, 94, 2.4f), WithAlpha(kInk, 0.7f));
  t.Part(t.Po({{172, 54}, {188, 12}, {188, 56}}, 4), kGold, 2.5f);  // horn, with a twist
  for (float y : {24.0f, 34.0f, 44.0f}) t.Flat(t.Ca(180, y + 6, 192, y, 1.3f), WithAlpha(Darker(kGold, 0.3f), 0.8f));
  t.SleepyEye(182, 78, 8);
  for (float k : {-0.6f, 0.0f, 0.6f}) t.Flat(t.Ca(182 + k * 8, 76, 182 + k * 12, 70, 1.3f), kInk);
  t.Cheek(190, 94, 7);
  t.Gloss(94, 136, 22, 7, 0.6f);
}

void Boat(Toy& t) {
  const Color hull = kCoral, sail = Hex(0xFFFDF8), sail2 = kSun, water = kSky;
  t.Ground(120, 96);
  t.Part(t.Ca(120, 32, 120, 160, 4.5f), Hex(0xD9A066));  // mast
  t.Part(t.Po({{112, 20}, {142, 28}, {112, 36}}, 3), kPinkDeep, 2);  // flag
  t.Part(t.Po({{128, 40}, {196, 150}, {128, 150}}, 6), sail);  // main sail, striped
  for (float y : {78.0f, 114.0f})
    t.Flat(Intersect(t.Po({{128, 40}, {196, 150}, {128, 150}}, 6), t.Rr(0, y, 240, y + 16, 0)), Hex(0x8CC8FF));
  t.Part(t.Po({{112, 62}, {112, 150}, {58, 150}}, 6), sail2);  // fore sail
  t.Part(t.Po({{26, 158}, {214, 158}, {186, 208}, {56, 208}}, 10), hull);  // hull
  t.Flat(t.Rr(30, 176, 210, 184, 3), WithAlpha(kWhite, 0.9f));
  for (float x : {78.0f, 120.0f, 162.0f}) {
    t.Part(t.Ci(x, 194, 7), Hex(0xCDEBFF), 2);
  }
  // Little waves it bobs on.
  const auto waves = Intersect(t.Rr(10, 200, 230, 226, 10), Waves{206 * t.u, 3 * t.u, 36 * t.u});
  Fill(t.c, waves, WithAlpha(Darker(water, 0.05f), 0.95f));
  Stroke(t.c, waves, 2.5f * t.u, WithAlpha(Darker(water, 0.3f), 0.9f));
  t.Gloss(60, 168, 18, 4, 0.55f);
}

using Painter = void (*)(Toy&);
constexpr Painter kToys[] = {Teddy,  Duck,   Ball,  Car,   Rocket, Robot,       Doll,   Dinosaur,
                             Bunny,  Kitten, Puppy, Train, SpinningTop, Blocks, Unicorn, Boat};
static_assert(static_cast<int>(std::size(kToys)) == progress::DecorationGroupSize(progress::kGroupToys));

}  // namespace

Image DecorationToy(int size, int index) {
  if (size <= 0) return {};
  Toy t(size);
  const int n = static_cast<int>(std::size(kToys));
  kToys[((index % n) + n) % n](t);
  return t.c.ToImage();
}

}  // namespace art
