/*
 * Paints three small pictures, each on its own new canvas, and returns them as images. Sizes are
 * fractions of the side or the height, and a size of zero or less returns the canvas unpainted.
 * Later fills cover earlier ones, so bodies come first and signs last. The file keeps no state
 * beyond constant colours.
 */
#include "game/art/corner_pictures.hpp"

#include <algorithm>

#include "game/art/paint.hpp"

namespace art {

namespace {

const Color kLilac = Hex(0xD9CCF2);
const Color kMint = Hex(0x6FD8AE);
const Color kOffTrack = Hex(0xD8D2E2);
const Color kScreen = Hex(0x5B4A78);
const Color kRose = Hex(0xF0577F);
const Color kWhite{1, 1, 1, 1};
const Color kShadow = Hex(0x7E4A8C);  // plum, as every shadow in the game

}  // namespace

Image ParentsButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const float R = S * 0.44f;
  const Vec2 O{S * 0.5f, S * 0.5f};
  const Color line = Darker(kLilac, 0.25f);
  FillOutlined(c, Circle{O, R}, Radial{{O.x - R * 0.3f, O.y - R * 0.4f}, R * 1.6f,
                                       {{{0, Lighter(kLilac, 0.4f)}, {1, kLilac}}}},
               R * 0.06f, line);
  // A grown-up (left, taller) and a child (right), heads and shoulders.
  const Color figure = WithAlpha(kWhite, 0.95f);
  Fill(c, Circle{{O.x - R * 0.22f, O.y - R * 0.32f}, R * 0.2f}, figure);
  // The shoulders are an ellipse cut off at 0.62 R below the centre. The child's ellipse is cut at
  // the same height, so both figures stand on one line.
  Fill(c, Clip(Ellipse{{O.x - R * 0.22f, O.y + R * 0.42f}, {R * 0.36f, R * 0.5f}}, Box{0, 0, S, O.y + R * 0.62f}), figure);
  Fill(c, Circle{{O.x + R * 0.34f, O.y + R * 0.0f}, R * 0.15f}, figure);
  Fill(c, Clip(Ellipse{{O.x + R * 0.34f, O.y + R * 0.55f}, {R * 0.26f, R * 0.36f}}, Box{0, 0, S, O.y + R * 0.62f}), figure);
  return c.ToImage();
}

Image Switch(int w, int h, bool on) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float pad = H * 0.08f;
  const Box track{pad, pad, W - pad, H - pad};
  const float r = (H - 2 * pad) * 0.5f;
  const Color base = on ? kMint : kOffTrack;
  FillOutlined(c, RoundRect{track, r}, base, H * 0.04f, Darker(base, 0.3f));
  // The knob shares its centre with the track's rounded end. At 200 x 100, pad is 8 and r is 42,
  // so the knob sits at x = 150 when on and at x = 50 when off.
  const Vec2 knob{on ? W - pad - r : pad + r, H * 0.5f};
  Fill(c, Circle{{knob.x, knob.y + r * 0.08f}, r * 0.82f}, WithAlpha(kShadow, 0.3f), 2.0f);
  FillOutlined(c, Circle{knob, r * 0.78f}, kWhite, H * 0.03f, Darker(base, 0.2f));
  if (on) {
    // A tick on the track's free side says "on" without a word.
    const Vec2 t{pad + r * 1.1f, H * 0.5f};
    // The tick, like the knob, scales with the track's radius, so a longer switch does not stretch
    // it.
    const float k = r * 0.55f;
    Fill(c, Join(Capsule{{t.x - k * 0.5f, t.y}, {t.x - k * 0.1f, t.y + k * 0.4f}, k * 0.14f},
                 Capsule{{t.x - k * 0.1f, t.y + k * 0.4f}, {t.x + k * 0.6f, t.y - k * 0.45f}, k * 0.14f}),
         kWhite);
  }
  return c.ToImage();
}

Image VideoMissing(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Box screen{S * 0.12f, S * 0.14f, S * 0.88f, S * 0.66f};
  FillOutlined(c, RoundRect{screen, S * 0.07f}, kScreen, S * 0.025f, Darker(kScreen, 0.35f));
  // The stand.
  Fill(c, Capsule{{S * 0.5f, S * 0.66f}, {S * 0.5f, S * 0.74f}, S * 0.03f}, Darker(kScreen, 0.2f));
  Fill(c, Capsule{{S * 0.38f, S * 0.76f}, {S * 0.62f, S * 0.76f}, S * 0.03f}, Darker(kScreen, 0.2f));
  // The play sign, struck through.
  const Vec2 m{S * 0.5f, S * 0.4f};
  const float k = S * 0.14f;
  // The tip reaches k to the right but the back only 0.7 k to the left, because a triangle's
  // weight lies nearer its back.
  Fill(c, Polygon{{{m.x - k * 0.7f, m.y - k}, {m.x + k, m.y}, {m.x - k * 0.7f, m.y + k}}, k * 0.12f},
       WithAlpha(kWhite, 0.9f));
  // The stroke runs 1.3 k each way, past the triangle's corners, and is painted last so that it
  // crosses the sign out.
  Fill(c, Capsule{{m.x - k * 1.3f, m.y - k * 1.3f}, {m.x + k * 1.3f, m.y + k * 1.3f}, S * 0.035f}, kRose);
  return c.ToImage();
}

}  // namespace art
