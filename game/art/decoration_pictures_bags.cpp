// Group 4 of the decorations: the bag the candy sits in, in a 600 x 700 design. The bag is drawn
// behind the candy: its top edge spans the whole width behind the candy's lower half, and it
// narrows to a gathered neck at the bottom middle, where the stick comes out and the bow is tied.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/decoration_pictures_hearts_bows_bags.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

namespace {

using namespace sweets;

enum class Edge { kScallop, kRuffle, kZigzag, kCrinkle };

struct BagLook {
  PrintSpec print;
  Edge edge = Edge::kScallop;
  float clear = 0;   ///< cellophane: the film's alpha (0 for paper)
  Color hem{1, 1, 1, 1};  ///< the folded strip along the top (paper)
  bool sparkle = false;   ///< twinkles over the bag
  Color key{0, 0, 0, 0};  ///< the outline's and creases' hue, when not the paper's own
};

/// The sixteen bags.
BagLook Look(int i) {
  switch (i) {
    case 1: return {{Print::kDots, Hex(0x8FE3C6), kWhite, 64, 0.2f}, Edge::kRuffle, 0, Hex(0xE4FFF5)};
    case 2: return {{Print::kStars, Hex(0xFFE38C), Hex(0xFF9A3D), 78, 0.3f}, Edge::kZigzag, 0, Hex(0xFFF6D6)};
    case 3: return {{Print::kHearts, Hex(0xFFD9EA), Hex(0xFF5E9E), 72, 0.24f}, Edge::kCrinkle, 0.38f};
    case 4: return {{Print::kGingham, Hex(0xF1E9FF), Hex(0xA383F0), 40}, Edge::kRuffle, 0, Hex(0xFFFFFF)};
    case 5: return {{Print::kWaves, Hex(0xF2FCFF), Hex(0x55C6E0), 46, 0.38f}, Edge::kScallop, 0, Hex(0xBDEFF7), false, Hex(0x55C6E0)};
    case 6: return {{Print::kClouds, Hex(0x94C9FF), kWhite, 96, 0.3f}, Edge::kRuffle, 0, Hex(0xFFFFFF)};
    case 7: return {{Print::kRainbow, kWhite, kWhite, 58, 0, Across(kPi / 2)}, Edge::kScallop, 0, Hex(0xFFFFFF), false, Hex(0xC08FEA)};
    case 8: return {{Print::kFoil, Hex(0xF2C04A), kWhite, 90}, Edge::kZigzag, 0, Hex(0xFFE7A0), true};
    case 9: return {{Print::kSparkles, Hex(0xCFE6FF), Hex(0xFFCF4A), 74, 0.22f}, Edge::kCrinkle, 0.4f, kWhite, true};
    case 10: return {{Print::kConfetti, Hex(0xFFF7EA), kWhite, 52, 0.2f}, Edge::kRuffle, 0, Hex(0xFFD8E8), false, Hex(0xF5A3C7)};
    case 11: return {{Print::kFlowers, Hex(0xFFB99B), kWhite, 70, 0.36f}, Edge::kScallop, 0, Hex(0xFFF1E8)};
    case 12: return {{Print::kStripes, kWhite, Hex(0xFF5D73), 56, 0.42f, Across(0.75f)}, Edge::kZigzag, 0, Hex(0xFFD4DA), false, Hex(0xFF5D73)};
    case 13: return {{Print::kChevron, Hex(0xDDF6B8), Hex(0x86CB4C), 62, 0.42f}, Edge::kScallop, 0, Hex(0xF4FFE4)};
    case 14: return {{Print::kNight, Hex(0x4D4BA3), Hex(0xFFE27A), 96, 0.24f}, Edge::kScallop, 0, Hex(0x7A78CF)};
    case 15: return {{Print::kHolo, Hex(0xF4EEFF), kWhite, 150}, Edge::kCrinkle, 0.5f, kWhite, true};
    default: return {{Print::kStripes, Hex(0xFFB2D2), kWhite, 48, 0.45f}, Edge::kScallop, 0, Hex(0xFFFFFF)};
  }
}

/// The print's colours also tint the flowers' middles.
PrintSpec Finish(PrintSpec p) {
  if (p.kind == Print::kFlowers) p.ink2 = Hex(0xFFD54A);
  if (p.kind == Print::kNight) p.ink2 = kWhite;
  return p;
}

/// The bag's outline, in pixels: the top edge along the top, the sides tapering in an S to the
/// neck, cut off at the bottom edge.
struct BagShape {
  float W, H;
  Edge edge;
  float top, amp, period;
  float hwTop, hwNeck, y0, y1;
  float calm;  ///< below this the top edge is far enough for its bumps not to matter


  float Half(float y) const { return hwNeck + (hwTop - hwNeck) * (1.0f - SmoothStep(y0, y1, y)); }
  float Slope(float y) const {
    const float t = Clamp01((y - y0) / (y1 - y0));
    return (hwTop - hwNeck) * 6 * t * (1 - t) / (y1 - y0);
  }
  /// Signed distance to the top edge (negative below it).
  float TopDistance(float x, float y) const {
    if (y > calm) return top - y;
    const float k = x / period, i = Floor(k), f = k - i;
    switch (edge) {
      case Edge::kScallop: {
        const float r = period * 0.62f;
        return std::min(top - y, Len((f - 0.5f) * period, y - top - period * 0.1f) - r);
      }
      case Edge::kRuffle: {
        const float s = FastCos(f * 2 * kPi);
        const float yt = top - amp * (0.5f - 0.5f * s);
        const float slope = amp * kPi / period * FastSin(f * 2 * kPi);
        return (yt - y) / std::sqrt(1 + slope * slope);
      }
      case Edge::kZigzag: {
        const float tri = 1.0f - std::fabs(f - 0.5f) * 2.0f;
        const float slope = 2 * amp / period;
        return (top - amp * tri - y) / std::sqrt(1 + slope * slope);
      }
      case Edge::kCrinkle: {
        // A zigzag of uneven teeth.
        const float h0 = 0.45f + 0.55f * detail::Lattice(static_cast<int>(i), 0, 91);
        const float h1 = 0.45f + 0.55f * detail::Lattice(static_cast<int>(i) + 1, 0, 91);
        const float peak = f < 0.5f ? h0 + (0.0f - h0) * (f * 2) : 0.0f + (h1 - 0.0f) * (f * 2 - 1);
        const float slope = 2 * amp * (f < 0.5f ? h0 : h1) / period;
        return (top - amp * peak - y) / std::sqrt(1 + slope * slope);
      }
    }
    return top - y;
  }
  float SideDistance(float x, float y) const {
    const float s = Slope(y);
    return (std::fabs(x - W * 0.5f) - Half(y)) / std::sqrt(1 + s * s);
  }
  float Distance(float x, float y) const {
    return std::max(std::max(SideDistance(x, y), TopDistance(x, y)), y - H - 4);
  }
  Box Bounds() const { return {0, 0, W, H + 4}; }
};

/// The light on a bag over (a, g): a across it from -1 (left) to 1 (right), g how much it gathers
/// into the neck, 0..1. Round like a sack, the right side turns from the light with a soft sheen
/// on the left; pleats deepen towards the neck; cellophane adds sharp white streaks and bunches
/// thicker in the pleats.
class Shading {
 public:
  struct Entry {
    float dark, light, white, alpha;
  };
  static constexpr int kA = 161, kG = 33;

  explicit Shading(bool clear) : clear_(clear), table_(kA * kG) {
    for (int j = 0; j < kG; ++j) {
      const float g = static_cast<float>(j) / (kG - 1);
      for (int i = 0; i < kA; ++i) {
        const float a = static_cast<float>(i) / (kA - 1) * 2 - 1;
        const float shade = 0.3f * SmoothStep(0.1f, 1.0f, a) + 0.12f * SmoothStep(0.6f, 1.0f, -a);
        const float sheen = Bump(a + 0.52f, 0.3f) * (clear ? 0.75f : 0.3f);
        const float pleat = std::cos(a * kPi * (3.0f + 2.0f * g));
        Entry& e = table_[j * kA + i];
        e.dark = Clamp01(shade + g * 0.16f * (0.5f + 0.5f * pleat));
        e.light = 0.6f * g * 0.12f * std::max(0.0f, -pleat);
        if (clear) {
          e.white = Clamp01(Bump(a + 0.3f, 0.07f) * 0.6f + sheen) * (1.0f - 0.6f * g);
          e.alpha = 0.25f * g * (0.5f + 0.5f * pleat);
        } else {
          e.light += 0.7f * sheen * (1.0f - g);
          e.white = e.alpha = 0;
        }
      }
    }
  }
  const Entry* Row(float g) const { return &table_[static_cast<int>(Clamp01(g) * (kG - 1) + 0.5f) * kA]; }
  /// The colour `col` shaded at `a` in a row of the table.
  Color Apply(Color col, const Entry* row, float a) const {
    const float fa = (a + 1) * 0.5f * (kA - 1);
    const int i = std::min(static_cast<int>(fa), kA - 2);
    const float t = fa - i;
    const Entry& e0 = row[i];
    const Entry& e1 = row[i + 1];
    const float dark = e0.dark + (e1.dark - e0.dark) * t, light = e0.light + (e1.light - e0.light) * t;
    // Deeper towards the shade (the weaker channels a little more), lighter towards white.
    const float top = std::max(std::max(col.r, col.g), col.b);
    const float keep = 1.0f - 0.24f * dark, drop = 0.12f * dark * top;
    auto ch = [&](float v) {
      v = std::max(0.0f, v * keep - drop);
      return v + (1.0f - v) * light;
    };
    col = {ch(col.r), ch(col.g), ch(col.b), col.a};
    if (!clear_) return col;
    const float white = e0.white + (e1.white - e0.white) * t;
    if (white > 0) col = Mix(col, WithAlpha(kWhite, 0.85f), white);
    col.a = std::min(1.0f, col.a + e0.alpha + (e1.alpha - e0.alpha) * t);
    return col;
  }

 private:
  bool clear_;
  std::vector<Entry> table_;
};

/// DropShadow for the bag: along each row below the top edge only the bands beside its sides
/// are visited, the shadow's inside being hidden under the bag.
void ShadowBag(Canvas& c, const BagShape& bag, Vec2 offset, float blur, Color color) {
  const float feather = std::max(blur, 1.0f), limit = feather * 0.5f, inv = 1.0f / feather;
  const float shrink = blur * 0.3f, cx = bag.W * 0.5f;
  auto at = [&](int x, int y, float px, float py) {
    if (bag.Distance(px, py) < -1.0f) return;
    const float d = bag.Distance(px - offset.x, py - offset.y) + shrink;
    if (d >= limit) return;
    const float t = Clamp01(0.5f - d * inv);
    c.Blend(x, y, color, t * t * (3.0f - 2.0f * t));
  };
  for (int y = 0; y < c.Height(); ++y) {
    const float py = y + 0.5f;
    if (py - offset.y < bag.top + limit + 2) {
      for (int x = 0; x < c.Width(); ++x) at(x, y, x + 0.5f, py);
      continue;
    }
    // Inside: under the bag here; outside: past the moved bag's side by more than the blur.
    const float hw = bag.Half(py), s = bag.Slope(py), k = std::sqrt(1 + s * s);
    const float hwMoved = bag.Half(py - offset.y), sm = bag.Slope(py - offset.y);
    const float inner = hw - 1.5f * k;
    const float outer = hwMoved + (limit + 2) * std::sqrt(1 + sm * sm);
    const int x0 = std::max(0, static_cast<int>(cx + offset.x - outer));
    const int x1 = std::min(c.Width(), static_cast<int>(cx + offset.x + outer) + 1);
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      if (std::fabs(px - cx) < inner) {
        x = std::max(x, static_cast<int>(cx + inner) - 1);
        continue;
      }
      at(x, y, px, py);
    }
  }
}

/// FillOutlined for the bag, in one pass: along each row below the top edge only the pixels
/// near the sides work out their distance, the inside between them is painted straight.
template <class P>
void FillBag(Canvas& c, const BagShape& bag, const P& paint, float width, Color line) {
  const float cx = bag.W * 0.5f;
  auto edge = [&](int x, int y, float px, float py) {
    const float d = bag.Distance(px, py);
    if (d - width >= 0.5f) return;
    if (d > -0.5f) c.Blend(x, y, line, Coverage(d - width, 1.0f));
    if (d < 0.5f) c.Blend(x, y, paint(px, py), Coverage(d, 1.0f));
  };
  for (int y = 0; y < c.Height(); ++y) {
    const float py = y + 0.5f;
    if (py < bag.top + 2) {
      for (int x = 0; x < c.Width(); ++x) edge(x, y, x + 0.5f, py);
      continue;
    }
    const float hw = bag.Half(py), s = bag.Slope(py), k = std::sqrt(1 + s * s);
    const float inner = hw - k, outer = hw + (width + 1) * k;
    const int x0 = std::max(0, static_cast<int>(cx - outer)), x1 = std::min(c.Width(), static_cast<int>(cx + outer) + 1);
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      if (std::fabs(px - cx) < inner) {
        c.Blend(x, y, paint(px, py), 1.0f);
      } else {
        edge(x, y, px, py);
      }
    }
  }
}

}  // namespace

engine::Image DecorationCottonBag(int w, int h, int index) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  constexpr int kCount = progress::DecorationGroupSize(progress::kGroupCottonBags);
  const int item = ((index % kCount) + kCount) % kCount;
  const BagLook look = Look(item);
  const PrintSpec print = Finish(look.print);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float u = std::min(W / 600.0f, H / 700.0f);
  const float px = 1.0f / u;
  const bool clear = look.clear > 0;

  // The top edge's repeat fits the width a whole number of times, so both corners match.
  const float want = look.edge == Edge::kScallop ? 50.0f : look.edge == Edge::kRuffle ? 60.0f : 36.0f;
  const float period = W / std::max(3.0f, std::round(W / (want * u)));
  const float amp = (look.edge == Edge::kZigzag ? 20.0f : look.edge == Edge::kCrinkle ? 24.0f : 18.0f) * u;
  const float lineW = std::max(0.8f, 4.0f * u);
  const float top = 0.02f * H + amp + lineW;
  // Three ways of narrowing to the neck, taken in turn so neighbours in the menu differ in
  // outline too: the classic, a full round body that turns in late, a long slim cone.
  constexpr float kTaper[][2] = {{0.2f, 0.86f}, {0.34f, 0.88f}, {0.08f, 0.84f}};
  const float* taper = kTaper[item % 3];
  const BagShape bag{W, H, look.edge, top, amp, period, W * 0.5f - lineW - 1.0f, W * 0.08f, H * taper[0], H * taper[1],
                     top + amp + 48 * u};
  const float cx = W * 0.5f;
  const Color key = look.key.a > 0 ? look.key : clear ? Deeper(print.base, 0.5f) : print.base;
  const Color line = clear ? WithAlpha(Deeper(key, 0.3f), 0.8f) : Deeper(key, 0.42f);
  const float hem = 30 * u;
  const float hemEnd = bag.top + hem + 12 * u;  // below it the strip and its shadow are past

  // The light on the bag depends only on how far across it a pixel is (a, -1 left .. 1 right)
  // and how much the bag gathers there (g, 0 at the top .. 1 at the neck): worked out once on a
  // grid of both and looked up per pixel.
  const Shading shading(clear);
  // What depends only on the row, worked out once per row.
  struct Row {
    float y = -1, hw = 1, inv = 1, spread = 1, squeeze = 1;
    const Shading::Entry* light = nullptr;
  } row;
  auto paint = [&](float x, float y) {
    if (y != row.y) {
      row.y = y;
      row.hw = bag.Half(y);
      row.inv = 1.0f / row.hw;
      // The print gathers in towards the neck, a little less than the bag does.
      row.spread = std::sqrt(row.hw * bag.hwTop);
      row.squeeze = row.spread * row.inv;
      row.light = shading.Row(SmoothStep(0.42f, 0.9f, y / H));
    }
    const float a = Clamp01((x - cx) * row.inv * 0.5f + 0.5f) * 2.0f - 1.0f;
    Color col;
    if (clear) {
      PrintSpec p = print;
      p.base = WithAlpha(p.base, look.clear + 0.22f * a * a * a * a);
      p.ink = WithAlpha(p.ink, 0.92f);
      col = PrintAt(p, (a * row.spread + bag.hwTop) * px, y * px, px * row.squeeze);
    } else {
      col = PrintAt(print, (a * row.spread + bag.hwTop) * px, y * px, px * row.squeeze);
    }
    // The folded strip along the top.
    if (y < hemEnd) {
      // The strip runs straight along under the edge's bumps or teeth, which are part of it.
      const float dTop = y - bag.top + 6 * u;
      if (dTop < hem) {
        const Color band = clear ? WithAlpha(kWhite, 0.55f) : look.hem;
        col = Mix(col, band, clear ? 0.6f : 0.85f);
        const float crease = Clamp01(1.0f - std::fabs(dTop - hem + 2 * u) / (2.2f * u));
        col = Mix(col, WithAlpha(line, clear ? 0.7f : 1.0f), 0.45f * crease);
      } else if (dTop < hem + 10 * u) {
        col = Mix(col, Deeper(col, 0.25f), 0.35f * (1.0f - (dTop - hem) / (10 * u)));
      }
    }
    return shading.Apply(col, row.light, a);
  };

  ShadowBag(c, bag, {6 * u, 10 * u}, 22 * u, WithAlpha(kShadow, 0.22f));
  FillBag(c, bag, paint, lineW, line);
  InnerShade(c, bag, {6 * u, 8 * u}, 8 * u, WithAlpha(kWhite, clear ? 0.5f : 0.4f));

  // The gathered neck: creases pulled together under the tie.
  const float neckTop = H * 0.84f;
  for (int i = -2; i <= 2; ++i) {
    const float x0 = cx + i * W * 0.045f, x1 = cx + i * W * 0.018f;
    Fill(c, Intersect(Capsule{{x0, neckTop - 30 * u}, {x1, H + 4}, 1.8f * u}, Grow(bag, -2 * u)),
         WithAlpha(line, clear ? 0.45f : 0.4f));
  }
  if (look.sparkle) {
    Twinkle(c, {W * 0.16f, H * 0.2f}, 20 * u);
    Twinkle(c, {W * 0.8f, H * 0.34f}, 15 * u, 0.85f);
    Twinkle(c, {W * 0.4f, H * 0.62f}, 12 * u, 0.8f);
  }
  return c.ToImage();
}

}  // namespace art
