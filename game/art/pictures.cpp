#include "game/art/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/render/assets.hpp"
#include "game/art/paint.hpp"
#include "game/art/palette.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

/// A handful of circles as one shape (clouds, small puff groups).
struct Blob {
  std::vector<Circle> circles;
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  void Add(Circle c) {
    circles.push_back(c);
    box = box.Join(c.Bounds());
  }
  float Distance(float x, float y) const {
    float d = 1e9f;
    for (const Circle& c : circles) d = std::min(d, c.Distance(x, y));
    return d;
  }
  Box Bounds() const { return box; }
};

/// A four-pointed twinkle with a soft glow.
void Sparkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.3f},
       Radial{at, r * 1.3f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  Fill(c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), white);
  Fill(c, Circle{at, r * 0.22f}, white);
}

Image Finish(const Canvas& c) { return c.ToImage(); }

void FlipHorizontal(Image& img) {
  for (int y = 0; y < img.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(&img.pixels[static_cast<size_t>(y) * img.width * 4]);
    std::reverse(row, row + img.width);
  }
}

}  // namespace

// =============================================================================================

Image Backdrop(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return Finish(c);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 540.0f, H / 960.0f);  // one unit of the 540x960 design

  // Rolling candy hills along the bottom, back to front.
  struct Hill {
    float x, y, rx, ry;
    Color col;
  };
  const Hill hills[] = {
      {0.2f, 1.02f, 0.75f, 0.13f, Hex(0xF6C2E2)},
      {0.95f, 1.03f, 0.7f, 0.15f, Hex(0xC9EEDF)},
      {0.45f, 1.08f, 0.6f, 0.12f, Hex(0xFFD9B8)},
  };
  auto hillShape = [&](const Hill& hl, float sw, float sh) {
    return Ellipse{{sw * hl.x, sh * hl.y}, {sw * hl.rx, sh * hl.ry}};
  };

  // Everything soft is painted at half size and scaled up: sky, glow, haze, clouds.
  {
    Canvas soft(std::max(1, (w + 1) / 2), std::max(1, (h + 1) / 2));
    const float sw = static_cast<float>(soft.Width()), sh = static_cast<float>(soft.Height());
    const float su = u * sw / W;
    // Sky: pink at the top, lavender in the middle, warm peach near the ground.
    FillVertical(soft, Gradient{{{0.0f, Hex(0xFFCFE5)},
                                 {0.45f, Hex(0xEFDDFF)},
                                 {0.75f, Hex(0xE6DDFF)},
                                 {1.0f, Hex(0xFFE3D6)}}});
    // A warm glow where the light comes from (top left).
    const Vec2 sun{sw * 0.18f, sh * 0.1f};
    Fill(soft, Circle{sun, 330 * su},
         Radial{sun, 330 * su,
                {{{0, WithAlpha(kWhite, 0.75f)}, {0.4f, WithAlpha(kButter, 0.25f)},
                  {1, WithAlpha(kButter, 0)}}}});
    // Far-away haze banks give the sky depth without competing with the clouds.
    Fill(soft, Ellipse{{sw * 0.7f, sh * 0.5f}, {sw * 0.55f, 60 * su}}, WithAlpha(kWhite, 0.22f),
         90 * su);
    Fill(soft, Ellipse{{sw * 0.2f, sh * 0.36f}, {sw * 0.45f, 45 * su}}, WithAlpha(kWhite, 0.18f),
         70 * su);
    Fill(soft, Ellipse{{sw * 0.5f, sh * 0.86f}, {sw * 0.7f, 70 * su}},
         WithAlpha(Hex(0xFFF1E6), 0.45f), 90 * su);
    // Clouds: soft puffs with a lavender underside.
    auto cloud = [&](Vec2 at, float s) {
      Blob b;
      const float puffs[][3] = {{-1.05f, 0.12f, 0.5f}, {-0.5f, -0.22f, 0.68f},
                                {0.2f, -0.42f, 0.8f},  {0.85f, -0.12f, 0.62f},
                                {1.35f, 0.14f, 0.45f}, {0.15f, 0.2f, 0.6f}};
      for (const auto& p : puffs) b.Add(Circle{{at.x + p[0] * s, at.y + p[1] * s}, p[2] * s});
      Fill(soft, Move(b, {0.1f * s, 0.22f * s}), WithAlpha(kLavender, 0.35f), 0.35f * s);
      Fill(soft, b,
           Linear{{0, at.y - 0.9f * s},
                  {0, at.y + 0.7f * s},
                  {{{0, WithAlpha(kWhite, 0.95f)}, {1, WithAlpha(Hex(0xFFF0F7), 0.85f)}}}},
           0.16f * s);
    };
    cloud({sw * 0.26f, sh * 0.2f}, 70 * su);
    cloud({sw * 0.82f, sh * 0.36f}, 55 * su);
    cloud({sw * 0.2f, sh * 0.6f}, 48 * su);
    cloud({sw * 0.78f, sh * 0.78f}, 60 * su);
    // The hills' soft glow on the sky behind them.
    for (const Hill& hl : hills)
      Fill(soft, Move(hillShape(hl, sw, sh), {0, -4 * su}), WithAlpha(kShadow, 0.08f), 10 * su);
    DrawScaled(c, soft);
  }

  const Color sprinkles[] = {kPinkDeep, kSky, kButter, kLavender, kMint, kWhite};
  Random rnd(7);
  for (const Hill& hl : hills) {
    const Ellipse e = hillShape(hl, W, H);
    FillOutlined(c, e,
                 Linear{{0, e.c.y - e.radii.y}, {0, e.c.y},
                        {{{0, Lighter(hl.col, 0.35f)}, {1, hl.col}}}},
                 2.5f * u, Darker(hl.col, 0.12f));
    // A sugary shine along the top and sprinkles scattered over the hill.
    Stroke(c, Clip(Grow(e, -5 * u), Box{0, 0, W, H}), 3 * u, WithAlpha(kWhite, 0.5f));
    for (int i = 0, placed = 0; i < 60 && placed < 9; ++i) {
      const Vec2 at{e.c.x + rnd.Range(-1, 1) * e.radii.x, e.c.y - rnd.Range(0.2f, 1) * e.radii.y};
      if (at.x < 0 || at.x > W || at.y > H || e.Distance(at.x, at.y) > -10 * u) continue;
      const float a = rnd.Range(0, kPi), len = 5 * u;
      const Capsule sprinkle{{at.x - std::cos(a) * len, at.y - std::sin(a) * len},
                             {at.x + std::cos(a) * len, at.y + std::sin(a) * len}, 2.2f * u};
      Fill(c, Move(sprinkle, {0, 1.5f * u}), WithAlpha(Darker(hl.col, 0.3f), 0.5f), 2 * u);
      Fill(c, sprinkle, sprinkles[(placed + i) % 6]);
      ++placed;
    }
  }

  // Twinkles and tiny dots.
  for (int i = 0; i < 14; ++i) {
    const Vec2 at{rnd.Range(0.05f, 0.95f) * W, rnd.Range(0.04f, 0.82f) * H};
    Sparkle(c, at, rnd.Range(6, 13) * u, rnd.Range(0.6f, 0.95f));
  }
  for (int i = 0; i < 40; ++i) {
    const Vec2 at{rnd.Range(0, 1) * W, rnd.Range(0, 0.85f) * H};
    Fill(c, Circle{at, rnd.Range(1.2f, 2.8f) * u}, WithAlpha(kWhite, rnd.Range(0.5f, 0.9f)));
  }
  return Finish(c);
}

// =============================================================================================

Image CottonCandy(int size) {
  Canvas c(size, size);
  if (size <= 0) return Finish(c);
  const float u = size / 512.0f;
  const Vec2 C{256 * u, 200 * u};  // centre of the candy ball

  // The paper cone, pointing down, its wide top hidden under the candy.
  const float coneTop = 300 * u, coneTip = 478 * u, coneHalf = 58 * u, coneRound = 10 * u;
  const Polygon cone{{{C.x - coneHalf, coneTop}, {C.x + coneHalf, coneTop}, {C.x, coneTip}},
                     coneRound};

  // The candy: many overlapping puffs around a slightly wide ball, drawn from the back (rim)
  // to the front (middle) so the inner ones sit on top.
  struct Puff {
    Circle c;
    float order;
  };
  std::vector<Puff> puffs;
  Random rnd(3);
  const float rx = 150 * u, ry = 128 * u;
  auto ring = [&](int n, float at, float rmin, float rmax, float phase, float order) {
    for (int i = 0; i < n; ++i) {
      const float a = phase + i * 2 * kPi / n + rnd.Range(-0.1f, 0.1f);
      const float r = rnd.Range(rmin, rmax) * u;
      const float k = at < 0.7f ? at : 1.0f;
      const Vec2 p{C.x + std::cos(a) * (k < 1 ? rx * k : rx - r * 0.78f),
                   C.y + std::sin(a) * (k < 1 ? ry * k : ry - r * 0.78f)};
      // Lower puffs first within a ring: the light comes from above.
      puffs.push_back({{p, r}, order + (p.y - C.y) / ry * 0.1f});
    }
  };
  ring(18, 1.0f, 34, 46, 0.0f, 0.0f);
  ring(11, 0.6f, 36, 46, 0.25f, 1.0f);
  // The front: scattered, not in rings, so the middle doesn't read as a rose.
  for (int placed = 0, tries = 0; placed < 9 && tries < 200; ++tries) {
    const float a = rnd.Range(0, 2 * kPi), k = std::sqrt(rnd.Next()) * 0.42f;
    const Vec2 p{C.x + std::cos(a) * rx * k, C.y + std::sin(a) * ry * k};
    bool crowded = false;
    for (size_t i = puffs.size() - placed; i < puffs.size(); ++i)
      crowded = crowded || Len(puffs[i].c.c.x - p.x, puffs[i].c.c.y - p.y) < 34 * u;
    if (crowded) continue;
    puffs.push_back({{p, rnd.Range(32, 42) * u}, 2.0f - k + (p.y - C.y) / ry * 0.3f});
    ++placed;
  }
  std::sort(puffs.begin(), puffs.end(), [](const Puff& a, const Puff& b) { return a.order > b.order; });
  std::reverse(puffs.begin(), puffs.end());

  Field candy(Box{C.x - rx, C.y - ry, C.x + rx, C.y + ry}, 26 * u, std::max(1.0f, 2 * u));
  for (const Puff& p : puffs) candy.Add(p.c);

  // Soft shadow of the whole treat.
  DropShadow(c, Grow(candy, 4.5f * u), {10 * u, 14 * u}, 26 * u, WithAlpha(kShadow, 0.28f));
  DropShadow(c, cone, {10 * u, 14 * u}, 20 * u, WithAlpha(kShadow, 0.24f));

  // Cone: spiral mint stripes on cream paper, rounded like a cone (lit on the left).
  const Color mint = Hex(0x8EE0C4), mintLine = Hex(0x4FB896);
  FillOutlined(c, cone, [&](float x, float y) {
    const float half = coneHalf * (coneTip - y) / (coneTip - coneTop) + coneRound;
    const float s = std::clamp((x - C.x) / std::max(half, 1.0f), -1.0f, 1.0f);
    const float v = y / (34 * u) + s * 0.55f;
    Color col = Mix(kCream, mint, Stripe(v, 1.0f / (34 * u) + 0.6f / std::max(half, 1.0f)));
    const float light = 1.0f - 0.22f * SmoothStep(-0.3f, 1.0f, s) + 0.06f * (1 - std::fabs(s));
    col = {col.r * light, col.g * light, col.b * light, 1};
    return col;
  }, 4 * u, mintLine);
  // A shiny streak down the lit side of the paper.
  Fill(c, Capsule{{C.x - 30 * u, coneTop + 20 * u}, {C.x - 8 * u, coneTip - 40 * u}, 4 * u},
       WithAlpha(kWhite, 0.45f), 3 * u);
  // The candy's shadow falling on the cone's mouth.
  Fill(c, Intersect(cone, Move(candy, {4 * u, 14 * u})), WithAlpha(kShadow, 0.3f), 16 * u);

  // Candy outline: the union grown, a deeper pink, drawn under the puffs.
  Fill(c, Grow(candy, 4.5f * u), kPinkLine);

  // Each puff is a little lit sphere; the whole ball leans lavender at the bottom right, away
  // from the light. The shading is smooth and the puff edges soft, so the puffs are painted at
  // half size and scaled up (the crisp silhouette comes from the outline beneath).
  {
    Canvas body(std::max(1, (size + 1) / 2), std::max(1, (size + 1) / 2));
    const float k = static_cast<float>(body.Width()) / size;
    const float Lx = -0.45f, Ly = -0.6f, Lz = 0.66f;
    for (const Puff& p : puffs) {
      const Circle pc{{p.c.c.x * k, p.c.c.y * k}, p.c.r * k};
      const float inv = 1.0f / pc.r;
      Fill(
          body, pc,
          [&](float x, float y) {
            const float nx = (x - pc.c.x) * inv, ny = (y - pc.c.y) * inv;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            const float lambert = Clamp01(nx * Lx + ny * Ly + nz * Lz);
            const Color col = Mix(kPinkDeep, kPinkLight, 0.3f + 0.7f * lambert);
            const float t = ((x / k - C.x) * 0.4f + (y / k - C.y)) / (ry * 1.5f) + 0.5f;
            return Mix(col, kLavender, SmoothStep(0.45f, 1.05f, t) * 0.55f);
          },
          4.0f * u * k);
    }
    // Floss texture: noise stretched along circles round the ball's centre, so the puffs
    // look spun rather than smooth.
    struct Scaled {
      Field f;
      float k;
      float Distance(float x, float y) const { return f.Distance(x / k, y / k) * k; }
      Box Bounds() const {
        const Box b = f.Bounds();
        return {b.x0 * k, b.y0 * k, b.x1 * k, b.y1 * k};
      }
    };
    Fill(body, Scaled{candy, k}, [&](float x, float y) {
      const float dx = x / k - C.x, dy = y / k - C.y;
      const float rho = std::sqrt(dx * dx + dy * dy);
      const float ang = FastAtan2(dy, dx);
      const float n = ValueNoise(ang * 7.0f + rho * 0.015f / u, rho / (3.0f * u), 11);
      const float n2 = ValueNoise(ang * 16.0f - rho * 0.02f / u, rho / (2.0f * u), 29);
      const float a = SmoothStep(0.55f, 0.9f, n) * 0.35f + SmoothStep(0.6f, 0.95f, n2) * 0.25f;
      return WithAlpha(dy > 40 * u ? kLavenderLight : kWhite, a);
    });
    DrawScaled(c, body);
  }

  // Spun fibres: fine strands curling round the ball, fading in and out along their length.
  {
    const auto inside = Grow(candy, -3 * u);
    for (int i = 0; i < 46; ++i) {
      const Vec2 at{C.x + rnd.Range(-25, 25) * u, C.y + rnd.Range(-20, 20) * u};
      const float r = rnd.Range(30, 140) * u, a0 = rnd.Range(0, 2 * kPi);
      const Arc strand{at, r, a0, a0 + rnd.Range(0.35f, 0.9f), rnd.Range(0.5f, 0.9f) * u};
      const Color col = WithAlpha(at.y + r * 0.3f > C.y + 40 * u ? kLavenderLight : kWhite,
                                  rnd.Range(0.3f, 0.6f));
      const uint32_t seed = 40u + i;
      Fill(c, Intersect(strand, inside), [&](float x, float y) {
        return WithAlpha(col, col.a * (0.2f + 0.8f * ValueNoise(x * 0.06f / u, y * 0.06f / u, seed)));
      });
    }
  }

  // Rim light along the top left and a faint light edge all round.
  InnerShade(c, candy, {7 * u, 9 * u}, 7 * u, WithAlpha(kWhite, 0.75f));
  Stroke(c, Grow(candy, -2.5f * u), 1.6f * u, WithAlpha(kWhite, 0.3f));

  // Loose strands spun around the ball, some straying outside.
  for (int i = 0; i < 9; ++i) {
    const float a0 = rnd.Range(0, 2 * kPi);
    const float len = rnd.Range(0.35f, 0.7f);
    const float r = rnd.Range(0.8f, 1.12f);
    Fill(c, Arc{{C.x, C.y}, (rx + ry) * 0.5f * r, a0, a0 + len, 1.1f * u},
         WithAlpha(i % 3 == 0 ? kLavenderLight : kWhite, 0.55f));
  }

  // Highlights and twinkles on the lit side.
  Fill(c, Ellipse{{C.x - 62 * u, C.y - 62 * u}, {34 * u, 22 * u}}, WithAlpha(kWhite, 0.5f), 18 * u);
  Sparkle(c, {C.x - 70 * u, C.y - 70 * u}, 16 * u, 0.95f);
  Sparkle(c, {C.x + 105 * u, C.y - 95 * u}, 11 * u, 0.9f);
  Sparkle(c, {C.x - 120 * u, C.y + 40 * u}, 8 * u, 0.8f);
  return Finish(c);
}

// =============================================================================================

namespace {

/// The scalloped inner edge of the left cover half: everything left of `edge` plus a column of
/// circles centred on it. The nearest scallops are found from y, so this stays cheap.
struct Scallops {
  float edge, r, spacing, y0, height;
  float Distance(float x, float y) const {
    const float body = x - edge;
    // Left of the circles the straight body is always nearer: skip them (most pixels).
    if (body < -r) return body;
    const float k = Floor((y - y0) / spacing + 0.5f);
    float d = body;
    for (float j = k - 1; j <= k + 1; j += 1) {
      const float cy = y0 + j * spacing;
      d = std::min(d, Len(x - edge, y - cy) - r);
    }
    return d;
  }
  Box Bounds() const { return {-100, -100, edge + r, height + 100}; }
};

}  // namespace

Image CoverHalf(int w, int h, bool left) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return Finish(c);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = W / 300.0f;

  // Scallops tile the height exactly, so the edge looks the same at the top and the bottom.
  const float r = 24 * u;
  const int count = std::max(1, static_cast<int>(std::round(H / (r * 1.8f))));
  const float spacing = H / count;
  const Scallops shape{W - r - 7 * u, r, spacing, spacing * 0.5f, H};

  // Everything but the fabric itself happens near the edge.
  const Box strip{shape.edge - r - 20 * u, -1, W + 1, H + 1};
  const auto edge = Clip(shape, strip);
  DropShadow(c, edge, {3 * u, 4 * u}, 10 * u, WithAlpha(kShadow, 0.35f));
  Fill(c, Grow(edge, 3 * u), kPinkLine);

  // Fabric: pink and white stripes, each a soft fold lit in its middle, swaying a little.
  const float period = W / 3.4f;
  const Color stripePink = Hex(0xFFA6CD), stripeWhite = Hex(0xFFF5FA);
  const Color foldShade = Hex(0xE58FBE), railShade = Hex(0xC77BAA);
  // The cloth's colour across one stripe period, looked up per pixel (sway only shifts it).
  constexpr int kSteps = 512;
  std::vector<Color> cloth(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const float v = static_cast<float>(i) / kSteps;
    const Color col = Mix(stripePink, stripeWhite, Stripe(v + 0.5f, 1.2f / period));
    // Folds: each stripe bulges towards the viewer, its sides turn a deeper pink.
    const float fold = 0.5f - 0.5f * std::cos(4 * kPi * (v - 0.25f));
    cloth[i] = Mix(col, foldShade, fold * fold * 0.35f);
  }
  std::vector<float> sway(h), rowShade(h);  // per row, so the per-pixel work stays small
  for (int y = 0; y < h; ++y) {
    const float t = (y + 0.5f) / H;
    sway[y] = 5 * u * std::sin(t * 2 * kPi * 1.3f + 0.6f);
    rowShade[y] = 0.3f * SmoothStep(0.1f, 0.0f, t);
  }
  Fill(c, shape, [&](float x, float y) {
    const int row = std::clamp(static_cast<int>(y), 0, h - 1);
    const float v = (x + sway[row]) / period;
    const float f = (v - Floor(v)) * kSteps;
    const int i = std::min(static_cast<int>(f), kSteps - 1);
    const Color col = Mix(cloth[i], cloth[i + 1], f - i);
    return Mix(col, railShade, rowShade[row]);
  });

  // A ribbon trim along the edge: solid candy pink out to the scallops, white piping along
  // its straight inner side and a sugar dot in every scallop.
  const float trimX = shape.edge - r * 0.6f;
  Fill(c, Intersect(edge, RoundRect{{trimX, -50, W + 50, H + 50}, 0}),
       Linear{{trimX, 0}, {W, 0}, {{{0, Hex(0xFF9CC8)}, {1, Hex(0xFF7FB6)}}}});
  Fill(c, Capsule{{trimX, -10}, {trimX, H + 10}, 2.5f * u}, kWhite);
  Fill(c, Capsule{{trimX - 4.5f * u, -10}, {trimX - 4.5f * u, H + 10}, 0.8f * u},
       WithAlpha(kPinkLine, 0.5f));
  const Color dots[] = {kWhite, kButter, kMint, kSky};
  for (int i = -1; i <= count; ++i) {
    const Vec2 at{shape.edge + r * 0.1f, spacing * 0.5f + i * spacing};
    Fill(c, Circle{{at.x + 0.8f * u, at.y + 1.2f * u}, 5 * u}, WithAlpha(kPinkLine, 0.4f), 2 * u);
    Fill(c, Circle{at, 5 * u}, dots[(i + 4) % 4]);
    Fill(c, Circle{{at.x - 1.5f * u, at.y - 1.5f * u}, 1.5f * u}, WithAlpha(kWhite, 0.8f));
  }
  // A light sheen along the edge, like satin.
  InnerShade(c, edge, {-5 * u, 6 * u}, 6 * u, WithAlpha(kWhite, 0.4f));

  // The right half is the left one mirrored, so the two meet exactly.
  Image img = Finish(c);
  if (!left) FlipHorizontal(img);
  return img;
}

// =============================================================================================

Image CoverBadge(int size) {
  Canvas c(size, size);
  if (size <= 0) return Finish(c);
  const float u = size / 512.0f;
  const Vec2 O{256 * u, 250 * u};
  const float R = 215 * u;

  DropShadow(c, Circle{O, R}, {6 * u, 12 * u}, 22 * u, WithAlpha(kShadow, 0.35f));
  // The disc in one pass, ring by ring from the centre out: white face, a thin line, the pink
  // rim (lighter at the top), the outline.
  const Color faceIn = kWhite, faceOut = Hex(0xF6E9FF), thin = Hex(0xE9A0C4);
  const Color rimTop = Hex(0xFFC2DD);
  const Vec2 faceLight{O.x - 60 * u, O.y - 80 * u};
  Fill(c, Circle{O, R + 4 * u}, [&](float x, float y) {
    const float rho = Len(x - O.x, y - O.y);
    const Color face = Mix(faceIn, faceOut, Clamp01(Len(x - faceLight.x, y - faceLight.y) / (R * 1.4f)));
    const Color rim = Mix(rimTop, kPinkDeep, Clamp01((y - (O.y - R)) / (2 * R)));
    Color col = face;
    col = Mix(col, thin, Clamp01(rho - (R - 29 * u) + 0.5f));
    col = Mix(col, rim, Clamp01(rho - (R - 26 * u) + 0.5f));
    return Mix(col, kPinkLine, Clamp01(rho - R + 0.5f));
  });
  // Sugar dots round the rim.
  const Color dots[] = {kWhite, kButter, kMint, kSky};
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2 * kPi / 16;
    Fill(c, Circle{{O.x + std::cos(a) * (R - 13 * u), O.y + std::sin(a) * (R - 13 * u)}, 4.5f * u},
         dots[i % 4]);
  }
  InnerShade(c, Circle{O, R}, {8 * u, 10 * u}, 10 * u, WithAlpha(kWhite, 0.5f));

  // The lollipop: stick, then the swirl.
  const Vec2 L{256 * u, 212 * u};
  const float lr = 104 * u;
  const Capsule stick{{L.x, L.y + 60 * u}, {L.x, L.y + 190 * u}, 13 * u};
  DropShadow(c, stick, {5 * u, 6 * u}, 10 * u, WithAlpha(kShadow, 0.25f));
  FillOutlined(c, stick,
               Linear{{L.x - 13 * u, 0}, {L.x + 13 * u, 0},
                      {{{0, kWhite}, {0.6f, Hex(0xF5EFFF)}, {1, Hex(0xDCCDF3)}}}},
               3 * u, Hex(0xC9B6E4));

  const Circle pop{L, lr};
  DropShadow(c, pop, {6 * u, 10 * u}, 18 * u, WithAlpha(kShadow, 0.3f));
  Fill(c, Grow(pop, 5 * u), kPinkLine);
  Fill(c, pop, [&](float x, float y) {
    const float dx = x - L.x, dy = y - L.y;
    const float rho = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
    const float v = FastAtan2(dy, dx) / (2 * kPi) * 3 + rho / lr * 1.6f;
    const float fw = 3.0f / (2 * kPi * rho) + 1.6f / lr;
    const Color col = Mix(Hex(0xFF78B2), Hex(0xFFF7FB), Stripe(v, fw * 1.2f));
    // Round, lit from the top left; the shaded side turns a deeper pink, never grey.
    const float nx = dx / lr, ny = dy / lr;
    const float dark = Clamp01(0.35f + 0.45f * (nx * 0.6f + ny * 0.8f));
    return Mix(col, Hex(0xE0589A), dark * dark * 0.6f);
  });
  InnerShade(c, pop, {0, -10 * u}, 12 * u, WithAlpha(Hex(0xC2417F), 0.35f));
  Fill(c, Ellipse{{L.x - 40 * u, L.y - 55 * u}, {42 * u, 20 * u}}, WithAlpha(kWhite, 0.6f), 10 * u);
  Fill(c, Circle{{L.x + 52 * u, L.y - 50 * u}, 7 * u}, WithAlpha(kWhite, 0.7f), 3 * u);

  // A little bow on the stick.
  const Color bow = Hex(0x8FD9F5), bowLine = Darker(bow, 0.3f);
  const Vec2 B{L.x, L.y + lr + 16 * u};
  const Polygon wingL{{{B.x, B.y}, {B.x - 44 * u, B.y - 20 * u}, {B.x - 44 * u, B.y + 20 * u}}, 7 * u};
  const Polygon wingR{{{B.x, B.y}, {B.x + 44 * u, B.y - 20 * u}, {B.x + 44 * u, B.y + 20 * u}}, 7 * u};
  const auto bowShape = Join(Join(wingL, wingR), Circle{B, 12 * u});
  FillOutlined(c, bowShape,
               Linear{{0, B.y - 26 * u}, {0, B.y + 26 * u}, {{{0, Lighter(bow, 0.4f)}, {1, bow}}}},
               3 * u, bowLine);
  Fill(c, Circle{B, 12 * u}, Lighter(bow, 0.2f));
  Stroke(c, Circle{B, 12 * u}, 2.5f * u, bowLine);

  Sparkle(c, {O.x + 128 * u, O.y - 110 * u}, 16 * u, 0.95f);
  Sparkle(c, {O.x - 140 * u, O.y + 80 * u}, 11 * u, 0.85f);
  return Finish(c);
}

// =============================================================================================

Image ProgressFrame(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return Finish(c);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float m = std::max(1.5f, H * 0.08f);
  const RoundRect track{{m, m, W - m, H - m * 1.6f}, H};
  DropShadow(c, track, {0, m * 0.6f}, m * 1.2f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, track, Linear{{0, m}, {0, H - m}, {{{0, Hex(0xFFF3F8)}, {1, kWhite}}}},
               m * 0.55f, Hex(0xF29BC3));
  InnerShade(c, track, {0, H * 0.16f}, H * 0.2f, WithAlpha(Hex(0xC77BAA), 0.45f));
  return Finish(c);
}

Image ProgressFill(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return Finish(c);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // Corners stop short of a full half-circle so the middle row stays opaque up to both ends.
  const RoundRect bar{{0, 0, W, H}, std::max(0.0f, H * 0.5f - 1.5f)};
  const float period = H * 1.1f;
  const Color pink = Hex(0xFF85B8), pale = Hex(0xFFE1EE);
  Fill(c, bar, [&](float x, float y) {
    Color col = Mix(pink, pale, Stripe((x + y) / period, 1.5f / period));
    const float t = y / H;
    const float light = 1.05f - 0.22f * SmoothStep(0.35f, 1.0f, t);
    return Color{std::min(col.r * light, 1.0f), std::min(col.g * light, 1.0f),
                 std::min(col.b * light, 1.0f), 1};
  });
  InnerShade(c, bar, {0, -H * 0.12f}, H * 0.15f, WithAlpha(Hex(0xC2417F), 0.45f));
  // Glossy band across the top: a full-width strip, so any cut of the bar keeps it.
  Fill(c, RoundRect{{-H, H * 0.14f, W + H, H * 0.38f}, H * 0.12f},
       Linear{{0, H * 0.14f}, {0, H * 0.38f},
              {{{0, WithAlpha(kWhite, 0.75f)}, {1, WithAlpha(kWhite, 0.15f)}}}},
       1.0f);
  return Finish(c);
}

// =============================================================================================

const char* IconFile(int icon) {
  switch (icon) {
    case kIconPlay: return "icons/play.svg";
    case kIconSound: return "icons/sound.svg";
    case kIconSoundOff: return "icons/sound-off.svg";
    case kIconHome: return "icons/home.svg";
    case kIconBack: return "icons/back.svg";
    case kIconOk: return "icons/ok.svg";
    case kIconClose: return "icons/close.svg";
    case kIconNext: return "icons/next.svg";
    case kIconReplay: return "icons/replay.svg";
    default: return nullptr;
  }
}

namespace {

/// An icon's SVG rasterized at size x size, or an empty image (logged once per file) when the
/// file can't be read. Runs on the painters' worker threads: the loader and the log are safe there.
Image LoadIcon(int icon, int size) {
  const char* name = IconFile(icon);
  if (!name || size <= 0) return {};
  std::string error;
  Image img = engine::LoadImageFile(engine::AssetDir() / name, size, size, &error);
  if (img.Empty()) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    bool first;
    {
      std::lock_guard lock(mutex);
      first = reported.insert(name).second;
    }
    if (first) engine::LogWarning(std::string("Icon ") + name + " could not be loaded (" + error + "); painting it instead");
    // The stand-in must not outlive the missing file in the disk cache.
    engine::Assets::SkipDiskCache();
  }
  return img;
}

/// The icons painted by code: the stand-in when an icon's SVG is missing. Coordinates are in
/// units of `k` around the centre O, as in the SVG files' 100-unit view box (1 unit = k / 100).
void PaintIcon(Canvas& c, int icon, Vec2 O, float k, float R, Color iconShadow) {
  auto part = [&](int pass, const auto& s) {
    if (pass == 0)
      Fill(c, Move(s, {0, R * 0.05f}), iconShadow, R * 0.06f);
    else
      Fill(c, s, kWhite);
  };
  auto P = [&](float x, float y) { return Vec2{O.x + x * k, O.y + y * k}; };
  for (int pass = 0; pass < 2; ++pass) {
    switch (icon) {
      case kIconPlay:
        part(pass, Polygon{{P(-0.19f, -0.33f), P(-0.19f, 0.33f), P(0.37f, 0.0f)}, 0.09f * k});
        break;
      case kIconSound:
      case kIconSoundOff: {
        const float dx = icon == kIconSound ? -0.06f : -0.1f;
        part(pass, Join(RoundRect{{P(dx - 0.36f, -0.15f).x, P(0, -0.15f).y,
                                   P(dx - 0.12f, 0).x, P(0, 0.15f).y},
                                  0.05f * k},
                        Polygon{{P(dx - 0.2f, -0.12f), P(dx + 0.04f, -0.32f),
                                 P(dx + 0.04f, 0.32f), P(dx - 0.2f, 0.12f)},
                                0.05f * k}));
        if (icon == kIconSound) {
          part(pass, Arc{P(dx + 0.06f, 0), 0.2f * k, -0.8f, 0.8f, 0.055f * k});
          part(pass, Arc{P(dx + 0.06f, 0), 0.38f * k, -0.8f, 0.8f, 0.055f * k});
        } else {
          const float cx = 0.27f, s = 0.14f;
          part(pass, Join(Capsule{P(cx - s, -s), P(cx + s, s), 0.065f * k},
                          Capsule{P(cx - s, s), P(cx + s, -s), 0.065f * k}));
        }
        break;
      }
      case kIconHome: {
        const auto roof = Polygon{{P(0, -0.42f), P(0.4f, -0.06f), P(-0.4f, -0.06f)}, 0.06f * k};
        const auto body = RoundRect{{P(-0.28f, 0).x, P(0, -0.12f).y, P(0.28f, 0).x, P(0, 0.4f).y},
                                    0.06f * k};
        const auto door = RoundRect{{P(-0.085f, 0).x, P(0, 0.125f).y, P(0.085f, 0).x, P(0, 0.46f).y},
                                    0.085f * k};
        part(pass, Subtract(Join(roof, body), door));
        break;
      }
      case kIconBack: {
        const float t = 0.075f * k;
        part(pass, Join(Join(Capsule{P(-0.34f, 0), P(0.34f, 0), t},
                             Capsule{P(-0.34f, 0), P(-0.06f, -0.28f), t}),
                        Capsule{P(-0.34f, 0), P(-0.06f, 0.28f), t}));
        break;
      }
      case kIconOk: {
        const float t = 0.08f * k;
        part(pass, Join(Capsule{P(-0.3f, 0.01f), P(-0.09f, 0.21f), t}, Capsule{P(-0.09f, 0.21f), P(0.3f, -0.2f), t}));
        break;
      }
      case kIconClose: {
        const float t = 0.08f * k;
        part(pass, Join(Capsule{P(-0.23f, -0.23f), P(0.23f, 0.23f), t}, Capsule{P(-0.23f, 0.23f), P(0.23f, -0.23f), t}));
        break;
      }
      case kIconNext: {
        // A fat arrow: the shaft and the head as one rounded outline.
        part(pass, Polygon{{P(-0.36f, -0.1f), P(0.0f, -0.1f), P(0.0f, -0.28f), P(0.36f, 0.0f),
                            P(0.0f, 0.28f), P(0.0f, 0.1f), P(-0.36f, 0.1f)},
                           0.05f * k});
        break;
      }
      case kIconReplay: {
        // Three quarters of a circle, open at the top left, its head at the top pointing left.
        part(pass, Join(Arc{P(0, 0.04f), 0.28f * k, -kPi * 0.5f, kPi, 0.07f * k},
                        Polygon{{P(0.06f, -0.44f), P(0.06f, 0.0f), P(-0.2f, -0.22f)}, 0.04f * k}));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

Image RoundButton(int size, Color base, int icon) {
  Canvas c(size, size);
  if (size <= 0) return Finish(c);
  base.a = 1;
  const float S = static_cast<float>(size);
  const float R = S * 0.42f;
  const Vec2 O{S * 0.5f, S * 0.48f};
  const Circle disc{O, R};

  DropShadow(c, disc, {0, R * 0.09f}, R * 0.16f, WithAlpha(kShadow, 0.35f));
  // Candy thickness: a deeper rim showing below the face.
  Fill(c, Grow(Move(disc, {0, R * 0.05f}), R * 0.05f), Darker(base, 0.36f));
  Fill(c, Move(disc, {0, R * 0.05f}), Darker(base, 0.18f));
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.35f, O.y - R * 0.45f}, R * 1.6f,
                      {{{0, Lighter(base, 0.35f)}, {0.55f, base}, {1, Darker(base, 0.12f)}}}},
               R * 0.05f, Darker(base, 0.36f));
  InnerShade(c, disc, {0, -R * 0.1f}, R * 0.14f, WithAlpha(Darker(base, 0.35f), 0.45f));
  // Glossy cap on the upper half.
  Fill(c, Intersect(Ellipse{{O.x, O.y - R * 0.5f}, {R * 0.68f, R * 0.36f}}, Grow(disc, -R * 0.06f)),
       Linear{{0, O.y - R * 0.88f}, {0, O.y - R * 0.14f},
              {{{0, WithAlpha(kWhite, 0.65f)}, {1, WithAlpha(kWhite, 0.05f)}}}},
       1.5f);

  // The icon, white with a soft deeper shadow below so it reads on any colour. Its 100-unit view
  // box spans k pixels around the face's centre (about the middle half of the face).
  const Color iconShadow = WithAlpha(Darker(base, 0.45f), 0.45f);
  const float k = R * 1.12f;
  const int px = static_cast<int>(std::lround(k));
  const Image glyph = LoadIcon(icon, px);
  if (!glyph.Empty()) {
    // Whole pixels: a half-pixel offset would blur the crisp edges the rasterizer made.
    const int x = static_cast<int>(std::lround(O.x - px * 0.5f)), y = static_cast<int>(std::lround(O.y - px * 0.5f));
    DrawImageShadow(c, glyph, x, y + static_cast<int>(std::lround(R * 0.05f)), R * 0.06f, iconShadow);
    DrawImage(c, glyph, x, y);
  } else {
    PaintIcon(c, icon, O, k, R, iconShadow);
  }
  // A small sparkle on the gloss.
  Fill(c, Circle{{O.x - R * 0.5f, O.y - R * 0.5f}, R * 0.07f}, WithAlpha(kWhite, 0.85f), 1.5f);
  return Finish(c);
}

Image SoundOffMark(int size) {
  Canvas c(size, size);
  if (size <= 0) return Finish(c);
  const float S = static_cast<float>(size);
  const Capsule slash{{S * 0.28f, S * 0.26f}, {S * 0.72f, S * 0.7f}, S * 0.06f};
  const Color red = Hex(0xF2445C);
  DropShadow(c, slash, {0, S * 0.03f}, S * 0.05f, WithAlpha(kShadow, 0.4f));
  Fill(c, Grow(slash, S * 0.04f), kWhite);
  FillOutlined(c, slash, Linear{{0, S * 0.2f}, {0, S * 0.8f}, {{{0, Lighter(red, 0.2f)}, {1, red}}}},
               S * 0.012f, Darker(red, 0.35f));
  Fill(c, Capsule{{S * 0.3f, S * 0.265f}, {S * 0.69f, S * 0.655f}, S * 0.016f},
       WithAlpha(kWhite, 0.5f), 1.5f);
  return Finish(c);
}

}  // namespace art
