// The full-screen scenes behind the candy. Each is designed at 1080 x 1920 and laid out in three
// bands: a motif across the top, a calm middle where the candy sits (only sky, light and a few
// faint twinkles), and the ground with the scene's big things along the bottom. The top band is
// placed from the top edge and the ground from the bottom edge, both at the design's scale, and
// the middle takes up whatever a taller or a shorter screen adds; across, things are placed at
// fractions of the width, so a wider tablet spreads them out.
#include <algorithm>
#include <array>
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

// Six colours, from the outer band of a rainbow inwards. Users index them with `% 6`, or with
// loops and tables that stay within 0 to 5, so taking one out would read past the end.
const Color kRainbow[] = {Hex(0xFF8FA8), Hex(0xFFB35C), Hex(0xFFE066),
                          Hex(0x8EDB9A), Hex(0x8CC8FF), Hex(0xC3A3F5)};

/// A few circles as one shape: clouds, treetops, bubbles of foam. At most eight.
struct Puffs {
  std::array<Circle, 8> c{};
  int n = 0;
  // The box starts inside out, so the first circle's bounds replace it completely. With no circle
  // added it stays that way.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  void Add(Circle k) {
    // A circle beyond the eighth is dropped without a sign. The largest shapes here, the cloud and
    // the sheep's wool, use six.
    if (n == static_cast<int>(c.size())) return;
    c[n++] = k;
    box = box.Join(k.Bounds());
  }
  float Distance(float x, float y) const {
    // The nearest circle decides, which makes the zero line the edge of the union: an outline
    // follows the whole group and not each puff. With no circles the result is far outside.
    float d = 1e9f;
    for (int i = 0; i < n; ++i) d = std::min(d, c[i].Distance(x, y));
    return d;
  }
  Box Bounds() const { return box; }
};

/// A convex polygon of up to eight corners (in order, either way round), its corners rounded by
/// growing it `rounding`: roofs, peaks, pennants, tree tiers. Inside, the distance is the
/// largest of the edges' line distances, a few multiplications per pixel, which matters for the
/// big ones that fill a good part of the screen.
class Convex {
 public:
  // Works in two passes, because an edge needs the following corner and the mean of all corners,
  // which are known only after the first. The points have to form a convex shape; a dent would be
  // filled wrongly.
  Convex(std::initializer_list<Vec2> points, float rounding) : r_(rounding) {
    Vec2 mid{0, 0};
    for (Vec2 p : points) {
      // Corners after the eighth are ignored, so a shape with more needs Polygon.
      if (n_ == static_cast<int>(e_.size())) break;
      e_[n_++].p = p;
      mid = {mid.x + p.x, mid.y + p.y};
      box_ = box_.Join(Box{p.x, p.y, p.x, p.y});
    }
    // The lower bound of 1 avoids dividing by zero when the list is empty.
    mid = {mid.x / std::max(n_, 1), mid.y / std::max(n_, 1)};
    for (int i = 0; i < n_; ++i) {
      Edge& e = e_[i];
      const Vec2 q = e_[(i + 1) % n_].p;
      // The minimum length keeps two equal neighbouring corners from dividing by zero.
      e.len = std::max(Len(q.x - e.p.x, q.y - e.p.y), 1e-4f);
      e.dir = {(q.x - e.p.x) / e.len, (q.y - e.p.y) / e.len};
      e.normal = {e.dir.y, -e.dir.x};
      // Turns the normal outwards: if the mean of the corners lies on its positive side, it is
      // flipped. For the edge (0,0) to (10,0) with the mean at (5,5), the normal (0,-1) gives -5
      // and stays. Listed the other way round it starts as (0,1), gives 5 and is flipped to the
      // same result.
      if ((mid.x - e.p.x) * e.normal.x + (mid.y - e.p.y) * e.normal.y > 0) e.normal = {-e.normal.x, -e.normal.y};
    }
    // The rounding adds to the outside, so the box has to grow with it or the edge would be cut
    // off.
    box_ = box_.Grow(rounding);
  }
  float Distance(float x, float y) const {
    float inside = -1e9f;
    for (int i = 0; i < n_; ++i)
      inside = std::max(inside, (x - e_[i].p.x) * e_[i].normal.x + (y - e_[i].p.y) * e_[i].normal.y);
    // Inside the corners the largest line distance is the true one, so no square root is needed. A
    // point 5 inside with a rounding of 3 gives -8.
    if (inside <= 0) return inside - r_;
    // Outside, past an edge's end, the line distance is too small and would leave the corners
    // sharp. The distance to the edges themselves is what rounds them. Squares are compared so
    // that only one root is taken.
    float best = 1e30f;
    for (int i = 0; i < n_; ++i) {
      const Edge& e = e_[i];
      const float wx = x - e.p.x, wy = y - e.p.y;
      // Clamping to the edge's length keeps the nearest point between its two corners.
      const float t = std::clamp(wx * e.dir.x + wy * e.dir.y, 0.0f, e.len);
      const float dx = wx - e.dir.x * t, dy = wy - e.dir.y * t;
      best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best) - r_;
  }
  Box Bounds() const { return box_; }

 private:
  // Worked out once per edge so that Distance mostly multiplies: the starting corner, the unit
  // direction to the next one, the outward unit normal and the length.
  struct Edge {
    Vec2 p, dir, normal;
    float len = 0;
  };
  std::array<Edge, 8> e_{};
  int n_ = 0;
  float r_;
  Box box_{1e9f, 1e9f, -1e9f, -1e9f};
};

/// Two colours from `y0` down to `y1`: a cheap vertical gradient for big fills.
struct Fade {
  // At `y0` and above the colour is `a`, at `y1` and below it is `b`. With 100 and 300, y = 150
  // lies a quarter of the way. The two must differ, since their difference is the divisor.
  float y0, y1;
  Color a, b;
  Color operator()(float, float y) const { return Mix(a, b, Clamp01((y - y0) / (y1 - y0))); }
};

/// A soft five-pointed star around `o`, first point up.
Polygon Star(Vec2 o, float r, float inner = 0.48f) { return StarPolygon(o, r * 0.92f, r * inner * 0.92f, r * 0.08f); }

/// Everything below a gently waving line: water, snow, grass.
struct Waves {
  // In pixels: the mean line, the swing to either side of it and the length of one wave. `phase`
  // counts whole waves.
  float level, height, length, phase = 0;
  float Distance(float x, float y) const {
    // The height above the line, negative below it because y grows downwards. With level 500,
    // height 10 and length 200, the edge at x = 50 is at 510. This is measured straight down and
    // not across the slope, which suits gentle waves only.
    return level + std::sin((x / length + phase) * 2 * kPi) * height - y;
  }
  // The sides and bottom reach far past any canvas. Clip the shape before giving it to something
  // that spreads a gradient over its bounds.
  Box Bounds() const { return {-1e6f, level - height, 1e6f, 1e6f}; }
};

/// The canvas of one scene and the layout helpers its painter uses.
struct Scene {
  Canvas c;
  // `u` is the number of pixels per design unit. It is computed from W and H, and members are
  // initialised in the order they are declared, so it has to stay behind them.
  float W, H, u;
  Scene(int w, int h)
      : c(w, h), W(static_cast<float>(w)), H(static_cast<float>(h)),
        u(std::min(W / 1080.0f, H / 1920.0f)) {}

  float X(float fraction) const { return fraction * W; }
  /// A design height measured from the top edge, and one kept at its distance from the bottom.
  float Top(float y) const { return y * u; }
  // On 1080 x 2400, u is 1 and Bot(1700) is 2180, while Top(1700) stays 1700. Because u is at most
  // H / 1920, Bot(y) is at least Top(y), so the ground cannot rise into the top motif.
  float Bot(float y) const { return H - (1920.0f - y) * u; }
  // Lengths use this one scale in both directions, so circles stay round when the screen's shape
  // changes.
  float S(float v) const { return v * u; }
  // The canvas with 60 design units to spare on each side. Shapes clipped to it have their cut
  // edges, and the outlines along them, off the picture.
  Box Wide() const { return {-S(60), -S(60), W + S(60), H + S(60)}; }

  // Covers the whole canvas, so a scene calls it before painting anything else. One scene starts
  // with StripedWall in its place.
  void Sky(std::initializer_list<std::pair<float, Color>> stops) {
    FillVertical(c, Gradient{std::vector<std::pair<float, Color>>(stops)});
  }
  /// Upright stripes of `a` and `b` over the whole canvas, `period` pixels apart, tinted towards
  /// `low` by up to `tint` at the bottom. Every pixel is written straight in, opaque.
  void StripedWall(float period, Color a, Color b, Color low, float tint) {
    std::vector<Color> across(static_cast<size_t>(c.Width()));
    // The stripe depends on x alone, so one row of colours serves all rows. The half samples the
    // pixel's middle, and 1 / period is one pixel measured in stripes.
    for (int x = 0; x < c.Width(); ++x) across[x] = Mix(a, b, Stripe((x + 0.5f) / period, 1.0f / period));
    for (int y = 0; y < c.Height(); ++y) {
      const float k = (y + 0.5f) / H * tint;
      // Steps along the row four floats at a time: red, green, blue and alpha.
      float* out = c.Pixel(0, y);
      for (int x = 0; x < c.Width(); ++x, out += 4) {
        const Color col = Mix(across[x], low, k);
        // Overwrites and does not blend, so anything painted earlier is lost. This has to be the
        // scene's first layer.
        out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = 1.0f;
      }
    }
  }
  /// A soft round light (a sun's halo, a lamp's glow).
  void Glow(Vec2 at, float r, Color col, float alpha) {
    // Falls off as (1 - d²/r²)², smooth at the rim and no square root per pixel.
    int x0, y0, x1, y1;
    c.PixelRange(Circle{at, r}.Bounds(), x0, y0, x1, y1);
    // Dividing by the squared radius once turns the loop into multiplications. The radius must not
    // be zero.
    const float inv = 1.0f / (r * r);
    for (int y = y0; y < y1; ++y) {
      const float dy = y + 0.5f - at.y, dy2 = dy * dy * inv;
      for (int x = x0; x < x1; ++x) {
        // At half the radius t is 0.75, and the light has 0.5625 of its full strength. At the rim
        // it is 0, and the corners of the square outside the circle are negative and skipped.
        const float dx = x + 0.5f - at.x, t = 1.0f - (dx * dx * inv + dy2);
        if (t > 0) c.Blend(x, y, col, alpha * t * t);
      }
    }
  }
  /// A solid thing of the scene: lit at the top, outlined in a deeper shade of its colour.
  template <Shape Sh>
  void Solid(const Sh& s, Color col, float line = 4.0f, float light = 0.3f) {
    // The gradient runs over the shape's own bounds, which is why endless shapes such as waves are
    // clipped first. Shapes come in pixels, but `line` is in design units and is scaled here.
    const Box b = s.Bounds();
    FillOutlined(c, s, Fade{b.y0, std::max(b.y1, b.y0 + 1), Lighter(col, light), Darker(col, 0.04f)},
                 S(line), Darker(col, 0.28f));
  }
  /// A round solid (a hill, a balloon, a treetop) also shaded towards the bottom right.
  template <Shape Sh>
  void Round(const Sh& s, Color col, float line = 4.0f) {
    Solid(s, col, line);
    // A negative offset puts the dark shade inside the bottom right edge, and the positive one
    // below puts the white light inside the top left. Both have a fixed design size, so they fill
    // more of a small shape than of a big one.
    InnerShade(c, s, {S(-8), S(-10)}, S(18), WithAlpha(Darker(col, 0.3f), 0.35f));
    InnerShade(c, s, {S(6), S(8)}, S(8), WithAlpha(kWhite, 0.45f));
  }
  /// A rolling hill: the top of an ellipse, outlined and lit, with a sugary shine along it.
  void Hill(float cx, float top, float rx, float ry, Color col) {
    // The centre lies `ry` under `top`, so `top` is the hill's highest point. With top = 1600 and
    // ry = 300 the centre is at 1900.
    const Ellipse e{{cx, top + ry}, {rx, ry}};
    // Cutting off what lies outside the picture also keeps the gradient on the visible part.
    const auto hill = Clip(e, Wide());
    Solid(hill, col, 4, 0.35f);
    // The shine follows the hill 7 units inside its edge. The second clip keeps it to the upper
    // slope.
    Stroke(c, Clip(Grow(e, -S(7)), Box{-S(60), top, W + S(60), top + ry * 0.6f}), S(4), WithAlpha(kWhite, 0.45f));
  }
  /// A fluffy cloud of `size` (its puffs' radius), lavender underneath.
  void Cloud(Vec2 at, float size, Color shade = kLavender, Color body = kWhite, float alpha = 0.96f) {
    Puffs p;
    const float s = size;
    // Offsets and radii in units of `size`. The cloud reaches from -1.6 to 1.85 across and from
    // -1.27 to 0.85 down, so it is about 3.5 sizes wide and sits slightly right of `at`.
    const float puffs[][3] = {{-1.1f, 0.2f, 0.5f}, {-0.5f, -0.2f, 0.7f}, {0.2f, -0.45f, 0.82f},
                              {0.9f, -0.1f, 0.64f}, {1.4f, 0.22f, 0.45f}, {0.1f, 0.25f, 0.6f}};
    for (const auto& q : puffs) p.Add(Circle{{at.x + q[0] * s, at.y + q[1] * s}, q[2] * s});
    // The lengths here come from `size`, which is already in pixels, so S() is not applied again.
    DropShadow(c, p, {0.08f * s, 0.2f * s}, 0.12f * s, WithAlpha(shade, 0.45f * alpha));
    Fill(c, p, Fade{at.y - s, at.y + 0.7f * s, WithAlpha(body, alpha), WithAlpha(Mix(body, shade, 0.25f), alpha)},
         std::max(1.5f, 0.03f * s));
  }
  /// Twinkles scattered over `area` (pixels), each from the shared sparkle picture.
  void Sparkles(int count, uint32_t seed, Box area, float size, float opacity) {
    // `size` is in design units, unlike the area. The minimum of 4 keeps the twinkle visible on a
    // tiny canvas.
    const int px = std::max(4, static_cast<int>(S(size)));
    // Two pictures are made once and stamped many times. With a size of 80 at full scale they are
    // 80 and 48 pixels wide.
    const Image big = Sparkle(px), small = Sparkle(std::max(4, px * 3 / 5));
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
      const Image& img = i % 3 == 0 ? big : small;
      // The seed fixes the places within the area, so a scene looks the same each time it is
      // painted at one size.
      const float x = rnd.Range(area.x0, area.x1), y = rnd.Range(area.y0, area.y1);
      // Half the picture's size is taken off because DrawImage places the top left corner.
      DrawImage(c, img, static_cast<int>(x) - img.width / 2, static_cast<int>(y) - img.height / 2,
                opacity * rnd.Range(0.6f, 1.0f));
    }
  }
  /// Tiny dots of light (stars far away, sugar in the air).
  void Dots(int count, uint32_t seed, Box area, float r, Color col) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
      // Braces evaluate from left to right, so x takes the first random number and y the second.
      const Vec2 at{rnd.Range(area.x0, area.x1), rnd.Range(area.y0, area.y1)};
      Fill(c, Circle{at, S(r) * rnd.Range(0.6f, 1.2f)}, WithAlpha(col, rnd.Range(0.45f, 0.9f)));
    }
  }
  /// A gloss oval.
  void Gloss(Vec2 at, float rx, float ry, float alpha = 0.55f) {
    Fill(c, Ellipse{at, {rx, ry}}, WithAlpha(kWhite, alpha), std::max(1.0f, ry * 0.6f));
  }
  /// The calm middle band, where the candy sits: from the end of the top motif to the ground.
  Box Middle() const { return {0, Top(560), W, Bot(1300)}; }
  // Meets Middle() at 560. Sparkles are spread separately over the two bands, so the middle can
  // have fewer and fainter ones.
  Box TopBand() const { return {0, 0, W, Top(560)}; }
};

/// A round swirl lollipop on a stick.
void Lollipop(Scene& s, Vec2 at, float r, Color col, float stick) {
  // The stick starts at the disc's centre and is painted first, so the disc hides its upper end. A
  // length of 0 leaves it wholly hidden. `r` and `stick` are in pixels.
  s.Solid(Capsule{{at.x, at.y}, {at.x, at.y + stick}, s.S(12)}, kCream, 3);
  FillOutlined(s.c, Circle{at, r}, [&](float x, float y) {
    const float dx = x - at.x, dy = y - at.y;
    // Kept at 1 or more because the stripe's width divides by it, and at the centre it would be 0.
    const float rho = std::max(Len(dx, dy), 1.0f);
    // A full turn adds 2, which makes two arms, and going from centre to rim adds 2.2, which
    // twists them. Where the angle jumps by a full turn, v jumps by a whole number, so the pattern
    // has no seam.
    const float v = FastAtan2(dy, dx) / (2 * kPi) * 2 + rho / r * 2.2f;
    // The second argument is how far v can move within one pixel, the turning part plus the radial
    // part. It grows near the centre, where the arms get too narrow to draw sharply.
    const Color base = Mix(col, kWhite, Stripe(v, 2.0f / (2 * kPi * rho) + 2.2f / r));
    // Lighter towards the top left: the factor is 1.04 at the centre and 0.92 at half a radius
    // right and half a radius down.
    return Scale(base, 1.04f - 0.12f * (dx + dy) / r);
  }, s.S(5), Darker(col, 0.3f));
  s.Gloss({at.x - r * 0.38f, at.y - r * 0.45f}, r * 0.32f, r * 0.16f, 0.6f);
}

/// A pine tree: three stacked rounded triangles on a little trunk.
void Pine(Scene& s, Vec2 foot, float h, Color col, bool snowy = false) {
  s.Solid(RoundRect{{foot.x - h * 0.06f, foot.y - h * 0.2f, foot.x + h * 0.06f, foot.y}, h * 0.02f}, Hex(0xB98560), 3);
  for (int i = 0; i < 3; ++i) {
    // For h = 100 the tiers span 100 to 60, 78 to 38 and 56 to 16 above the foot. Each lower one
    // is painted over the base of the one above, so the tiers look stacked.
    const float top = foot.y - h + i * h * 0.22f, base = foot.y - h * 0.16f - (2 - i) * h * 0.22f;
    const float half = h * (0.2f + i * 0.08f);
    const Convex tier{{{foot.x, top}, {foot.x + half, base}, {foot.x - half, base}}, h * 0.03f};
    s.Solid(tier, col, 3.5f);
    // The snow reaches 0.18 h down from the tip, just short of the next tier's upper corner at
    // 0.22 h.
    if (snowy)
      Fill(s.c, Intersect(tier, Circle{{foot.x, top}, (base - top) * 0.45f}), Hex(0xFBFDFF));
  }
}

/// A round tree: a trunk under a puffy crown.
void RoundTree(Scene& s, Vec2 foot, float h, Color col) {
  // The trunk ends 0.5 h above the foot and the crown's middle puff begins at 0.48 h, so the
  // crown, painted last, hides the joint.
  s.Solid(RoundRect{{foot.x - h * 0.07f, foot.y - h * 0.5f, foot.x + h * 0.07f, foot.y}, h * 0.03f}, Hex(0xC08D63), 3);
  Puffs crown;
  const float r = h * 0.3f, cy = foot.y - h * 0.66f;
  crown.Add(Circle{{foot.x, cy - r * 0.4f}, r});
  crown.Add(Circle{{foot.x - r * 0.75f, cy + r * 0.2f}, r * 0.75f});
  crown.Add(Circle{{foot.x + r * 0.75f, cy + r * 0.2f}, r * 0.75f});
  s.Round(crown, col);
}

/// A flower: round petals about a button centre, on a stem with a leaf.
void Flower(Scene& s, Vec2 head, float r, float stem, Color petal, Color centre, int petals = 6) {
  s.Solid(Capsule{head, {head.x, head.y + stem}, r * 0.12f}, Hex(0x6FC97A), 3);
  s.Round(Ellipse{{head.x + r * 0.5f, head.y + stem * 0.6f}, {r * 0.45f, r * 0.2f}}, Hex(0x8EDB7A), 3);
  for (int i = 0; i < petals; ++i) {
    // The quarter turn taken off puts the first petal straight up.
    const float a = i * 2 * kPi / petals - kPi * 0.5f;
    // Petals reach from 0.2 r to 1.04 r. The centre, 0.36 r wide and painted after them, covers
    // their inner ends.
    s.Round(Circle{{head.x + std::cos(a) * r * 0.62f, head.y + std::sin(a) * r * 0.62f}, r * 0.42f}, petal, 3);
  }
  s.Round(Circle{head, r * 0.36f}, centre, 3);
}

/// A smiling sun with short round rays.
void Sun(Scene& s, Vec2 at, float r) {
  s.Glow(at, r * 3, Hex(0xFFF3B0), 0.8f);
  // Ten rays, 36 degrees apart. They start at 1.25 r, so a ring of sky stays between them and the
  // face.
  for (int i = 0; i < 10; ++i) {
    const float a = i * kPi / 5 + 0.3f;
    s.Solid(Capsule{{at.x + std::cos(a) * r * 1.25f, at.y + std::sin(a) * r * 1.25f},
                    {at.x + std::cos(a) * r * 1.5f, at.y + std::sin(a) * r * 1.5f}, r * 0.09f},
            Hex(0xFFD84A), 3);
  }
  s.Round(Circle{at, r}, Hex(0xFFD84A));
  // The sign mirrors one eye and one cheek to the other side.
  for (float d : {-1.0f, 1.0f}) {
    Fill(s.c, Arc({at.x + d * r * 0.34f, at.y - r * 0.02f}, r * 0.14f, kPi * 1.15f, kPi * 1.85f, r * 0.045f), Hex(0xB0702E));
    Fill(s.c, Ellipse{{at.x + d * r * 0.55f, at.y + r * 0.22f}, {r * 0.15f, r * 0.09f}}, WithAlpha(Hex(0xFF8F6A), 0.5f), r * 0.05f);
  }
  Fill(s.c, Arc({at.x, at.y + r * 0.05f}, r * 0.3f, kPi * 0.25f, kPi * 0.75f, r * 0.045f), Hex(0xB0702E));
}

/// A tulip: a round cup with three pointed petals on a stem with a long leaf.
void Tulip(Scene& s, Vec2 head, float r, float stem, Color col) {
  s.Solid(Capsule{head, {head.x, head.y + stem}, r * 0.14f}, Hex(0x6FC97A), 3);
  s.Round(Capsule{{head.x - r * 0.7f, head.y + stem * 0.45f}, {head.x, head.y + stem}, r * 0.2f}, Hex(0x8EDB7A), 3);
  // The three pointed petals are separate convex pieces, since a shape with dents between its
  // points cannot be a Convex. Joined with the round cup they get one common outline.
  const auto cup = Join(Intersect(Circle{head, r}, RoundRect{{head.x - r, head.y - r * 0.2f, head.x + r, head.y + r}, 0}),
                        Join(Convex{{{head.x - r * 0.95f, head.y}, {head.x - r * 0.7f, head.y - r * 1.1f}, {head.x - r * 0.05f, head.y}}, r * 0.06f},
                             Join(Convex{{{head.x - r * 0.45f, head.y}, {head.x, head.y - r * 1.25f}, {head.x + r * 0.45f, head.y}}, r * 0.06f},
                                  Convex{{{head.x + r * 0.05f, head.y}, {head.x + r * 0.7f, head.y - r * 1.1f}, {head.x + r * 0.95f, head.y}}, r * 0.06f})));
  s.Round(cup, col, 3);
}

/// A balloon on a curly string.
void Balloon(Scene& s, Vec2 at, float r, Color col, float string) {
  // Each piece ends where the next begins, because both use the same sine of i + 1. The top end at
  // 1.15 r lies under the knot, which is painted after it.
  for (int i = 0; i < 8; ++i) {
    const float y0 = at.y + r * 1.15f + i * string / 8, y1 = y0 + string / 8;
    const float x0 = at.x + std::sin(i * 1.4f) * s.S(10), x1 = at.x + std::sin((i + 1) * 1.4f) * s.S(10);
    Fill(s.c, Capsule{{x0, y0}, {x1, y1}, s.S(2.2f)}, Hex(0xB98BC9));
  }
  s.Solid(Convex{{{at.x, at.y + r * 1.02f}, {at.x + r * 0.16f, at.y + r * 1.2f}, {at.x - r * 0.16f, at.y + r * 1.2f}}, s.S(3)}, col, 3);
  s.Round(Ellipse{at, {r * 0.86f, r * 1.05f}}, col);
  s.Gloss({at.x - r * 0.35f, at.y - r * 0.45f}, r * 0.2f, r * 0.3f, 0.65f);
}

/// A striped pennant hanging from a string at `at`.
void Pennant(Scene& s, Vec2 at, float w, float h, Color col) {
  s.Solid(Convex{{{at.x - w * 0.5f, at.y}, {at.x + w * 0.5f, at.y}, {at.x, at.y + h}}, s.S(4)}, col, 3);
}

/// A string of pennants sagging across the width at `y`.
void Bunting(Scene& s, float y, float sag, int count, uint32_t shift) {
  auto at = [&](float x) {
    const float t = x / s.W;
    // A parabola: both ends are at `y`, and the middle, where 4 t (1 - t) is 1, hangs `sag` lower.
    // String and pennants use the same curve, so the pennants stay attached.
    return y + sag * 4 * t * (1 - t);
  };
  const int pieces = 32;
  for (int i = 0; i < pieces; ++i) {
    const float xa = s.W * i / pieces, xb = s.W * (i + 1) / pieces;
    Fill(s.c, Capsule{{xa, at(xa)}, {xb, at(xb)}, s.S(3)}, Hex(0xB98BC9));
  }
  for (int i = 0; i < count; ++i) {
    const float x = s.W * (i + 0.5f) / count;
    // `shift` moves the starting colour, so two scenes can have differently coloured strings.
    Pennant(s, {x, at(x)}, s.S(84), s.S(100), kRainbow[(i + shift) % 6]);
  }
}

// ---------------------------------------------------------------------------------------------
// The sixteen scenes

void CandyLand(Scene& s) {
  s.Sky({{0, Hex(0xFFB3D9)}, {0.3f, Hex(0xFFD6EA)}, {0.5f, Hex(0xFFF0F6)}, {1, Hex(0xFFE9D6)}});
  s.Glow({s.X(0.5f), s.Top(120)}, s.S(520), kWhite, 0.6f);
  s.Cloud({s.X(0.5f), s.Top(170)}, s.S(70), Hex(0xF7B8D6));
  // Giant swirl lollipops up both sides, their sticks down the edges, and a candy cane.
  Lollipop(s, {s.X(0.14f), s.Top(360)}, s.S(190), kPinkDeep, s.Bot(1700) - s.Top(360));
  // The length is the gap between a top and a bottom position, so the stick gets longer on a
  // taller screen. Its foot at 1700 lies below the crest of the hill painted later and disappears
  // in it.
  Lollipop(s, {s.X(0.87f), s.Top(520)}, s.S(150), Hex(0x5FCFA8), s.Bot(1700) - s.Top(520));
  const Vec2 hook{s.X(0.72f), s.Bot(1400)};
  const float cane = s.S(26);
  auto caneStripes = [&](float x, float y) {
    // x + y gives slanting stripes. It grows by about 1.4 for each pixel along the diagonal, hence
    // the factor in the width.
    return Mix(Hex(0xFF5C7A), kWhite, Stripe((x + y) / s.S(60), 1.4f / s.S(60)));
  };
  // The stem stands one arc radius to the right of `hook`, exactly where the half circle ends.
  // Joining them avoids an outline across the bend.
  FillOutlined(s.c, Join(Capsule{{hook.x + s.S(70), hook.y}, {hook.x + s.S(70), s.Bot(1760)}, cane},
                         Arc({hook.x, hook.y}, s.S(70), kPi, 2 * kPi, cane)),
               caneStripes, s.S(4), Hex(0xC93A5A));
  // Hills go from the farthest to the nearest, each covering the foot of the one before.
  s.Hill(s.X(0.22f), s.Bot(1620), s.X(0.6f), s.S(380), Hex(0xFFA3CC));
  s.Hill(s.X(0.9f), s.Bot(1660), s.X(0.55f), s.S(360), Hex(0xB9EEDB));
  s.Hill(s.X(0.5f), s.Bot(1770), s.X(0.75f), s.S(300), Hex(0xFFD9B8));
  // Gumdrops and sprinkles on the hills.
  const Color gum[] = {Hex(0xFF7FB0), Hex(0xFFE066), Hex(0x8CC8FF), Hex(0xC3A3F5)};
  for (int i = 0; i < 4; ++i) {
    const float x = s.X(0.14f + i * 0.24f), y = s.Bot(1840 - (i % 2) * 40);
    // The ellipse is cut 30 units below its centre, which gives the gumdrop a flat base.
    s.Round(Intersect(Ellipse{{x, y}, {s.S(62), s.S(70)}}, RoundRect{{x - s.S(80), y - s.S(80), x + s.S(80), y + s.S(30)}, 0}), gum[i]);
    s.Dots(6, 30 + i, {x - s.S(40), y - s.S(50), x + s.S(40), y}, 5, kWhite);
  }
  s.Sparkles(10, 3, s.TopBand(), 80, 0.9f);
  s.Sparkles(5, 4, s.Middle(), 50, 0.5f);
}

void Fairground(Scene& s) {
  s.Sky({{0, Hex(0xCDB4F5)}, {0.5f, Hex(0xF3D9F5)}, {1, Hex(0xFFE1CC)}});
  s.Glow({s.X(0.5f), s.Bot(1500)}, s.S(700), Hex(0xFFF1C9), 0.6f);
  // The big wheel on the left: spokes, a rim of lights and little coloured cabins.
  const Vec2 hub{s.X(0.24f), s.Bot(1480)};
  const float r = s.S(300);
  // The stand comes before the spokes and the rim so that the wheel turns in front of it.
  s.Solid(Convex{{{hub.x, hub.y}, {hub.x + s.S(120), s.Bot(1900)}, {hub.x - s.S(120), s.Bot(1900)}}, s.S(6)}, Hex(0xB9A6E0), 4);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    Fill(s.c, Capsule{hub, {hub.x + std::cos(a) * r, hub.y + std::sin(a) * r}, s.S(5)}, Hex(0xFFF6FB));
  }
  Stroke(s.c, Circle{hub, r}, s.S(16), Hex(0xF06BA8));
  Stroke(s.c, Circle{hub, r}, s.S(6), Hex(0xFFB7D7));
  for (int i = 0; i < 16; ++i) {
    const float a = i * kPi / 8;
    Fill(s.c, Circle{{hub.x + std::cos(a) * r, hub.y + std::sin(a) * r}, s.S(8)}, Hex(0xFFF3B0));
  }
  for (int i = 0; i < 8; ++i) {
    // Half a step further than the spokes, so a cabin hangs midway between two of them.
    const float a = i * kPi / 4 + kPi / 8;
    const Vec2 at{hub.x + std::cos(a) * r, hub.y + std::sin(a) * r};
    // The box is placed straight below its point on the rim and is not rotated with it, so the
    // cabins hang upright all round the wheel.
    s.Round(RoundRect{{at.x - s.S(34), at.y + s.S(6), at.x + s.S(34), at.y + s.S(62)}, s.S(14)}, kRainbow[i % 6], 3);
    Fill(s.c, Capsule{at, {at.x, at.y + s.S(8)}, s.S(3)}, Hex(0x9C82C8));
  }
  s.Round(Circle{hub, s.S(30)}, Hex(0xFFD84A));
  // A striped carousel roof on the right.
  const Vec2 top{s.X(0.78f), s.Bot(1330)};
  const float half = s.S(230);
  const Convex roof{{{top.x, top.y}, {top.x + half, top.y + s.S(150)}, {top.x - half, top.y + s.S(150)}}, s.S(10)};
  for (float px : {-0.8f, -0.3f, 0.3f, 0.8f})
    s.Solid(RoundRect{{top.x + px * half - s.S(9), top.y + s.S(150), top.x + px * half + s.S(9), s.Bot(1800)}, s.S(6)}, Hex(0xFFE066), 3);
  FillOutlined(s.c, roof, [&](float x, float y) {
    // Dividing by the depth below the tip makes the stripes fan out from a point 20 units above
    // it. The lower bound of 1 keeps the divisor positive near the tip.
    const float v = (x - top.x) / std::max(y - top.y + s.S(20), 1.0f) * 3.0f;
    return Mix(Hex(0xFF8FB8), kWhite, Stripe(v, 0.05f));
  }, s.S(5), Hex(0xD9548F));
  for (int i = 0; i < 7; ++i)
    s.Round(Circle{{top.x - half + i * half / 3, top.y + s.S(160)}, s.S(26)}, kRainbow[i % 6], 3);
  s.Round(Circle{top, s.S(20)}, Hex(0xFFD84A), 3);
  Fill(s.c, Capsule{{top.x, top.y - s.S(18)}, {top.x, top.y - s.S(70)}, s.S(3)}, Hex(0x9C82C8));
  Pennant(s, {top.x + s.S(30), top.y - s.S(70)}, s.S(60), s.S(36), kPinkDeep);
  // Ground: a lilac path with lamp dots.
  s.Hill(s.X(0.5f), s.Bot(1800), s.X(0.8f), s.S(260), Hex(0xE9C9F2));
  s.Dots(20, 5, {0, s.Bot(1820), s.W, s.H}, 6, Hex(0xFFF3B0));
  Bunting(s, s.Top(110), s.S(130), 8, 0);
  s.Sparkles(8, 6, {0, s.Top(260), s.W, s.Top(560)}, 70, 0.8f);
}

void Beach(Scene& s) {
  s.Sky({{0, Hex(0x8FD3FF)}, {0.5f, Hex(0xCDEBFF)}, {1, Hex(0xE6F6FF)}});
  const Vec2 sun{s.X(0.8f), s.Top(250)};
  Sun(s, sun, s.S(120));
  s.Cloud({s.X(0.3f), s.Top(300)}, s.S(70));
  // The sea, calm and turquoise, with lines of foam, then the sand.
  const float sea = s.Bot(1380);
  // The water runs on below the screen, and the sand painted later covers its lower part. The
  // gradient ends at 1640, about where the sand begins.
  Fill(s.c, RoundRect{{-s.S(60), sea, s.W + s.S(60), s.H + s.S(60)}, 0},
       Fade{sea, s.Bot(1640), Hex(0x4FD1D9), Hex(0x9DECE6)});
  Fill(s.c, Capsule{{-s.S(20), sea}, {s.W + s.S(20), sea}, s.S(3)}, WithAlpha(kWhite, 0.8f));
  for (int i = 0; i < 3; ++i) {
    const float y = sea + s.S(60 + i * 70);
    // The steps are a fixed design length, so a wider screen gets more foam dashes and not longer
    // ones. Each row starts 60 units further right than the last.
    for (float x = s.X(0.05f) + i * s.S(60); x < s.W; x += s.S(230))
      Fill(s.c, Capsule{{x, y}, {x + s.S(80), y}, s.S(4)}, WithAlpha(kWhite, 0.6f));
  }
  const Waves sand{s.Bot(1620), s.S(14), s.S(380)};
  // The same wave grown by 26 units has its edge that much higher. The sand then covers the rest
  // and leaves a strip of foam along the shore.
  Fill(s.c, Grow(sand, s.S(26)), WithAlpha(kWhite, 0.85f));
  s.Solid(Clip(sand, s.Wide()), Hex(0xFFE2A8), 4, 0.25f);
  s.Dots(30, 8, {0, s.Bot(1700), s.W, s.H}, 4, Hex(0xE8BF7A));
  // A palm on the left, leaning over the sand: a ringed trunk and long drooping leaves.
  const Vec2 foot{s.X(0.1f), s.Bot(1800)}, crown{s.X(0.2f), s.Bot(1040)};
  const int rings = 9;
  for (int i = 0; i < rings; ++i) {
    auto at = [&](float t) {
      // The sine is zero at both ends and 1 halfway, so the trunk bows 70 units to the right but
      // still joins foot and crown.
      return Vec2{foot.x + (crown.x - foot.x) * t + std::sin(t * kPi) * s.S(70), foot.y + (crown.y - foot.y) * t};
    };
    // The radius shrinks from 34 at the foot to 22 at the top. Neighbouring pieces share an end
    // point, and their outlines make the rings.
    s.Solid(Capsule{at(i / float(rings)), at((i + 1) / float(rings)), s.S(34 - i * 1.5f)}, Hex(0xD9A066), 3);
  }
  // Each row gives the side (-1 left, 1 right), the radius of the curve in design units and the
  // angle it sweeps.
  const float leaves[][3] = {{-1, 240, 1.25f}, {-1, 150, 1.2f}, {1, 280, 1.15f}, {1, 180, 1.3f}, {1, 110, 0.9f}, {-1, 90, 0.8f}};
  for (const auto& l : leaves) {
    const float r = s.S(l[1]), d = l[0];
    // The circle's centre is one radius below the crown, so its highest point, at minus half pi,
    // is the crown. From there a leaf sweeps out and down to its side.
    const Vec2 o{crown.x, crown.y + r};
    const float from = d > 0 ? -kPi * 0.5f : -kPi * 0.5f - l[2], to = d > 0 ? -kPi * 0.5f + l[2] : -kPi * 0.5f;
    s.Solid(Arc(o, r, from, to, s.S(30)), Hex(0x6FCF7F), 3, 0.2f);
    Fill(s.c, Arc(o, r, from, to, s.S(4)), WithAlpha(Hex(0xB8F0B8), 0.8f));
  }
  s.Round(Circle{{crown.x + s.S(22), crown.y + s.S(34)}, s.S(24)}, Hex(0xB07A52), 3);
  s.Round(Circle{{crown.x - s.S(16), crown.y + s.S(44)}, s.S(22)}, Hex(0xB07A52), 3);
  // A beach umbrella and a ball on the right.
  const Vec2 pole{s.X(0.8f), s.Bot(1560)};
  s.Solid(Capsule{pole, {pole.x + s.S(30), s.Bot(1840)}, s.S(8)}, kCream, 3);
  // The rectangle cuts the circle 40 units below the pole's top, which leaves a dome with a
  // straight lower edge.
  const auto canopy = Intersect(Circle{{pole.x, pole.y + s.S(110)}, s.S(200)}, RoundRect{{pole.x - s.S(220), pole.y - s.S(100), pole.x + s.S(220), pole.y + s.S(40)}, 0});
  FillOutlined(s.c, canopy, [&](float x, float y) {
    // The angle is measured about the dome's own centre, so the stripes spread like an umbrella's
    // ribs.
    const float v = FastAtan2(y - pole.y - s.S(110), x - pole.x) / kPi * 7.0f;
    return Mix(Hex(0xFF7A7A), kWhite, Stripe(v, 0.02f));
  }, s.S(4), Hex(0xD9545F));
  s.Round(Circle{{s.X(0.62f), s.Bot(1800)}, s.S(52)}, Hex(0xFF8FB8));
  Fill(s.c, Intersect(Circle{{s.X(0.62f), s.Bot(1800)}, s.S(52)}, RoundRect{{s.X(0.62f) - s.S(60), s.Bot(1786), s.X(0.62f) + s.S(60), s.Bot(1810)}, 0}), kWhite);
  s.Round(Star({s.X(0.44f), s.Bot(1850)}, s.S(40)), Hex(0xFFA552), 3);
  s.Sparkles(6, 9, {0, sea, s.W, s.Bot(1600)}, 60, 0.8f);
}

void UnderTheSea(Scene& s) {
  s.Sky({{0, Hex(0x9FE7F2)}, {0.45f, Hex(0x5FC8E6)}, {1, Hex(0x3E9CD6)}});
  // Light falling from the surface in soft shafts.
  for (int i = 0; i < 4; ++i) {
    const float x = s.X(0.12f + i * 0.26f);
    // The shaft leans right on its way down, and its white fades from 0.28 to nothing at 1500.
    Fill(s.c, Convex{{{x - s.S(40), 0}, {x + s.S(40), 0}, {x + s.S(160), s.Bot(1500)}, {x + s.S(20), s.Bot(1500)}}, 0},
         Fade{0, s.Bot(1500), WithAlpha(kWhite, 0.28f), WithAlpha(kWhite, 0)}, s.S(30));
  }
  // Bubbles rising.
  Random rnd(12);
  for (int i = 0; i < 26; ++i) {
    // A draw decides between the top band and the bottom one, so no bubble is centred in the calm
    // middle where the candy sits.
    const Vec2 at{s.X(rnd.Range(0.03f, 0.97f)), rnd.Range(0.0f, 1.0f) < 0.5f ? s.Top(rnd.Range(40, 540)) : s.Bot(rnd.Range(1300, 1700))};
    const float r = s.S(rnd.Range(10, 28));
    Stroke(s.c, Circle{at, r}, s.S(4), WithAlpha(kWhite, 0.75f));
    s.Gloss({at.x - r * 0.35f, at.y - r * 0.35f}, r * 0.25f, r * 0.18f, 0.8f);
  }
  // A fish at the top, one at the bottom.
  auto fish = [&](Vec2 at, float k, Color col, bool left) {
    // The direction the fish faces. The tail is placed with -d and the eye with +d, so one drawing
    // serves both ways.
    const float d = left ? -1.0f : 1.0f;
    s.Round(Convex{{{at.x - d * s.S(70) * k, at.y}, {at.x - d * s.S(130) * k, at.y - s.S(50) * k}, {at.x - d * s.S(130) * k, at.y + s.S(50) * k}}, s.S(8)}, Darker(col, 0.05f), 3);
    s.Round(Ellipse{at, {s.S(90) * k, s.S(60) * k}}, col);
    Fill(s.c, Intersect(Ellipse{at, {s.S(90) * k, s.S(60) * k}}, Capsule{{at.x - d * s.S(10) * k, at.y - s.S(70) * k}, {at.x - d * s.S(10) * k, at.y + s.S(70) * k}, s.S(12) * k}), WithAlpha(kWhite, 0.8f));
    const Vec2 eye{at.x + d * s.S(48) * k, at.y - s.S(12) * k};
    Fill(s.c, Circle{eye, s.S(14) * k}, Hex(0x4A2F55));
    Fill(s.c, Circle{{eye.x - s.S(4) * k, eye.y - s.S(5) * k}, s.S(5) * k}, kWhite);
  };
  fish({s.X(0.7f), s.Top(300)}, 1.2f, Hex(0xFFA552), true);
  fish({s.X(0.25f), s.Top(160)}, 0.7f, Hex(0xFFE066), false);
  // Sand, seaweed, coral and a starfish along the bottom.
  const Waves sand{s.Bot(1700), s.S(20), s.S(420)};
  for (int i = 0; i < 6; ++i) {
    // The two remainders vary the spacing and the height, from 260 to 440 units, so the plants do
    // not look like a row of copies.
    const float x = s.X(0.04f + i * 0.19f + (i % 2) * 0.03f), h = s.S(260 + (i % 3) * 90);
    for (int j = 0; j < 6; ++j) {
      const float t0 = j / 6.0f, t1 = (j + 1) / 6.0f;
      // The start of each piece is the end of the one before, so the stalk has no gaps. Adding i
      // to the angle makes the plants sway differently.
      const Vec2 a{x + std::sin(t0 * 6 + i) * s.S(24), s.Bot(1760) - h * t0}, b{x + std::sin(t1 * 6 + i) * s.S(24), s.Bot(1760) - h * t1};
      s.Solid(Capsule{a, b, s.S(20 - j * 2)}, i % 2 ? Hex(0x6FCF9F) : Hex(0x8EDB7A), 3);
    }
  }
  // Painted after the seaweed, whose roots at 1760 lie below the sand's edge near 1700 and are
  // buried by it.
  s.Solid(Clip(sand, s.Wide()), Hex(0xFFE2B8), 4, 0.2f);
  for (int i = 0; i < 3; ++i) {
    const Vec2 c{s.X(0.3f + i * 0.3f), s.Bot(1760)};
    Puffs coral;
    coral.Add(Circle{{c.x, c.y - s.S(60)}, s.S(40)});
    coral.Add(Circle{{c.x - s.S(50), c.y - s.S(30)}, s.S(32)});
    coral.Add(Circle{{c.x + s.S(50), c.y - s.S(20)}, s.S(30)});
    coral.Add(Circle{{c.x, c.y}, s.S(34)});
    s.Round(coral, i == 1 ? Hex(0xC3A3F5) : Hex(0xFF8FB8));
    s.Dots(6, 40 + i, coral.Bounds(), 5, kWhite);
  }
  s.Round(Star({s.X(0.12f), s.Bot(1850)}, s.S(55)), Hex(0xFF7A7A), 3);
  s.Round(Circle{{s.X(0.88f), s.Bot(1860)}, s.S(30)}, Hex(0xFFF1F6), 3);
}

void OuterSpace(Scene& s) {
  s.Sky({{0, Hex(0x2A2466)}, {0.5f, Hex(0x43338A)}, {1, Hex(0x6A4AA8)}});
  s.Glow({s.X(0.5f), s.H * 0.5f}, s.S(700), Hex(0xB38CFF), 0.25f);
  s.Dots(90, 21, {0, 0, s.W, s.H}, 3, kWhite);
  // A big ringed planet at the top right.
  const Vec2 p{s.X(0.7f), s.Top(290)};
  const Ellipse ring{p, {s.S(290), s.S(70)}};
  // The ring is drawn in two halves around the planet. This upper half comes first and passes
  // behind it; the inner ellipse, 30 units smaller, is the hole.
  const auto back = Subtract(Intersect(ring, RoundRect{{p.x - s.S(300), p.y - s.S(80), p.x + s.S(300), p.y}, 0}), Grow(ring, -s.S(30)));
  s.Solid(back, Hex(0xFFD8A8), 3);
  s.Round(Circle{p, s.S(170)}, Hex(0xFF9CC8));
  for (float y : {-60.0f, 40.0f})
    Fill(s.c, Intersect(Circle{p, s.S(170)}, Ellipse{{p.x, p.y + s.S(y)}, {s.S(200), s.S(18)}}), WithAlpha(Hex(0xF06BA8), 0.5f));
  // The lower half, painted after the planet, passes in front of it. Both halves need the same
  // hole or they would not meet at the sides.
  const auto front = Subtract(Intersect(ring, RoundRect{{p.x - s.S(300), p.y, p.x + s.S(300), p.y + s.S(80)}, 0}), Grow(ring, -s.S(30)));
  s.Solid(front, Hex(0xFFD8A8), 3);
  s.Round(Circle{{s.X(0.16f), s.Top(180)}, s.S(60)}, Hex(0x8CE0C8));
  s.Round(Circle{{s.X(0.34f), s.Top(420)}, s.S(32)}, Hex(0x8CC8FF));
  // Stars, and a moon surface along the bottom with craters and a little flag.
  for (int i = 0; i < 5; ++i) {
    // Stars alternate between the end of the top band and the start of the ground, which leaves
    // the middle to the candy.
    const Vec2 at{s.X(0.08f + i * 0.21f), i % 2 ? s.Top(520) : s.Bot(1330)};
    s.Round(Star(at, s.S(34 + (i % 3) * 10)), Hex(0xFFE066), 3);
  }
  s.Hill(s.X(0.3f), s.Bot(1640), s.X(0.8f), s.S(400), Hex(0xD8D1EA));
  s.Hill(s.X(0.9f), s.Bot(1720), s.X(0.6f), s.S(300), Hex(0xC9BFE6));
  // The pairs mix units: x is a fraction of the width, y a design height measured from the bottom
  // edge.
  for (const auto& c : {Vec2{0.2f, 1740}, Vec2{0.52f, 1820}, Vec2{0.82f, 1850}, Vec2{0.38f, 1690}}) {
    const Ellipse cr{{s.X(c.x), s.Bot(c.y)}, {s.S(70), s.S(22)}};
    Fill(s.c, cr, Hex(0xB3A8D6));
    // The positive offset darkens the inside of the upper rim, so the spot reads as a hollow and
    // not as a bump.
    InnerShade(s.c, cr, {0, s.S(8)}, s.S(6), WithAlpha(Hex(0x8C80B8), 0.8f));
  }
  const Vec2 flag{s.X(0.7f), s.Bot(1700)};
  Fill(s.c, Capsule{flag, {flag.x, flag.y - s.S(170)}, s.S(5)}, Hex(0xF4F1FF));
  s.Solid(Convex{{{flag.x, flag.y - s.S(170)}, {flag.x + s.S(90), flag.y - s.S(145)}, {flag.x, flag.y - s.S(120)}}, s.S(4)}, Hex(0xFF7A7A), 3);
  s.Sparkles(8, 22, {0, 0, s.W, s.H * 0.9f}, 70, 0.9f);
}

void RainbowSky(Scene& s) {
  s.Sky({{0, Hex(0x9ED8FF)}, {0.6f, Hex(0xD6EEFF)}, {1, Hex(0xF0F9FF)}});
  // A huge rainbow over the top, its feet in clouds at either side.
  const Vec2 o{s.X(0.5f), s.Top(720)};
  // At 1080 wide, 0.46 of the width is 496.8, so the 500 wins. A wide tablet takes the fraction,
  // and the rainbow still spans the screen.
  const float outer = std::max(s.X(0.46f), s.S(500)), band = s.S(44);
  for (int i = 0; i < 6; ++i) {
    const float r = outer - band * (i + 0.5f);
    // Half a pixel more than half the band makes neighbours overlap, so no thin line of sky shows
    // between two colours.
    Fill(s.c, Arc(o, r, kPi, 2 * kPi, band * 0.5f + 0.5f), kRainbow[i]);
  }
  // An arc along the middle of all six bands, with half their total width as its thickness, has
  // the outline of the whole rainbow.
  Stroke(s.c, Arc(o, outer - band * 3, kPi, 2 * kPi, band * 3), s.S(3), WithAlpha(Darker(kRainbow[0], 0.2f), 0.5f));
  // The cloud is centred on the six bands' foot and painted after them, to hide their straight
  // ends.
  s.Cloud({o.x - outer + band * 3, o.y + s.S(10)}, s.S(110));
  s.Cloud({o.x + outer - band * 3, o.y + s.S(10)}, s.S(110));
  s.Cloud({s.X(0.5f), s.Top(140)}, s.S(60));
  s.Glow({s.X(0.1f), s.Top(80)}, s.S(360), Hex(0xFFF3B0), 0.8f);
  // Clouds piled along the bottom.
  for (int i = 0; i < 5; ++i)
    s.Cloud({s.X(0.05f + i * 0.24f), s.Bot(1700 + (i % 2) * 90)}, s.S(140 - (i % 2) * 20));
  s.Cloud({s.X(0.35f), s.Bot(1880)}, s.S(150));
  s.Cloud({s.X(0.8f), s.Bot(1900)}, s.S(150));
  s.Sparkles(10, 31, {0, 0, s.W, s.Top(760)}, 80, 0.9f);
  s.Sparkles(4, 32, s.Middle(), 50, 0.5f);
}

void Forest(Scene& s) {
  s.Sky({{0, Hex(0xC8F0D8)}, {0.6f, Hex(0xE8F9EC)}, {1, Hex(0xD8F2C8)}});
  s.Glow({s.X(0.75f), s.Top(150)}, s.S(420), Hex(0xFFF3B0), 0.8f);
  // Tall pines at the edges framing the scene, round trees behind the meadow.
  for (int i = 0; i < 5; ++i)
    RoundTree(s, {s.X(0.05f + i * 0.225f), s.Bot(1660)}, s.S(380 + (i % 2) * 60), i % 2 ? Hex(0x7FD08A) : Hex(0x9FE0A0));
  // The tall pines stand in front of the round trees. The hill painted next starts at 1650 and
  // covers their feet at 1760.
  Pine(s, {s.X(0.06f), s.Bot(1760)}, s.S(1040), Hex(0x5FBF7F));
  Pine(s, {s.X(0.95f), s.Bot(1760)}, s.S(900), Hex(0x6FCF8F));
  s.Hill(s.X(0.5f), s.Bot(1650), s.X(0.9f), s.S(320), Hex(0xB8E89A));
  // Mushrooms in the grass.
  for (int i = 0; i < 3; ++i) {
    const Vec2 f{s.X(0.3f + i * 0.2f), s.Bot(1810 + (i % 2) * 50)};
    const float k = 1.0f - (i % 2) * 0.3f;
    s.Solid(RoundRect{{f.x - s.S(22) * k, f.y - s.S(70) * k, f.x + s.S(22) * k, f.y}, s.S(12) * k}, kCream, 3);
    // The cap is the upper half of an ellipse, cut flat at its centre. The stem reaches 4 units
    // higher, scaled by k, so no gap shows between them.
    const auto cap = Intersect(Ellipse{{f.x, f.y - s.S(66) * k}, {s.S(70) * k, s.S(54) * k}}, RoundRect{{f.x - s.S(80), f.y - s.S(130), f.x + s.S(80), f.y - s.S(66) * k}, 0});
    s.Round(cap, Hex(0xFF7A7A), 3);
    for (float dx : {-0.5f, 0.1f, 0.55f}) Fill(s.c, Circle{{f.x + dx * s.S(60) * k, f.y - s.S(92) * k + std::fabs(dx) * s.S(20) * k}, s.S(9) * k}, kWhite);
  }
  s.Dots(24, 41, {0, s.Bot(1680), s.W, s.H}, 5, Hex(0xFFF3B0));
  // Leaves hanging in from the top.
  for (int i = 0; i < 4; ++i) s.Round(Ellipse{{s.X(0.1f + i * 0.28f), s.Top(10)}, {s.S(150), s.S(80)}}, Hex(0x8ED89A));
  // Two round little birds on the grass.
  for (int i = 0; i < 2; ++i) {
    const Vec2 b{s.X(0.2f + i * 0.58f), s.Bot(1760 + i * 40)};
    // The left bird faces right and the right one left, so they look at each other. Beak and eye
    // use +d, the tail -d.
    const float d = i == 0 ? 1.0f : -1.0f;
    const Color feathers = i == 0 ? Hex(0x8CC8FF) : Hex(0xFFB35C);
    s.Round(Convex{{{b.x - d * s.S(40), b.y}, {b.x - d * s.S(86), b.y - s.S(34)}, {b.x - d * s.S(80), b.y + s.S(6)}}, s.S(6)}, Darker(feathers, 0.1f), 3);
    s.Round(Circle{b, s.S(44)}, feathers);
    s.Round(Ellipse{{b.x - d * s.S(8), b.y + s.S(8)}, {s.S(24), s.S(16)}}, Lighter(feathers, 0.3f), 2);
    s.Solid(Convex{{{b.x + d * s.S(40), b.y - s.S(12)}, {b.x + d * s.S(66), b.y - s.S(4)}, {b.x + d * s.S(40), b.y + s.S(4)}}, s.S(3)}, Hex(0xFFD84A), 2);
    Fill(s.c, Circle{{b.x + d * s.S(18), b.y - s.S(14)}, s.S(7)}, Hex(0x4A2F55));
    Fill(s.c, Circle{{b.x + d * s.S(16), b.y - s.S(17)}, s.S(2.5f)}, kWhite);
    for (float k : {-10.0f, 10.0f}) Fill(s.c, Capsule{{b.x + s.S(k), b.y + s.S(42)}, {b.x + s.S(k), b.y + s.S(58)}, s.S(3)}, Hex(0xE8893E));
  }
  s.Sparkles(8, 42, {0, s.Top(160), s.W, s.Top(560)}, 60, 0.8f);
}

void SnowyMountains(Scene& s) {
  s.Sky({{0, Hex(0xA9D4FF)}, {0.55f, Hex(0xDCEEFF)}, {1, Hex(0xF2F8FF)}});
  s.Glow({s.X(0.2f), s.Top(200)}, s.S(400), kWhite, 0.8f);
  // The flakes are painted before the mountains and the snowy ground, which cover those that fall
  // on them.
  s.Dots(60, 51, {0, 0, s.W, s.H}, 6, kWhite);
  // Mountains, tall at the sides, with snow caps.
  const float peaks[][3] = {{0.12f, 1090, 1.0f}, {0.86f, 1150, 0.9f}, {0.5f, 1330, 0.8f}};
  // Each row holds the place across, the height of the tip and the scale of the width. The low
  // middle peak comes last and stands in front of the other two.
  for (const auto& p : peaks) {
    const Vec2 tip{s.X(p[0]), s.Bot(p[1])};
    const float half = s.S(560) * p[2];
    const Convex m{{{tip.x, tip.y}, {tip.x + half, s.Bot(1800)}, {tip.x - half, s.Bot(1800)}}, s.S(30)};
    // One pass: a wavy snow cap, the lit face on the left and the shaded one on the right of
    // a ridge running down from the peak.
    const float capY = tip.y + (s.Bot(1800) - tip.y) * 0.32f, wave = s.S(110), lift = s.S(20);
    const Color lit = Hex(0xC4C1F5), shaded = Hex(0xA39EE6), snow = Hex(0xFBFDFF), snowShade = Hex(0xDCE4FA);
    const float slope = 0.18f;  // the ridge leans right as it comes down
    FillOutlined(s.c, m, [&](float x, float y) {
      // The ridge moves right by 0.18 of the way down: 100 pixels below the tip it is 18 to the
      // right.
      const float ridge = tip.x + (y - tip.y) * slope;
      // 0 on the lit side and 1 on the shaded one, with a soft change over two units either side
      // of the ridge.
      const float side = SmoothStep(-s.S(2), s.S(2), x - ridge);
      const float snowLine = capY - std::sin((x / wave) * 2 * kPi) * lift;
      const float inSnow = 1.0f - SmoothStep(-s.S(1), s.S(1), y - snowLine);
      // Rock and snow are each split into light and shade first, and then the snow line chooses
      // between them, so the ridge runs on through the cap.
      return Mix(Mix(lit, shaded, side), Mix(snow, snowShade, side), inSnow);
    }, s.S(4), Darker(shaded, 0.28f));
  }
  s.Cloud({s.X(0.7f), s.Top(300)}, s.S(70));
  s.Cloud({s.X(0.25f), s.Top(450)}, s.S(50));
  // Snowy ground with pines.
  const Waves snow{s.Bot(1700), s.S(22), s.S(500)};
  // Clipped so that the gradient spans the visible snow and not the wave's huge box.
  s.Solid(Clip(snow, s.Wide()), Hex(0xF4F9FF), 4, 0.3f);
  for (int i = 0; i < 4; ++i)
    Pine(s, {s.X(0.08f + i * 0.28f + (i % 2) * 0.06f), s.Bot(1800 + (i % 2) * 40)}, s.S(260 - (i % 2) * 50), Hex(0x6FCF9F), true);
  // The balls meet at about 1790, and the scarf painted last lies over that joint.
  s.Round(Circle{{s.X(0.72f), s.Bot(1830)}, s.S(42)}, kWhite, 3);  // a snowman
  s.Round(Circle{{s.X(0.72f), s.Bot(1760)}, s.S(30)}, kWhite, 3);
  Fill(s.c, Convex{{{s.X(0.72f), s.Bot(1756)}, {s.X(0.72f) + s.S(30), s.Bot(1762)}, {s.X(0.72f), s.Bot(1766)}}, s.S(2)}, Hex(0xFFA552));
  s.Solid(RoundRect{{s.X(0.72f) - s.S(34), s.Bot(1790), s.X(0.72f) + s.S(34), s.Bot(1802)}, s.S(6)}, Hex(0xFF7A7A), 2);
  s.Sparkles(6, 52, s.TopBand(), 70, 0.8f);
}

void Garden(Scene& s) {
  s.Sky({{0, Hex(0xA9DBFF)}, {0.6f, Hex(0xE3F4FF)}, {1, Hex(0xF0FFF0)}});
  s.Glow({s.X(0.85f), s.Top(120)}, s.S(380), Hex(0xFFF3B0), 0.8f);
  s.Cloud({s.X(0.3f), s.Top(220)}, s.S(80));
  // A white picket fence across, grass in front, flowers in the grass.
  const float rail = s.Bot(1470);
  s.Solid(RoundRect{{-s.S(20), rail, s.W + s.S(20), rail + s.S(26)}, s.S(8)}, kWhite, 3);
  s.Solid(RoundRect{{-s.S(20), rail + s.S(110), s.W + s.S(20), rail + s.S(136)}, s.S(8)}, kWhite, 3);
  // Pickets stand a fixed 110 units apart, so a wider screen gets more of them. They end at 1700,
  // and the hill painted next covers their feet.
  for (float x = s.S(40); x < s.W; x += s.S(110))
    s.Solid(Convex{{{x - s.S(30), rail - s.S(40)}, {x, rail - s.S(80)}, {x + s.S(30), rail - s.S(40)}, {x + s.S(30), rail + s.S(230)}, {x - s.S(30), rail + s.S(230)}}, s.S(6)}, Hex(0xFFFDF8), 3);
  s.Hill(s.X(0.5f), s.Bot(1640), s.X(0.9f), s.S(340), Hex(0xA8E38E));
  // Painted after the hill so that the stem, which ends at 1820, stands in front of the grass.
  Flower(s, {s.X(0.13f), s.Bot(1300)}, s.S(110), s.S(520), Hex(0xFFD84A), Hex(0xB07A52), 10);  // a sunflower
  Flower(s, {s.X(0.88f), s.Bot(1420)}, s.S(84), s.S(400), Hex(0xFF8FB8), Hex(0xFFE066));
  // A bed of tulips and daisies along the front.
  const Color tulips[] = {Hex(0xFF6F8F), Hex(0xFFB35C), Hex(0xC3A3F5), Hex(0xFF8FB8), Hex(0xFFE066), Hex(0xFF6F8F)};
  for (int i = 0; i < 6; ++i)
    Tulip(s, {s.X(0.08f + i * 0.17f), s.Bot(1690 + (i % 2) * 50)}, s.S(46), s.S(200 - (i % 2) * 40), tulips[i]);
  for (int i = 0; i < 5; ++i)
    Flower(s, {s.X(0.16f + i * 0.17f), s.Bot(1810 + (i % 2) * 30)}, s.S(34), s.S(90), kWhite, Hex(0xFFD84A), 8);
  // A butterfly and a ladybird.
  const Vec2 b{s.X(0.74f), s.Top(400)};
  for (float d : {-1.0f, 1.0f}) {
    s.Round(Ellipse{{b.x + d * s.S(52), b.y - s.S(24)}, {s.S(52), s.S(58)}}, Hex(0xFF8FB8), 3);
    s.Round(Ellipse{{b.x + d * s.S(40), b.y + s.S(40)}, {s.S(36), s.S(32)}}, Hex(0xC3A3F5), 3);
    Fill(s.c, Circle{{b.x + d * s.S(56), b.y - s.S(30)}, s.S(16)}, WithAlpha(kWhite, 0.75f));
    // The two ranges mirror each other: an angle a on one side is 3 pi - a on the other, so 1.05
    // pi becomes 1.95 pi.
    Fill(s.c, Arc({b.x + d * s.S(30), b.y - s.S(56)}, s.S(30), d < 0 ? kPi * 1.5f : kPi * 1.05f, d < 0 ? kPi * 1.95f : kPi * 1.5f, s.S(3)), Hex(0x7A5C8F));
  }
  s.Solid(Capsule{{b.x, b.y - s.S(50)}, {b.x, b.y + s.S(60)}, s.S(12)}, Hex(0x7A5C8F), 2);
  const Vec2 l{s.X(0.5f), s.Top(200)};
  s.Round(Circle{l, s.S(30)}, Hex(0xFF6F6F), 3);
  Fill(s.c, Circle{{l.x + s.S(28), l.y}, s.S(14)}, Hex(0x4A2F55));
  Fill(s.c, Capsule{{l.x - s.S(28), l.y}, {l.x + s.S(20), l.y}, s.S(2)}, Hex(0x4A2F55));
  for (const Vec2 d : {Vec2{-12, -12}, Vec2{6, -14}, Vec2{-6, 14}, Vec2{8, 12}}) Fill(s.c, Circle{{l.x + s.S(d.x), l.y + s.S(d.y)}, s.S(6)}, Hex(0x4A2F55));
  s.Sparkles(6, 61, s.TopBand(), 60, 0.8f);
}

void NightSky(Scene& s) {
  s.Sky({{0, Hex(0x2E3A8C)}, {0.55f, Hex(0x5A5AB8)}, {1, Hex(0x8A7FD0)}});
  s.Dots(80, 71, {0, 0, s.W, s.H * 0.85f}, 3.5f, kWhite);
  // A big smiling crescent moon at the top left.
  const Vec2 m{s.X(0.3f), s.Top(300)};
  s.Glow(m, s.S(420), Hex(0xFFF3B0), 0.35f);
  // The second circle, moved right and up, cuts away the upper right and leaves a crescent. The
  // eye and cheek sit to the lower left, where moon is left to carry them.
  const auto moon = Subtract(Circle{m, s.S(180)}, Circle{{m.x + s.S(90), m.y - s.S(50)}, s.S(160)});
  s.Round(moon, Hex(0xFFE58A));
  Fill(s.c, Arc({m.x - s.S(70), m.y + s.S(20)}, s.S(22), kPi * 1.15f, kPi * 1.85f, s.S(5)), Hex(0xC9A13E));
  Fill(s.c, Ellipse{{m.x - s.S(60), m.y + s.S(60)}, {s.S(22), s.S(14)}}, WithAlpha(Hex(0xFF9CC8), 0.6f), s.S(6));
  for (int i = 0; i < 6; ++i) {
    // Two rows of three: the remainder of i gives the column, and the whole-number division gives
    // the row, 260 units lower.
    const Vec2 at{s.X(0.55f + (i % 3) * 0.17f), s.Top(120 + (i / 3) * 260 + (i % 2) * 60)};
    s.Round(Star(at, s.S(30 + (i % 3) * 12)), Hex(0xFFE066), 3);
  }
  // Sleepy clouds and dark-blue hills at the bottom with lit windows of a little village.
  s.Cloud({s.X(0.8f), s.Bot(1350)}, s.S(70), Hex(0x9C94D8), Hex(0xE6E1FF), 0.8f);
  s.Hill(s.X(0.25f), s.Bot(1560), s.X(0.7f), s.S(420), Hex(0x6F6AC8));
  s.Hill(s.X(0.85f), s.Bot(1640), s.X(0.6f), s.S(360), Hex(0x5E5AB8));
  for (int i = 0; i < 4; ++i) {
    const Vec2 h{s.X(0.15f + i * 0.23f), s.Bot(1820 - (i % 2) * 40)};
    const Color roofs[] = {Hex(0xE88AB8), Hex(0x7FB6E0), Hex(0xB08AE0), Hex(0x6FC7A8)};
    s.Solid(RoundRect{{h.x - s.S(56), h.y - s.S(86), h.x + s.S(56), h.y}, s.S(6)}, Hex(0x9A94E0), 3);
    s.Solid(Convex{{{h.x - s.S(72), h.y - s.S(80)}, {h.x, h.y - s.S(146)}, {h.x + s.S(72), h.y - s.S(80)}}, s.S(6)}, roofs[i], 3);
    // The glow falls on the wall first, and the window is painted over it so that the pane stays
    // crisp.
    s.Glow({h.x, h.y - s.S(44)}, s.S(60), Hex(0xFFE58A), 0.5f);
    s.Solid(RoundRect{{h.x - s.S(18), h.y - s.S(62), h.x + s.S(18), h.y - s.S(26)}, s.S(5)}, Hex(0xFFE58A), 2);
  }
  s.Sparkles(10, 72, {0, 0, s.W, s.H * 0.8f}, 70, 0.9f);
}

void CircusTent(Scene& s) {
  s.Sky({{0, Hex(0xFFE9A3)}, {0.6f, Hex(0xFFF4D6)}, {1, Hex(0xFFE2C8)}});
  // Scalloped red-and-white curtains across the top.
  const float drop = s.Top(170);
  for (int i = 0; i < 8; ++i) {
    const float w = s.W / 8, x0 = i * w;
    // The strips share the screen's width, so the round end takes its radius from the strip and
    // not from the design scale. The extra pixel on each side closes the seams, and the top starts
    // above the picture to hide its outline.
    const auto scallop = Join(RoundRect{{x0 - 1, -s.S(40), x0 + w + 1, drop}, 0}, Circle{{x0 + w * 0.5f, drop}, w * 0.5f});
    s.Solid(scallop, i % 2 ? kWhite : Hex(0xFF6F7F), 3);
  }
  // Nine knobs for eight strips: one at each seam and one at each edge of the screen.
  for (int i = 0; i <= 8; ++i) s.Round(Circle{{s.W * i / 8, drop}, s.S(14)}, Hex(0xFFD84A), 2);
  // The big top, striped, with a flag.
  const Vec2 top{s.X(0.5f), s.Bot(1280)};
  // At least 420 units, and more on a wide screen, where 0.42 of the width is larger.
  const float half = std::max(s.X(0.42f), s.S(420)), eave = s.Bot(1500);
  const Convex roof{{{top.x, top.y}, {top.x + half, eave}, {top.x - half, eave}}, s.S(12)};
  const RoundRect wall{{top.x - half * 0.86f, eave, top.x + half * 0.86f, s.Bot(1880)}, s.S(10)};
  auto stripes = [&](float x, float y) {
    // The stripes fan out from a point 60 units above the tip. The quarter added is the same as on
    // the wall, so both patterns are shifted alike about the middle.
    const float v = (x - top.x) / std::max(y - top.y + s.S(60), 1.0f) * 4.0f + 0.25f;
    return Mix(Hex(0xFF6F7F), kWhite, Stripe(v, 0.03f));
  };
  // Wall and door come before the roof, which covers the top edge of the wall where they meet at
  // the eave.
  FillOutlined(s.c, wall, [&](float x, float) {
    return Mix(Hex(0xFF6F7F), kWhite, Stripe((x - top.x) / s.S(110) + 0.25f, 1.0f / s.S(110)));
  }, s.S(4), Hex(0xD9545F));
  const Convex door{{{top.x, eave + s.S(40)}, {top.x + s.S(110), s.Bot(1880)}, {top.x - s.S(110), s.Bot(1880)}}, s.S(8)};
  s.Solid(door, Hex(0x7A4A8C), 3);
  FillOutlined(s.c, roof, stripes, s.S(5), Hex(0xD9545F));
  for (int i = 0; i < 9; ++i)
    s.Round(Circle{{top.x - half + i * half / 4, eave + s.S(6)}, s.S(24)}, Hex(0xFFD84A), 3);
  Fill(s.c, Capsule{top, {top.x, top.y - s.S(120)}, s.S(5)}, Hex(0x9C82C8));
  s.Solid(Convex{{{top.x, top.y - s.S(120)}, {top.x + s.S(90), top.y - s.S(95)}, {top.x, top.y - s.S(70)}}, s.S(4)}, Hex(0x8CC8FF), 3);
  // Confetti stars and a balloon each side.
  Balloon(s, {s.X(0.1f), s.Bot(1330)}, s.S(60), Hex(0x8CC8FF), s.S(200));
  Balloon(s, {s.X(0.9f), s.Bot(1280)}, s.S(60), Hex(0x8EDB9A), s.S(220));
  for (int i = 0; i < 6; ++i) s.Round(Star({s.X(0.08f + i * 0.17f), s.Top(330 + (i % 2) * 120)}, s.S(26)), kRainbow[i], 3);
  s.Sparkles(5, 81, s.Middle(), 50, 0.5f);
}

void Castle(Scene& s) {
  s.Sky({{0, Hex(0xA98DE8)}, {0.4f, Hex(0xDCCBFA)}, {1, Hex(0xF6ECFF)}});
  s.Glow({s.X(0.5f), s.Bot(1300)}, s.S(600), kWhite, 0.5f);
  s.Cloud({s.X(0.2f), s.Top(250)}, s.S(80));
  s.Cloud({s.X(0.8f), s.Top(180)}, s.S(60));
  // Hills, then the castle on the middle one: towers with pointed roofs and flags.
  s.Hill(s.X(0.15f), s.Bot(1560), s.X(0.6f), s.S(400), Hex(0xC9EEDF));
  s.Hill(s.X(0.9f), s.Bot(1600), s.X(0.55f), s.S(380), Hex(0xB9EED0));
  const Color stone = Hex(0xEADDFF), roofCol = Hex(0xFF8FB8);
  // Walls, towers and gate share this lower edge, which lies near the crest of the front hill
  // painted after them.
  const float base = s.Bot(1760), cx = s.X(0.5f);
  // `w` is half the tower's width and `top` the upper edge of its wall. The roof rises 2.2 w above
  // that: for the middle tower, with w = 80 and top at 1360, its tip is at 1184.
  auto tower = [&](float x, float w, float top) {
    s.Solid(RoundRect{{x - w, top, x + w, base}, s.S(8)}, stone, 4);
    s.Solid(Convex{{{x, top - w * 2.2f}, {x + w * 1.25f, top + s.S(6)}, {x - w * 1.25f, top + s.S(6)}}, s.S(8)}, roofCol, 4);
    Fill(s.c, Capsule{{x, top - w * 2.2f}, {x, top - w * 2.2f - s.S(60)}, s.S(4)}, Hex(0x9C82C8));
    s.Solid(Convex{{{x, top - w * 2.2f - s.S(60)}, {x + s.S(60), top - w * 2.2f - s.S(45)}, {x, top - w * 2.2f - s.S(30)}}, s.S(3)}, Hex(0xFFD84A), 2);
    s.Solid(RoundRect{{x - w * 0.3f, top + s.S(40), x + w * 0.3f, top + s.S(110)}, w * 0.3f}, Hex(0x8C7FD0), 3);
  };
  s.Solid(RoundRect{{cx - s.S(260), s.Bot(1520), cx + s.S(260), base}, s.S(8)}, stone, 4);
  // Six blocks, 50 wide and 90 apart, run from -250 to 250 and so stay within the wall's 260. They
  // reach 10 units into it, which leaves no gap.
  for (int i = 0; i < 6; ++i)
    s.Solid(RoundRect{{cx - s.S(250) + i * s.S(90), s.Bot(1490), cx - s.S(200) + i * s.S(90), s.Bot(1530)}, s.S(6)}, stone, 4);
  // The side towers stand over the wall's ends and hide its corners.
  tower(cx - s.S(300), s.S(70), s.Bot(1440));
  tower(cx + s.S(300), s.S(70), s.Bot(1440));
  tower(cx, s.S(80), s.Bot(1360));
  // The circle's radius equals half the gate's width, so the joined shape has a round arch.
  s.Solid(Join(RoundRect{{cx - s.S(70), s.Bot(1640), cx + s.S(70), base}, 0}, Circle{{cx, s.Bot(1640)}, s.S(70)}), Hex(0xC08D63), 4);
  // Heart windows on the wall, a pink banner over the gate, a path up to it.
  for (float dx : {-170.0f, 170.0f}) {
    const Vec2 h{cx + s.S(dx), s.Bot(1600)};
    // Two circles and a triangle, joined so that one outline runs round the heart and not through
    // it.
    s.Solid(Join(Join(Circle{{h.x - s.S(14), h.y - s.S(6)}, s.S(16)}, Circle{{h.x + s.S(14), h.y - s.S(6)}, s.S(16)}),
                 Convex{{{h.x - s.S(29), h.y}, {h.x + s.S(29), h.y}, {h.x, h.y + s.S(30)}}, s.S(2)}), Hex(0xFF8FB8), 3);
  }
  s.Solid(Convex{{{cx - s.S(110), s.Bot(1545)}, {cx + s.S(110), s.Bot(1545)}, {cx + s.S(90), s.Bot(1590)}, {cx - s.S(90), s.Bot(1590)}}, s.S(6)}, Hex(0xFF8FB8), 3);
  for (float dx : {-60.0f, 0.0f, 60.0f}) Fill(s.c, Circle{{cx + s.S(dx), s.Bot(1567)}, s.S(8)}, kWhite);
  s.Hill(s.X(0.5f), s.Bot(1740), s.X(0.8f), s.S(260), Hex(0xA8E3B8));
  // The path widens towards the viewer and ends 20 units below the screen, which keeps its lower
  // outline out of sight.
  s.Solid(Convex{{{cx - s.S(60), s.Bot(1750)}, {cx + s.S(60), s.Bot(1750)}, {cx + s.S(170), s.H + s.S(20)}, {cx - s.S(170), s.H + s.S(20)}}, s.S(4)}, Hex(0xFFE9C8), 3);
  s.Sparkles(10, 91, s.TopBand(), 80, 0.9f);
  s.Sparkles(4, 92, s.Middle(), 50, 0.5f);
}

void SweetShop(Scene& s) {
  // A butter-yellow wall with mint stripes, a striped awning on top and a counter of jars below.
  const float period = s.W / 7;
  // This stands in for the sky and writes every pixel, so it must stay first. The period is a
  // seventh of the width, which fits whole stripes on any screen.
  s.StripedWall(period, Hex(0xFFF3C4), Hex(0xD6F5E8), Hex(0xFFE0B8), 0.3f);
  const float awn = s.Top(220);
  FillOutlined(s.c, RoundRect{{-s.S(40), -s.S(40), s.W + s.S(40), awn}, 0}, [&](float x, float) {
    return Mix(Hex(0x7FD8B8), kWhite, Stripe(x / s.S(140), 1.0f / s.S(140)));
  }, s.S(4), Hex(0x4FB896));
  // One scallop is 70 units wide, half the awning's 140-unit stripe. The loop runs past the right
  // edge so that the last one may hang over it.
  for (float x = s.S(35); x < s.W + s.S(70); x += s.S(70))
    s.Solid(Circle{{x, awn}, s.S(35)}, (static_cast<int>(x / s.S(70)) % 2) ? kWhite : Hex(0x7FD8B8), 3);
  // Hanging lollipops from the awning.
  for (int i = 0; i < 3; ++i) {
    const float x = s.X(0.2f + i * 0.3f);
    Fill(s.c, Capsule{{x, awn}, {x, s.Top(380)}, s.S(3)}, Hex(0xB98BC9));
    // A stick of 0, because the string above already holds the sweet. The string ends at 380, the
    // top of a disc of radius 60 centred at 440.
    Lollipop(s, {x, s.Top(440)}, s.S(60), kRainbow[i * 2], 0);
  }
  // The counter: a shelf of jars.
  const float shelf = s.Bot(1500);
  for (int i = 0; i < 4; ++i) {
    const float x = s.X(0.14f + i * 0.24f), w = s.S(90);
    const Color sweets = std::array<Color, 4>{Hex(0xFF8FB8), Hex(0x7FD8B8), Hex(0xC3A3F5), Hex(0xFFD84A)}[i];
    s.Solid(RoundRect{{x - w, shelf - s.S(230), x + w, shelf}, s.S(40)}, Hex(0xEAF6FF), 4, 0.2f);
    // Each jar has its own seed, so the sweets lie differently in the four jars but the same at
    // each painting. They stay within 63 + 24 = 87 units of the middle, inside the jar's 90, so
    // they need no clipping.
    Random rnd(100 + i);
    for (int k = 0; k < 12; ++k)
      s.Round(Circle{{x + rnd.Range(-0.7f, 0.7f) * w, shelf - s.S(rnd.Range(30, 130))}, s.S(24)}, k % 2 ? sweets : Lighter(sweets, 0.4f), 2);
    // The lid reaches 4 units below the jar's top and hides it. It is painted after the sweets,
    // and the gloss comes last of all.
    s.Solid(RoundRect{{x - w * 0.85f, shelf - s.S(262), x + w * 0.85f, shelf - s.S(226)}, s.S(10)}, Darker(sweets, 0.05f), 3);
    s.Gloss({x - w * 0.6f, shelf - s.S(160)}, s.S(10), s.S(50), 0.6f);
  }
  s.Solid(RoundRect{{-s.S(40), shelf, s.W + s.S(40), shelf + s.S(40)}, s.S(14)}, Hex(0xFFB7D7), 4);
  Fill(s.c, RoundRect{{-s.S(40), shelf + s.S(40), s.W + s.S(40), s.H + s.S(40)}, 0}, [&](float x, float) {
    return Mix(Hex(0xFF9CC8), Hex(0xFFC2DD), Stripe(x / s.S(120), 1.0f / s.S(120)));
  });
  // Painted after the counter's front, so these stand before it.
  for (int i = 0; i < 5; ++i) Lollipop(s, {s.X(0.1f + i * 0.2f), s.Bot(1720)}, s.S(44), kRainbow[(i + 3) % 6], s.S(110));
  s.Sparkles(4, 111, s.Middle(), 50, 0.5f);
}

void SunsetClouds(Scene& s) {
  s.Sky({{0, Hex(0xB08CE0)}, {0.3f, Hex(0xFF9CC8)}, {0.65f, Hex(0xFFB88A)}, {1, Hex(0xFFD98A)}});
  // The sun going down behind the clouds at the bottom, birds flying home.
  const Vec2 sun{s.X(0.5f), s.Bot(1580)};
  s.Glow(sun, s.S(600), Hex(0xFFF1C9), 0.7f);
  s.Round(Circle{sun, s.S(200)}, Hex(0xFFCF5A));
  for (int i = 0; i < 4; ++i)
    Fill(s.c, Intersect(Circle{sun, s.S(200)}, RoundRect{{sun.x - s.S(220), sun.y + s.S(30 + i * 40), sun.x + s.S(220), sun.y + s.S(44 + i * 40)}, 0}), WithAlpha(Hex(0xFF9C7A), 0.6f));
  const Color shade = Hex(0xE08AB8), body = Hex(0xFFE4EF);
  // The sun spans 1380 to 1780. The clouds painted after it hide its lower part, so it seems to be
  // setting.
  s.Cloud({s.X(0.15f), s.Bot(1660)}, s.S(150), shade, body);
  s.Cloud({s.X(0.85f), s.Bot(1640)}, s.S(140), shade, body);
  s.Cloud({s.X(0.45f), s.Bot(1800)}, s.S(170), shade, body);
  s.Cloud({s.X(0.95f), s.Bot(1880)}, s.S(150), shade, body);
  s.Cloud({s.X(0.05f), s.Bot(1900)}, s.S(160), shade, body);
  s.Cloud({s.X(0.7f), s.Top(260)}, s.S(100), Hex(0xC08AD8), Hex(0xFFD8EC));
  s.Cloud({s.X(0.2f), s.Top(140)}, s.S(70), Hex(0xC08AD8), Hex(0xFFD8EC));
  for (int i = 0; i < 3; ++i) {
    const Vec2 b{s.X(0.3f + i * 0.12f), s.Top(420 + (i % 2) * 50)};
    const float k = s.S(26 - i * 4);
    // A bird is two mirrored arcs that meet near `b`, one for each wing.
    Fill(s.c, Arc({b.x - k, b.y + k * 0.6f}, k, kPi * 1.2f, kPi * 1.9f, s.S(4)), Hex(0x7A4A8C));
    Fill(s.c, Arc({b.x + k, b.y + k * 0.6f}, k, kPi * 1.1f, kPi * 1.8f, s.S(4)), Hex(0x7A4A8C));
  }
  s.Dots(20, 121, {0, 0, s.W, s.Top(600)}, 4, kWhite);
}

void Farm(Scene& s) {
  s.Sky({{0, Hex(0x8FD3FF)}, {0.6f, Hex(0xD8F0FF)}, {1, Hex(0xE8FFE0)}});
  Sun(s, {s.X(0.17f), s.Top(210)}, s.S(100));
  s.Cloud({s.X(0.6f), s.Top(220)}, s.S(80));
  // Green fields in rows, a red barn on the right, a fence and a haystack.
  s.Hill(s.X(0.2f), s.Bot(1440), s.X(0.7f), s.S(420), Hex(0xB8E89A));
  s.Hill(s.X(0.85f), s.Bot(1520), s.X(0.6f), s.S(380), Hex(0xA0DC88));
  const Vec2 b{s.X(0.72f), s.Bot(1820)};
  const float bw = s.S(200);
  // Seven corners with no dent, so the barn fits a Convex, which holds eight.
  s.Solid(Convex{{{b.x - bw, b.y - s.S(240)}, {b.x - bw * 0.6f, b.y - s.S(380)}, {b.x, b.y - s.S(440)}, {b.x + bw * 0.6f, b.y - s.S(380)}, {b.x + bw, b.y - s.S(240)}, {b.x + bw, b.y}, {b.x - bw, b.y}}, s.S(8)}, Hex(0xFF6F6F), 4);
  // The roof's trim has ten corners and folds back under itself, which Convex can hold neither in
  // number nor in shape, so this is a Polygon.
  s.Solid(Polygon{{{b.x - bw - s.S(14), b.y - s.S(236)}, {b.x - bw * 0.6f, b.y - s.S(392)}, {b.x, b.y - s.S(454)}, {b.x + bw * 0.6f, b.y - s.S(392)}, {b.x + bw + s.S(14), b.y - s.S(236)}, {b.x + bw + s.S(14), b.y - s.S(220)}, {b.x + bw * 0.6f, b.y - s.S(372)}, {b.x, b.y - s.S(428)}, {b.x - bw * 0.6f, b.y - s.S(372)}, {b.x - bw - s.S(14), b.y - s.S(220)}}, s.S(2)}, kWhite, 2);
  const RoundRect door{{b.x - s.S(90), b.y - s.S(180), b.x + s.S(90), b.y}, s.S(6)};
  s.Solid(door, kWhite, 3);
  // The same door shrunk by 12 units, which leaves a white frame of that width.
  s.Solid(Grow(door, -s.S(12)), Hex(0xE05A5A), 2);
  Fill(s.c, Capsule{{door.box.x0 + s.S(14), door.box.y0 + s.S(14)}, {door.box.x1 - s.S(14), door.box.y1 - s.S(14)}, s.S(6)}, kWhite);
  Fill(s.c, Capsule{{door.box.x1 - s.S(14), door.box.y0 + s.S(14)}, {door.box.x0 + s.S(14), door.box.y1 - s.S(14)}, s.S(6)}, kWhite);
  s.Solid(Circle{{b.x, b.y - s.S(300)}, s.S(40)}, kWhite, 3);
  s.Solid(Circle{{b.x, b.y - s.S(300)}, s.S(28)}, Hex(0xFFE066), 2);
  const float fence = s.Bot(1780);
  for (int i = 0; i < 2; ++i)
    s.Solid(RoundRect{{-s.S(20), fence + s.S(i * 50), s.X(0.5f), fence + s.S(i * 50 + 20)}, s.S(6)}, Hex(0xD9A066), 3);
  for (float x = s.S(30); x < s.X(0.5f); x += s.S(100))
    s.Solid(RoundRect{{x - s.S(12), fence - s.S(40), x + s.S(12), fence + s.S(110)}, s.S(6)}, Hex(0xE6B57E), 3);
  // A woolly sheep by the fence.
  const Vec2 sh{s.X(0.3f), s.Bot(1760)};
  // The legs come before the wool, which covers their upper ends.
  for (float dx : {-50.0f, -20.0f, 30.0f, 60.0f})
    s.Solid(RoundRect{{sh.x + s.S(dx) - s.S(10), sh.y + s.S(20), sh.x + s.S(dx) + s.S(10), sh.y + s.S(100)}, s.S(8)}, Hex(0x6E6488), 3);
  Puffs wool;
  for (const Vec2 q : {Vec2{-60, 0}, Vec2{-20, -30}, Vec2{30, -30}, Vec2{70, 0}, Vec2{30, 30}, Vec2{-25, 30}})
    wool.Add(Circle{{sh.x + s.S(q.x), sh.y + s.S(q.y)}, s.S(46)});
  s.Round(wool, Hex(0xFFFDF8));
  // The head and its details follow the wool so that they lie on top of it. They are placed from
  // the body's centre, so moving `sh` moves the whole sheep.
  s.Round(Ellipse{{sh.x + s.S(105), sh.y - s.S(20)}, {s.S(36), s.S(44)}}, Hex(0x7A6E96), 3);
  s.Round(Ellipse{{sh.x + s.S(75), sh.y - s.S(48)}, {s.S(20), s.S(11)}}, Hex(0x7A6E96), 3);
  Fill(s.c, Circle{{sh.x + s.S(118), sh.y - s.S(26)}, s.S(7)}, kWhite);
  Fill(s.c, Circle{{sh.x + s.S(120), sh.y - s.S(26)}, s.S(4)}, Hex(0x4A2F55));
  s.Round(Circle{{sh.x + s.S(100), sh.y - s.S(62)}, s.S(20)}, Hex(0xFFFDF8), 3);
  // The front grass goes on late so that it covers the feet of the fence posts, which end at 1890.
  s.Solid(Waves{s.Bot(1880), s.S(10), s.S(200)}, Hex(0x8EDB7A), 3);
  s.Sparkles(5, 131, s.TopBand(), 60, 0.8f);
}

void Party(Scene& s) {
  s.Sky({{0, Hex(0xFFCBA8)}, {0.35f, Hex(0xFFE2CC)}, {0.6f, Hex(0xFFF0E4)}, {1, Hex(0xFFE2CC)}});
  // Polka dots in every colour on the apricot wall, paler in the middle.
  int dot = 0;
  // Odd rows are shifted by half a step. `dot` counts on from row to row, so the colours follow
  // one another through the whole pattern.
  for (float y = s.S(60); y < s.H; y += s.S(120))
    for (float x = s.S(60) + (static_cast<int>(y / s.S(120)) % 2) * s.S(60); x < s.W; x += s.S(120), ++dot) {
      // Dots between the two bands get half the strength, which keeps the wall quiet behind the
      // candy.
      const float calm = y > s.Top(560) && y < s.Bot(1300) ? 0.35f : 0.7f;
      Fill(s.c, Circle{{x, y}, s.S(14)}, WithAlpha(Lighter(kRainbow[dot % 6], 0.3f), calm));
    }
  Bunting(s, s.Top(60), s.S(100), 9, 2);
  // Bunches of balloons at the top corners.
  const float bx[][3] = {{0.08f, 330, 0}, {0.2f, 260, 1}, {0.12f, 470, 2}, {0.92f, 300, 3}, {0.8f, 380, 4}, {0.9f, 480, 5}};
  // The third number is an index into the colours, stored as a float with the others.
  for (const auto& b : bx) Balloon(s, {s.X(b[0]), s.Top(b[1])}, s.S(80), kRainbow[static_cast<int>(b[2])], s.S(260));
  // A cake and presents on a table along the bottom.
  const float table = s.Bot(1580);
  s.Solid(RoundRect{{-s.S(40), table, s.W + s.S(40), table + s.S(50)}, s.S(16)}, Hex(0xC3A3F5), 4);
  Fill(s.c, RoundRect{{-s.S(40), table + s.S(50), s.W + s.S(40), s.H + s.S(40)}, 0}, [&](float x, float) {
    return Mix(Hex(0xEADDFF), Hex(0xDCCBFA), Stripe(x / s.S(100), 1.0f / s.S(100)));
  });
  // `w` is half the width. The sizes are in pixels, so callers scale them, and the present stands
  // on the table's upper edge.
  auto present = [&](float x, float w, float h, Color col, Color ribbon) {
    s.Solid(RoundRect{{x - w, table - h, x + w, table}, s.S(10)}, col, 4);
    s.Solid(RoundRect{{x - s.S(14), table - h, x + s.S(14), table}, s.S(4)}, ribbon, 2);
    s.Round(Circle{{x - s.S(26), table - h - s.S(10)}, s.S(22)}, ribbon, 3);
    s.Round(Circle{{x + s.S(26), table - h - s.S(10)}, s.S(22)}, ribbon, 3);
  };
  present(s.X(0.14f), s.S(90), s.S(140), Hex(0x8CC8FF), Hex(0xFFE066));
  present(s.X(0.86f), s.S(80), s.S(180), Hex(0x8EDB9A), Hex(0xFF8FB8));
  const float cx = s.X(0.5f);
  s.Solid(RoundRect{{cx - s.S(150), table - s.S(130), cx + s.S(150), table}, s.S(20)}, Hex(0xFFB7D7), 4);
  // The upper tier starts 4 units below the top of the lower one, so no gap shows between them.
  s.Solid(RoundRect{{cx - s.S(110), table - s.S(220), cx + s.S(110), table - s.S(126)}, s.S(20)}, Hex(0xFFF1F6), 4);
  for (int i = 0; i < 3; ++i) {
    const float x = cx - s.S(50) + i * s.S(50);
    s.Solid(RoundRect{{x - s.S(9), table - s.S(290), x + s.S(9), table - s.S(220)}, s.S(4)}, kRainbow[i * 2 + 1], 2);
    // The glow comes before the flame so that it does not wash out its colour.
    s.Glow({x, table - s.S(310)}, s.S(34), Hex(0xFFE066), 0.7f);
    s.Round(Ellipse{{x, table - s.S(308)}, {s.S(9), s.S(15)}}, Hex(0xFFB35C), 2);
  }
  s.Dots(14, 141, {cx - s.S(140), table - s.S(120), cx + s.S(140), table - s.S(10)}, 6, kWhite);
  // Confetti.
  Random rnd(142);
  for (int i = 0; i < 26; ++i) {
    // About six in ten pieces fall in the upper area and the rest near the table, so the middle
    // stays clear.
    const Vec2 at{s.X(rnd.Range(0, 1)), rnd.Next() < 0.6f ? s.Top(rnd.Range(200, 620)) : s.Bot(rnd.Range(1300, 1500))};
    // Half a turn is enough, since a strip looks the same when turned right round.
    const float a = rnd.Range(0, kPi), len = s.S(12);
    Fill(s.c, Capsule{{at.x - std::cos(a) * len, at.y - std::sin(a) * len}, {at.x + std::cos(a) * len, at.y + std::sin(a) * len}, s.S(5)}, kRainbow[i % 6]);
  }
}

using Painter = void (*)(Scene&);
// The position in this table is the item's index in the menu, so moving an entry changes which
// scene a given index shows. Add new ones in the menu's order.
constexpr Painter kScenes[] = {CandyLand, Fairground, Beach,  UnderTheSea, OuterSpace, RainbowSky,
                               Forest,    SnowyMountains, Garden, NightSky, CircusTent, Castle,
                               SweetShop, SunsetClouds, Farm,  Party};
// Stops the build if the table and the menu's count drift apart. Otherwise an added item would
// wrap round to an earlier scene without notice.
static_assert(static_cast<int>(std::size(kScenes)) == progress::DecorationGroupSize(progress::kGroupBackgrounds));

}  // namespace

Image DecorationBackground(int w, int h, int index) {
  // Returns the empty image before a canvas is made, so the painters can rely on a positive scale,
  // which they divide by.
  if (w <= 0 || h <= 0) return {};
  Scene s(w, h);
  const int n = static_cast<int>(std::size(kScenes));
  // The remainder of a negative number is negative or zero, so n is added and the remainder taken
  // again. With 16 scenes, -1 becomes 15, 16 becomes 0 and 17 becomes 1.
  kScenes[((index % n) + n) % n](s);
  return s.c.ToImage();
}

}  // namespace art
