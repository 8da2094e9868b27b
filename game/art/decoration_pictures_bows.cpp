// Group 5 of the decorations: the ribbon bow tied round the bag's neck, in a 320 x 220 design.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/decoration_pictures.hpp"
#include "game/art/decoration_pictures_hearts_bows_bags.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

namespace {

using namespace sweets;

struct BowLook {
  PrintSpec print;
  bool lace = false;     ///< a white lace frill round the loops
  bool glitter = false;  ///< twinkles over the ribbon
};

/// The eight bows: satin, dotted, striped, gingham, glitter, rainbow, lace-edged, polka.
BowLook Look(int i) {
  switch (i) {
    case 1: return {{Print::kDots, Hex(0xFF5A6E), kWhite, 17, 0.2f}};
    case 2: return {{Print::kStripes, kWhite, Hex(0x6FB2FF), 20, 0.5f, Across(0.8f)}};
    case 3: return {{Print::kGingham, Hex(0xF1FFF7), Hex(0x3FBF86), 15}};
    case 4: return {{Print::kSparkles, Hex(0xA678FF), kWhite, 26, 0.3f}, false, true};
    case 5: return {{Print::kRainbow, kWhite, kWhite, 17, 0, Across(kPi / 2)}};
    case 6: return {{Print::kPlain, Hex(0xFFA58A), kWhite}, true};
    case 7: return {{Print::kDots, Hex(0xFFD45A), Hex(0xFF7FA8), 38, 0.27f}};
    default: return {{Print::kPlain, Hex(0xFF8CC0), kWhite}};
  }
}

/// The colour its outline and shading are drawn from.
Color KeyColour(const BowLook& look) {
  switch (look.print.kind) {
    case Print::kStripes:
    case Print::kGingham: return look.print.ink;
    case Print::kRainbow: return Hex(0xC08FEA);
    default: return look.print.base;
  }
}

/// A loop's half width along its middle line, s = 0 at the knot to 1 at the middle of its round
/// far end: widening from the knot, then round.
float LoopHalf(float s, float knot, float widest) {
  return knot + (widest - knot) * SmoothStep(0.0f, 0.9f, s);
}

}  // namespace

engine::Image DecorationBow(int w, int h, int index) {
  Canvas c(std::max(w, 0), std::max(h, 0));
  if (w <= 0 || h <= 0) return c.ToImage();
  constexpr int kCount = progress::DecorationGroupSize(progress::kGroupBows);
  const int item = ((index % kCount) + kCount) % kCount;
  const BowLook look = Look(item);
  const float u = std::min(w / 320.0f, h / 220.0f);
  const float ox = (w - 320 * u) * 0.5f, oy = (h - 220 * u) * 0.5f;
  // Drawn round a knot at (160, 98), moved down so the knot sits in the middle of the picture.
  auto P = [&](float x, float y) { return Vec2{ox + x * u, oy + (y + 12) * u}; };
  const Color key = KeyColour(look);
  const Color line = Deeper(key, 0.45f);
  const float px = 1.0f / u;
  const Vec2 K = P(160, 98);

  // The ribbon's colour at a pixel: the print, deeper where it gathers into the knot.
  auto ribbon = [&](float x, float y) {
    Color col = PrintAt(look.print, (x - ox) * px, (y - oy) * px, px);
    const float near = 1.0f - SmoothStep(14 * u, 70 * u, Len(x - K.x, y - K.y));
    return Mix(col, Deeper(col, 0.3f), 0.45f * near);
  };

  // Three ways of tying it, taken in turn so neighbours differ in outline too: the classic;
  // rounder loops over steeper tails; slimmer, longer loops over tails spread wide. The lace
  // bow's loops are a little smaller, to leave room for their frill.
  struct Tie {
    float span, widest;  // the loops' reach from the middle and their widest half
    Vec2 tailCtrl, tailEnd;
  };
  constexpr Tie kTies[] = {{140, 48, {28, 146}, {64, 182}},
                           {132, 53, {22, 150}, {50, 186}},
                           {147, 42, {34, 142}, {78, 176}}};
  const Tie tie = look.lace ? Tie{124, 43, {28, 146}, {64, 182}} : kTies[item % 3];

  // Tails hanging from the knot, their ends cut in a V.
  // (Square-ended ribbons: a round end would poke out past the V.)
  std::vector<Polygon> tails;
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vec2> spine;
    std::vector<float> half;
    const Vec2 a = P(160 + side * 8, 104), ctrl = P(160 + side * tie.tailCtrl.x, tie.tailCtrl.y),
               b = P(160 + side * tie.tailEnd.x, tie.tailEnd.y);
    for (int i = 0; i <= 12; ++i) {
      const float t = i / 12.0f;
      spine.push_back(Bezier(a, ctrl, b, t));
      half.push_back((15 + 5 * t) * u);
    }
    tails.push_back(Ribbon(spine, half, 3 * u));
  }
  auto notch = [&](float side) {
    const Vec2 e = P(160 + side * tie.tailEnd.x, tie.tailEnd.y);
    // Along the tail at its end.
    const float dx = side * (tie.tailEnd.x - tie.tailCtrl.x), dy = tie.tailEnd.y - tie.tailCtrl.y;
    const Vec2 d{dx / Len(dx, dy), dy / Len(dx, dy)};
    const float wv = 22 * u;
    const Vec2 n{-d.y, d.x};
    return Polygon{{{e.x + n.x * wv * 1.6f + d.x * wv, e.y + n.y * wv * 1.6f + d.y * wv},
                    {e.x - d.x * wv * 0.85f, e.y - d.y * wv * 0.85f},
                    {e.x - n.x * wv * 1.6f + d.x * wv, e.y - n.y * wv * 1.6f + d.y * wv}},
                   0};
  };
  // Every piece's distances worked out once, for the shadow, the fill and the shading.
  // The lace frill reaches 12 units past the loops.
  const float reach = (look.lace ? 18 : 12) * u, cell = std::clamp(u * 2.0f, 1.0f, 2.5f);
  const Box area{0, 0, static_cast<float>(w), static_cast<float>(h)};
  Field tailsF(area, reach, cell);
  for (const Polygon& t : tails) tailsF.Add(t);
  tailsF.Remove(notch(-1));
  tailsF.Remove(notch(1));

  // The loops, rising a little to each side.
  std::vector<Tube> loops(2), folds(2);
  for (int k = 0; k < 2; ++k) {
    const float side = k == 0 ? -1.0f : 1.0f;
    // The middle line ends a loop's width short of its tip; the last disc makes the round end.
    const float span = tie.span, widest = tie.widest;
    const Vec2 a = P(160 + side * 6, 96), ctrl = P(160 + side * (span - widest) * 0.5f, 72),
               b = P(160 + side * (span - widest), 70);
    for (int i = 0; i <= 28; ++i) {
      const float s = i / 28.0f;
      const Vec2 q = Bezier(a, ctrl, b, s);
      loops[k].Add(q, LoopHalf(s, 15, widest) * u);
      if (s <= 0.75f) {
        // The loop's inside shows as a darker fold near the knot, a little below the middle.
        folds[k].Add({q.x, q.y + 10 * u * SmoothStep(0.0f, 0.4f, s)},
                     LoopHalf(s, 15, widest) * u * 0.34f * std::pow(std::max(0.0f, std::sin(kPi * s / 0.75f)), 0.7f) +
                         0.5f * u);
      }
    }
  }
  const RoundRect knot{{K.x - 20 * u, K.y - 27 * u, K.x + 20 * u, K.y + 25 * u}, 16 * u};

  Field loopsF(area, reach, cell);
  for (const Tube& l : loops) loopsF.Add(l);
  const auto all = Join(Join(loopsF, tailsF), knot);
  DropShadow(c, Grow(all, look.lace ? 9 * u : 0.0f), {3 * u, 6 * u}, 9 * u, WithAlpha(kShadow, 0.28f));

  const float ow = std::max(0.8f, 2.6f * u);
  FillOutlined(c, tailsF, ribbon, ow, line);
  InnerShade(c, tailsF, {-3 * u, -4 * u}, 6 * u, WithAlpha(Deeper(key, 0.3f), 0.35f));
  InnerShade(c, tailsF, {2 * u, 3 * u}, 3 * u, WithAlpha(kWhite, 0.45f));
  if (look.lace) {
    // A lace frill round the loops: scalloped, pierced with little holes.
    struct Frill {
      Field f;
      Vec2 left, right;
      float u, mid;
      float Distance(float x, float y) const {
        const Vec2 c = x < mid ? left : right;
        const float a = FastAtan2(y - c.y, x - c.x);
        return f.Distance(x, y) - 12 * u + 4 * u * (0.5f + 0.5f * FastCos(a * 20));
      }
      Box Bounds() const { return f.Bounds().Grow(13 * u); }
    };
    const Frill frill{loopsF, P(92, 72), P(228, 72), u, K.x};
      FillOutlined(c, frill, [&](float x, float y) {
        const float g = 7.0f * u, gx = x / g, gy = y / g;
        const float dx = gx - Floor(gx) - 0.5f, dy = gy - Floor(gy) - 0.5f;
        const float hole = Clamp01(0.5f - (Len(dx, dy) - 0.17f) * g);
        return WithAlpha(Hex(0xFFFDFB), 1.0f - 0.8f * hole);
      }, std::max(0.8f, 1.2f * u), WithAlpha(Hex(0xC9B8E8), 0.9f));
  }
  FillOutlined(c, loopsF, ribbon, ow, line);
  InnerShade(c, loopsF, {-4 * u, -6 * u}, 10 * u, WithAlpha(Deeper(key, 0.3f), 0.35f));
  InnerShade(c, loopsF, {3 * u, 4 * u}, 4 * u, WithAlpha(kWhite, 0.5f));
  for (int i = 0; i < 2; ++i) {
    const Tube& fold = folds[i];
    Fill(c, fold, [&](float x, float y) { return Deeper(ribbon(x, y), 0.3f); }, 2.5f * u, 0.85f);
    Stroke(c, Clip(fold, Box{0, 0, 1e9f, K.y - 2 * u}), std::max(0.8f, 1.2f * u), WithAlpha(line, 0.5f));
    // A satin sheen along the loop's upper side, thickest in its middle.
    const float side = i == 0 ? -1.0f : 1.0f;
    Tube sheen;
    for (int k = 0; k <= 12; ++k) {
      const float t = k / 12.0f;
      sheen.Add(Bezier(P(160 + side * 40, 68), P(160 + side * 80, 40), P(160 + side * 122, 44), t),
                (0.8f + 3.6f * std::sin(kPi * t)) * u);
    }
    Fill(c, Intersect(sheen, Grow(loopsF, -3 * u)), WithAlpha(kWhite, 0.55f), 1.6f * u);
  }
  // The knot: a wrapped band with its pleats.
  FillOutlined(c, knot, ribbon, ow, line);
  InnerShade(c, knot, {-3 * u, -4 * u}, 6 * u, WithAlpha(Deeper(key, 0.35f), 0.45f));
  InnerShade(c, knot, {2 * u, 3 * u}, 4 * u, WithAlpha(kWhite, 0.55f));
  // Pleats where the band pinches the ribbon: arcs bowing out from the middle.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 o{K.x - side * 40 * u, K.y - u};
    const float a = side < 0 ? 0.0f : kPi;
    Fill(c, Intersect(Arc{o, 32 * u, a - 0.55f, a + 0.55f, 1.1f * u}, Grow(knot, -3 * u)), WithAlpha(line, 0.45f));
  }
  Shine(c, P(152, 84), 6 * u, 3 * u, -1.2f, 0.7f);
  if (look.glitter) {
    Twinkle(c, P(70, 50), 12 * u);
    Twinkle(c, P(262, 58), 9 * u);
    Twinkle(c, P(214, 186), 8 * u);
  }
  return c.ToImage();
}

}  // namespace art
