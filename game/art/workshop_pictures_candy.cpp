// The spun candy shapes and the small pictures around them: the shape plate, the twinkle and
// the darkening layer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/workshop_pictures.hpp"

namespace art {

namespace {

using namespace palette;  // the shared pastels

// The white candy's greys lean lavender, so a tinted candy shades in its own hue.
const Color kCandyShade = Hex(0xDCD4EC);
const Color kCandyDeep = Hex(0xCBC1E2);
const Color kCandyLine = Hex(0xAFA2CF);
const Color kCandyFibre = Hex(0xC9BFE0);

// The magic candy's rainbow, top to bottom.
const Color kRainbow[] = {Hex(0xFF9EC6), Hex(0xFFBC8A), Hex(0xFFE77A),
                          Hex(0x8FEBBE), Hex(0x92CDFF), Hex(0xC7A6FF)};
constexpr int kRainbowCount = 6;

Color RainbowAt(float t) {
  t = Clamp01(t) * (kRainbowCount - 1);
  const int i = std::min(static_cast<int>(t), kRainbowCount - 2);
  return Mix(kRainbow[i], kRainbow[i + 1], SmoothStep(0.0f, 1.0f, t - i));
}

// ---------------------------------------------------------------------------------------------
// The shapes' outlines, in the 600 x 600 design (y down). The stick's top is at (300, 468).
// A shape is one or more pieces, each ringed with its own puffs: the bear's ears are pieces of
// their own, behind its face.

class Silhouette {
 public:
  explicit Silhouette(int shape) : shape_(shape) {
    switch (shape_) {
      case kCandyHeart: {
        // Two lobes and the point below, its sides tangent to the lobes.
        lobes_[0] = {{184, 210}, 144};
        lobes_[1] = {{416, 210}, 144};
        const Vec2 tip{300, 558};
        Vec2 touch[2];
        for (int side = 0; side < 2; ++side) {
          const Circle& l = lobes_[side];
          const float dx = tip.x - l.c.x, dy = tip.y - l.c.y, d = Len(dx, dy);
          const float a = std::atan2(dy, dx) + (side == 1 ? -1.0f : 1.0f) * std::acos(l.r / d);
          touch[side] = {l.c.x + std::cos(a) * l.r, l.c.y + std::sin(a) * l.r};
        }
        point_ = Polygon{{tip, touch[1], lobes_[1].c, lobes_[0].c, touch[0]}, 0};
        centre_ = {300, 300};
        puff_ = 56;
        start_ = kPi * 0.5f;  // the rim starts at the point, so it gets a puff
        break;
      }
      case kCandyStar: {
        const Vec2 o{300, 326};
        const float round = 40;
        point_ = StarPolygon(o, 284.0f - round, 170.0f - round, round);
        centre_ = o;
        puff_ = 48;
        start_ = -kPi * 0.5f;  // at the top point, and by symmetry at every point
        symmetry_ = 5;
        break;
      }
      case kCandyBear:
        face_ = {{300, 346}, {222, 196}};
        lobes_[0] = {{130, 152}, 84};
        lobes_[1] = {{470, 152}, 84};
        centre_ = face_.c;
        puff_ = 54;
        pieces_ = 3;
        break;
      default:
        shape_ = kCandyCloud;
        face_ = {{300, 292}, {262, 238}};
        centre_ = face_.c;
        puff_ = 62;
        break;
    }
  }

  float Distance(float x, float y) const {
    float d = PieceDistance(0, x, y);
    for (int i = 1; i < pieces_; ++i) d = std::min(d, PieceDistance(i, x, y));
    return d;
  }
  float PieceDistance(int piece, float x, float y) const {
    if (piece > 0) return lobes_[piece - 1].Distance(x, y);  // the bear's ears
    switch (shape_) {
      case kCandyHeart:
        return std::min({lobes_[0].Distance(x, y), lobes_[1].Distance(x, y), point_.Distance(x, y)});
      case kCandyStar:
        return point_.Distance(x, y);
      default:
        return face_.Distance(x, y);
    }
  }
  int Pieces() const { return pieces_; }
  Vec2 PieceCentre(int piece) const { return piece > 0 ? lobes_[piece - 1].c : centre_; }
  /// The rim puffs' radius.
  float PiecePuff(int piece) const { return piece > 0 ? 42.0f : puff_; }
  /// Where the rim's puffs start (radians round the centre) and how many times they repeat.
  float Start(int piece) const { return piece > 0 ? 0.0f : start_; }
  int Symmetry(int piece) const { return piece > 0 ? 1 : symmetry_; }
  int Kind() const { return shape_; }
  Vec2 Centre() const { return centre_; }

 private:
  int shape_;
  int pieces_ = 1;
  Ellipse face_{};
  Circle lobes_[2]{};
  Polygon point_{};
  Vec2 centre_{};
  float puff_ = 44, start_ = 0;
  int symmetry_ = 1;
};

/// Points along a piece's outline `inset` inside it, clockwise from its start angle: the
/// outermost such point on each ray from the piece's centre.
std::vector<Vec2> InsetOutline(const Silhouette& s, int piece, float inset) {
  constexpr int kRays = 360;
  std::vector<Vec2> out;
  const Vec2 o = s.PieceCentre(piece);
  for (int i = 0; i <= kRays; ++i) {
    const float a = s.Start(piece) + i * 2 * kPi / kRays;
    const float ca = std::cos(a), sa = std::sin(a);
    // March in from outside until inside, each step no longer than the distance left (so no
    // piece of the outline is jumped over), then halve the last step.
    auto depth = [&](float r) { return s.PieceDistance(piece, o.x + ca * r, o.y + sa * r) + inset; };
    float r = 320, prev = r, d = depth(r);
    while (d > 0 && r > 0) {
      prev = r;
      r -= std::max(d * 0.9f, 1.0f);
      d = depth(r);
    }
    if (r <= 0) return {};  // too thin for this inset
    float lo = r, hi = prev;  // inside at lo, outside at hi
    for (int k = 0; k < 10; ++k) {
      const float mid = (lo + hi) * 0.5f;
      (depth(mid) > 0 ? hi : lo) = mid;
    }
    out.push_back({o.x + ca * lo, o.y + sa * lo});
  }
  return out;
}

/// Evenly spaced points round a closed outline (its last point back at its first), about
/// `spacing` apart, the first one included, their count a multiple of `symmetry`.
std::vector<Vec2> Spaced(const std::vector<Vec2>& loop, float spacing, int symmetry) {
  std::vector<Vec2> out;
  if (loop.size() < 2) return out;
  float length = 0;
  for (size_t i = 1; i < loop.size(); ++i) length += Len(loop[i].x - loop[i - 1].x, loop[i].y - loop[i - 1].y);
  int n = std::max(3, static_cast<int>(std::lround(length / spacing)));
  n = std::max(symmetry, (n + symmetry / 2) / symmetry * symmetry);
  const float step = length / n;
  float along = 0, next = 0;
  for (size_t i = 1; i < loop.size() && static_cast<int>(out.size()) < n; ++i) {
    const Vec2 p = loop[i - 1], q = loop[i];
    const float seg = Len(q.x - p.x, q.y - p.y);
    while (static_cast<int>(out.size()) < n && next <= along + seg) {
      const float t = seg > 0 ? (next - along) / seg : 0;
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
      next += step;
    }
    along += seg;
  }
  return out;
}

struct Puff {
  Circle c;    // design units, then pixels
  float order;
  Color tint;  // magic: the puff's rainbow colour
  float deep;  // 0..1: shaded deeper (the bear's inner ears)
};

/// The magic candy's colour at a design position: bands from top to bottom with a tilt.
Color RainbowAtDesign(Vec2 p) { return RainbowAt((p.y - 70) / 470.0f + (p.x - 300) / 1600.0f); }

/// The puffs of a candy in design units, back (ears, then the rim) to front.
std::vector<Puff> PlacePuffs(const Silhouette& s, bool magic) {
  std::vector<Puff> puffs;
  Random rnd(17u + static_cast<uint32_t>(s.Kind()) * 31u);
  auto add = [&](Vec2 p, float r, float group, float deep = 0) {
    Color tint = kWhite;
    if (magic) {
      // A little jitter per puff, so neighbours in one band still read as separate puffs.
      tint = RainbowAt((p.y - 70) / 470.0f + (p.x - 300) / 1600.0f + rnd.Range(-0.05f, 0.05f));
    }
    puffs.push_back({{p, r}, group + p.y / 6000.0f, tint, deep});
  };

  // Extra pieces (ears) first: they sit behind the main one. Puffs the face would hide are left out.
  for (int piece = s.Pieces() - 1; piece >= 1; --piece) {
    const float base = s.PiecePuff(piece);
    for (const Vec2& p : Spaced(InsetOutline(s, piece, base), base * 1.0f, 1))
      if (s.PieceDistance(0, p.x, p.y) > -base * 0.8f) add(p, base * rnd.Range(0.95f, 1.06f), -1);
    add(s.PieceCentre(piece), base * 0.8f, -0.5f, 1);
  }
  const float base = s.PiecePuff(0);
  // The rim: puffs just inside the outline, so their bumps make the silhouette.
  for (const Vec2& p : Spaced(InsetOutline(s, 0, base), base * 1.0f, s.Symmetry(0)))
    add(p, base * rnd.Range(0.94f, 1.06f), 0);
  // A second ring further in.
  for (const Vec2& p : Spaced(InsetOutline(s, 0, base * 2.3f), base * 1.2f, s.Symmetry(0)))
    add(p, base * rnd.Range(1.0f, 1.12f), 1);
  // The middle: scattered, not in rings, so it doesn't read as a rose.
  const size_t front = puffs.size();
  for (int tries = 0, placed = 0; tries < 500 && placed < 20; ++tries) {
    const Vec2 p{rnd.Range(40, 560), rnd.Range(40, 560)};
    const float r = base * rnd.Range(1.0f, 1.18f);
    if (s.PieceDistance(0, p.x, p.y) > -r * 1.45f) continue;
    bool crowded = false;
    for (size_t i = front; i < puffs.size() && !crowded; ++i)
      crowded = Len(puffs[i].c.c.x - p.x, puffs[i].c.c.y - p.y) < base * 1.25f;
    if (crowded) continue;
    add(p, r, 2);
    ++placed;
  }
  // The bear's snout: a round muzzle low on the face.
  if (s.Kind() == kCandyBear) add({300, 414}, 82, 3);
  std::stable_sort(puffs.begin(), puffs.end(), [](const Puff& a, const Puff& b) { return a.order < b.order; });
  return puffs;
}

/// The silhouette `inset` design units inside its outline, in pixels: a solid core under the
/// puffs, so no gap between them ever shows through.
struct Core {
  const Silhouette* s;
  float sx, sy, u, inset;
  Box box;
  float Distance(float x, float y) const { return (s->Distance(x / sx, y / sy) + inset) * u; }
  Box Bounds() const { return box; }
};

/// A field in pixels, looked up through a scale (to paint a half-size layer from it).
struct ScaledField {
  Field f;
  float kx, ky;
  float Distance(float x, float y) const { return f.Distance(x / kx, y / ky) * kx; }
  Box Bounds() const {
    const Box b = f.Bounds();
    return {b.x0 * kx, b.y0 * ky, b.x1 * kx, b.y1 * ky};
  }
};

/// A small four-point twinkle (for the candy's lit side).
void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  Fill(c, Circle{at, r * 1.3f},
       Radial{at, r * 1.3f, {{{0, WithAlpha(kWhite, 0.5f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  Fill(c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), white);
  Fill(c, Circle{at, r * 0.22f}, white);
}

}  // namespace

// =============================================================================================

Image CandyShape(int w, int h, int shape, bool magic) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float sx = W / 600.0f, sy = H / 600.0f, u = std::min(sx, sy);
  auto P = [&](Vec2 d) { return Vec2{d.x * sx, d.y * sy}; };

  const Silhouette sil(shape);
  std::vector<Puff> puffs = PlacePuffs(sil, magic);
  for (Puff& p : puffs) p.c = {P(p.c.c), p.c.r * u};
  const Vec2 C = P(sil.Centre());

  Box area{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Puff& p : puffs) area = area.Join(p.c.Bounds());
  const float coreInset = sil.PiecePuff(0) * 0.7f;
  const Core core{&sil, sx, sy, u, coreInset, area.Grow(-coreInset * u)};
  Field candy(area, 28 * u, std::max(1.0f, 2 * u));
  candy.Add(core);
  for (const Puff& p : puffs) candy.Add(p.c);

  // The magic candy's outline follows its rainbow, deeper and leaning lilac so no band of it
  // turns muddy.
  const Color lilacLine = Hex(0x9A78CC);
  auto magicLine = [&](float x, float y) {
    return Mix(Darker(RainbowAtDesign({x / sx, y / sy}), 0.3f), lilacLine, 0.45f);
  };

  DropShadow(c, Grow(candy, 4 * u), {8 * u, 12 * u}, 22 * u, WithAlpha(kShadow, 0.26f));
  // The outline: only a band round the edge, the puffs cover the rest.
  const auto ring = Subtract(Grow(candy, 4.5f * u), Grow(candy, -4 * u));
  if (magic) {
    Fill(c, ring, magicLine);
  } else {
    Fill(c, ring, kCandyLine);
  }

  // Each puff is a softly lit ball; the whole candy leans deeper at the bottom right, away
  // from the light. Soft, so painted at half size and scaled up over the crisp outline.
  {
    Canvas body(std::max(1, (w + 1) / 2), std::max(1, (h + 1) / 2));
    const float kx = static_cast<float>(body.Width()) / W, ky = static_cast<float>(body.Height()) / H;
    const float Lx = -0.45f, Ly = -0.6f, Lz = 0.66f;
    const float spanY = 480 * sy;
    auto lean = [&](float x, float y) {  // 0 at the lit top left .. 1 at the bottom right
      const float t = ((x / kx - C.x) * 0.4f + (y / ky - C.y)) / spanY + 0.5f;
      return SmoothStep(0.5f, 1.1f, t) * 0.75f;
    };
    const Color plainMid = kCandyShade;
    // Under the puffs, the whole candy in its middle tone, so no gap between them or their
    // soft edges ever shows through.
    Fill(body, ScaledField{candy, kx, ky}, [&](float x, float y) {
      const Color mid = magic ? RainbowAtDesign({x / kx / sx, y / ky / sy}) : plainMid;
      return Mix(Lighter(mid, 0.3f), magic ? Darker(mid, 0.1f) : kCandyDeep, lean(x, y));
    });
    for (const Puff& p : puffs) {
      const Circle pc{{p.c.c.x * kx, p.c.c.y * ky}, p.c.r * kx};
      const float inv = 1.0f / pc.r;
      Color lit = magic ? Lighter(p.tint, 0.4f) : kWhite;
      Color mid = magic ? p.tint : plainMid;
      Color deep = magic ? Darker(p.tint, 0.12f) : kCandyDeep;
      if (p.deep > 0) {  // the inner ears: a step deeper all over
        lit = Mix(lit, mid, 0.45f);
        mid = Mix(mid, deep, 0.55f);
        deep = magic ? Darker(deep, 0.08f) : Mix(kCandyDeep, kCandyLine, 0.2f);
      }
      Fill(
          body, pc,
          [&](float x, float y) {
            const float nx = (x - pc.c.x) * inv, ny = (y - pc.c.y) * inv;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            const float lambert = Clamp01(nx * Lx + ny * Ly + nz * Lz);
            const Color col = Mix(mid, lit, 0.2f + 0.8f * SmoothStep(0.1f, 0.95f, lambert));
            return Mix(col, deep, lean(x, y));
          },
          5.0f * u * kx);
    }
    // Floss: noise stretched along circles round the middle, so the puffs look spun, not
    // smooth. Light fibres over it all, faint deeper ones showing on the white candy's light.
    Fill(body, ScaledField{candy, kx, ky}, [&](float x, float y) {
      const float dx = x / kx - C.x, dy = y / ky - C.y;
      const float rho = std::sqrt(dx * dx + dy * dy);
      const float ang = FastAtan2(dy, dx);
      const float n = ValueNoise(ang * 7.0f + rho * 0.012f / u, rho / (4.5f * u), 11);
      const float n2 = ValueNoise(ang * 13.0f - rho * 0.015f / u, rho / (4.0f * u), 29);
      const float light = SmoothStep(0.6f, 0.92f, n) * 0.45f;
      const float dark = SmoothStep(0.7f, 0.97f, n2) * (magic ? 0.0f : 0.1f);
      if (dark > light) return WithAlpha(kCandyFibre, dark);
      return WithAlpha(kWhite, light);
    });
    DrawScaled(c, body);
  }

  // Spun fibres: fine strands curling round the middle, fading in and out along their length.
  Random rnd(101u + static_cast<uint32_t>(sil.Kind()));
  {
    const auto inside = Grow(candy, -3 * u);
    const float reach = std::max(area.x1 - area.x0, area.y1 - area.y0) * 0.5f;
    for (int i = 0; i < 36; ++i) {
      const Vec2 at{C.x + rnd.Range(-40, 40) * u, C.y + rnd.Range(-40, 40) * u};
      const float r = rnd.Range(0.15f, 0.92f) * reach, a0 = rnd.Range(0, 2 * kPi);
      const Arc strand{at, r, a0, a0 + rnd.Range(0.35f, 0.85f), rnd.Range(0.55f, 0.9f) * u};
      // White strands; on the white candy's lit top a faint lavender, so they show there too.
      const bool lower = at.y + r * std::sin(a0 + 0.3f) > C.y - 40 * u;
      const Color col = magic || lower ? WithAlpha(kWhite, rnd.Range(0.5f, 0.85f))
                                       : WithAlpha(kCandyFibre, rnd.Range(0.22f, 0.38f));
      const uint32_t seed = 40u + i;
      Fill(c, Intersect(strand, inside), [&](float x, float y) {
        return WithAlpha(col, col.a * (0.25f + 0.75f * ValueNoise(x * 0.05f / u, y * 0.05f / u, seed)));
      });
    }
  }

  // Rim light along the top left and a faint light edge all round.
  InnerShade(c, candy, {7 * u, 9 * u}, 7 * u, WithAlpha(kWhite, 0.85f));
  Stroke(c, Grow(candy, -2.5f * u), 1.5f * u, WithAlpha(kWhite, 0.35f));

  // Loose wisps hugging rim puffs, some straying past the outline.
  for (size_t i = 0; i < puffs.size(); i += 3) {
    const Puff& p = puffs[i];
    if (p.order >= 1) break;
    const float away = FastAtan2(p.c.c.y - C.y, p.c.c.x - C.x);
    const float a0 = away + rnd.Range(-0.9f, 0.3f);
    Fill(c, Arc{p.c.c, p.c.r * rnd.Range(1.0f, 1.1f), a0, a0 + rnd.Range(0.6f, 1.1f), 0.9f * u},
         magic ? WithAlpha(kWhite, 0.75f) : WithAlpha(kCandyLine, 0.4f));
  }

  // The bear's face, in a deeper sugar: eyes with a glint and a round nose on the muzzle.
  if (sil.Kind() == kCandyBear) {
    const Color face = magic ? Hex(0x6E4C93) : Hex(0x756A9C);
    for (float ex : {236.0f, 364.0f}) {
      const Vec2 e = P({ex, 326});
      Fill(c, Ellipse{e, {15 * u, 18 * u}}, face);
      Fill(c, Circle{{e.x - 4 * u, e.y - 6 * u}, 5 * u}, WithAlpha(kWhite, 0.9f));
    }
    const Vec2 n = P({300, 384});
    Fill(c, Ellipse{n, {28 * u, 19 * u}}, face);
    Fill(c, Ellipse{{n.x - 8 * u, n.y - 7 * u}, {9 * u, 5 * u}}, WithAlpha(kWhite, 0.7f));
    Fill(c, Arc{P({300, 404}), 20 * u, kPi * 0.2f, kPi * 0.8f, 3 * u}, face);
  }

  // Highlights and a twinkle on the lit side.
  const Vec2 glow = P({sil.Centre().x - 120, sil.Centre().y - 120});
  Fill(c, Ellipse{glow, {50 * u, 30 * u}}, WithAlpha(kWhite, 0.4f), 26 * u);
  Twinkle(c, {glow.x - 10 * u, glow.y - 6 * u}, 17 * u, 0.95f);
  Twinkle(c, P({sil.Centre().x + 150, sil.Centre().y - 70}), 10 * u, 0.85f);
  return c.ToImage();
}

// =============================================================================================

std::vector<Vec2> CandyShapeOutline(int shape, int points) {
  std::vector<Vec2> out;
  if (points < 3) return out;
  // The painted candy is the union of its core and its puffs, ringed by an outline band 4.5
  // design units wide. The plain and the rainbow candy differ a little in their puffs' sizes,
  // so the edge runs round both.
  const Silhouette sil(shape);
  struct Piece {
    std::vector<Puff> puffs;
  };
  const Piece plain{PlacePuffs(sil, false)}, magic{PlacePuffs(sil, true)};
  const float coreInset = sil.PiecePuff(0) * 0.7f;
  constexpr float kOutlineBand = 4.5f;
  auto distance = [&](float x, float y) {
    float d = sil.Distance(x, y) + coreInset;
    for (const Piece* p : {&plain, &magic})
      for (const Puff& puff : p->puffs) d = std::min(d, puff.c.Distance(x, y));
    return d - kOutlineBand;
  };
  const Vec2 o = sil.Centre();
  for (int i = 0; i < points; ++i) {
    // Clockwise on the screen (y down, growing angle), starting straight up.
    const float a = -kPi * 0.5f + static_cast<float>(i) * 2 * kPi / static_cast<float>(points);
    const float ca = std::cos(a), sa = std::sin(a);
    // March in from outside the picture until inside, never stepping over an edge, then halve.
    float r = 430, prev = r, d = distance(o.x + ca * r, o.y + sa * r);
    while (d > 0 && r > 0) {
      prev = r;
      r -= std::max(d * 0.9f, 0.5f);
      d = distance(o.x + ca * r, o.y + sa * r);
    }
    float lo = std::max(r, 0.0f), hi = prev;
    for (int k = 0; k < 14; ++k) {
      const float mid = (lo + hi) * 0.5f;
      (distance(o.x + ca * mid, o.y + sa * mid) > 0 ? hi : lo) = mid;
    }
    out.push_back({o.x + ca * lo, o.y + sa * lo});
  }
  return out;
}

Image ShapePlate(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.48f};
  const float R = S * 0.43f;
  const Color rim = Hex(0xD5C1F7), rimDeep = Hex(0xB497EA), line = Darker(rimDeep, 0.3f);
  // The face a step deeper than the rim, so the white candy shapes laid on it stand out.
  const Color face = Hex(0xE6D9FD), faceDeep = Hex(0xCDB6F4);
  const Circle plate{O, R};

  DropShadow(c, plate, {S * 0.012f, S * 0.035f}, S * 0.06f, WithAlpha(kShadow, 0.3f));
  // The dish's thickness shows below its face.
  Fill(c, Grow(Move(plate, {0, S * 0.022f}), S * 0.014f), line);
  Fill(c, Move(plate, {0, S * 0.022f}), rimDeep);
  FillOutlined(c, plate,
               Linear{{O.x - R * 0.6f, O.y - R}, {O.x + R * 0.6f, O.y + R},
                      {{{0, Lighter(rim, 0.45f)}, {0.5f, rim}, {1, rimDeep}}}},
               S * 0.014f, line);
  // The sunken middle: lit on its far (lower right) side, shaded under its near rim.
  const Circle well{O, R * 0.76f};
  Fill(c, well,
       Linear{{O.x - R * 0.5f, O.y - R * 0.7f}, {O.x + R * 0.5f, O.y + R * 0.7f},
              {{{0, faceDeep}, {0.6f, face}, {1, Lighter(face, 0.4f)}}}});
  Stroke(c, well, S * 0.008f, WithAlpha(rimDeep, 0.8f));
  InnerShade(c, well, {S * 0.02f, S * 0.035f}, S * 0.05f, WithAlpha(rimDeep, 0.45f));
  // Sugar dots round the rim.
  const Color dots[] = {Hex(0xFFB3D4), kWhite, Hex(0xA6EFCB), kWhite, Hex(0xFFE58F), kWhite,
                        Hex(0xA9DBFF), kWhite};
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2 * kPi / 16 + kPi / 16;
    const Vec2 at{O.x + std::cos(a) * R * 0.88f, O.y + std::sin(a) * R * 0.88f};
    Fill(c, Circle{{at.x + S * 0.003f, at.y + S * 0.005f}, S * 0.016f}, WithAlpha(line, 0.35f), 1.5f);
    Fill(c, Circle{at, S * 0.015f}, dots[i % 8]);
  }
  // Gloss: a light arc on the rim's upper left and a soft shine across the top.
  Fill(c, Arc{O, R * 0.9f, kPi * 1.05f, kPi * 1.42f, S * 0.018f}, WithAlpha(kWhite, 0.75f), 2.0f);
  Fill(c, Circle{{O.x + std::cos(kPi * 1.52f) * R * 0.9f, O.y + std::sin(kPi * 1.52f) * R * 0.9f},
                 S * 0.016f},
       WithAlpha(kWhite, 0.75f), 2.0f);
  Fill(c, Intersect(Ellipse{{O.x - R * 0.12f, O.y - R * 0.52f}, {R * 0.62f, R * 0.3f}}, well),
       Linear{{0, O.y - R * 0.8f}, {0, O.y - R * 0.25f},
              {{{0, WithAlpha(kWhite, 0.55f)}, {1, WithAlpha(kWhite, 0)}}}});
  return c.ToImage();
}

// =============================================================================================

Image Sparkle(int size) {
  Canvas c(std::max(size, 0), std::max(size, 0));
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.5f};
  const float R = S * 0.48f;
  Fill(c, Circle{O, R},
       Radial{O, R,
              {{{0, WithAlpha(kWhite, 0.75f)}, {0.25f, WithAlpha(kWhite, 0.35f)},
                {0.6f, WithAlpha(kWhite, 0.1f)}, {1, WithAlpha(kWhite, 0)}}}});
  // Four slender points with curved, pinched sides.
  Polygon star;
  const float reach = R * 0.97f;
  for (int i = 0; i < 96; ++i) {
    const float a = i * 2 * kPi / 96;
    const float ca = std::cos(a), sa = std::sin(a);
    const float px = std::copysign(std::pow(std::fabs(ca), 3.6f), ca);
    const float py = std::copysign(std::pow(std::fabs(sa), 3.6f), sa);
    star.points.push_back({O.x + px * reach, O.y + py * reach});
  }
  star.rounding = std::max(0.3f, S * 0.005f);
  Fill(c, star, kWhite, std::max(1.0f, S * 0.015f));
  Fill(c, Circle{O, R * 0.13f}, kWhite, std::max(1.0f, S * 0.04f));
  return c.ToImage();
}

// =============================================================================================

Image Vignette(int w, int h) {
  Image img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h * 4);
  const Color ink = Hex(0x1D0C28);
  const uint8_t r = static_cast<uint8_t>(ink.r * 255 + 0.5f), g = static_cast<uint8_t>(ink.g * 255 + 0.5f),
                b = static_cast<uint8_t>(ink.b * 255 + 0.5f);
  // Distance from the middle as a rounded square (1 on the edges), so the sides darken as much
  // as the corners: d^4 = x^4 + y^4, looked up in a table of alphas (x 255, for the dither).
  constexpr int kSteps = 2048;
  std::vector<float> alpha(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const float d = std::sqrt(std::sqrt(2.0f * i / kSteps));
    alpha[i] = (0.55f + 0.2f * SmoothStep(0.25f, 1.0f, d)) * 255.0f;
  }
  std::vector<float> col(w);
  for (int x = 0; x < w; ++x) {
    const float n = ((x + 0.5f) / w - 0.5f) * 2.0f;
    col[x] = n * n * n * n;
  }
  const float toStep = kSteps / 2.0f;
  for (int y = 0; y < h; ++y) {
    const float n = ((y + 0.5f) / h - 0.5f) * 2.0f;
    const float row = n * n * n * n;
    uint8_t* p = &img.pixels[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, p += 4) {
      const float a = alpha[static_cast<int>((col[x] + row) * toStep + 0.5f)];
      // A little ordered dither, so the long soft ramp shows no bands.
      const float dither = ((x & 1) * 2 + ((x ^ y) & 1)) * 0.25f - 0.375f;
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<uint8_t>(std::clamp(a + dither, 0.0f, 255.0f));
    }
  }
  return img;
}

}  // namespace art
