#include "game/art/shelf_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/paint.hpp"
#include "game/art/palette.hpp"
#include "game/art/pictures.hpp"

namespace art {

namespace {

using namespace palette;

constexpr int kNoIcon = -1;
const Color kButtonLilac = Hex(0xC6A8F2);
const Color kArrowPink = Hex(0xFF8FBF);
const Color kQuietLilac = Hex(0xD9CCF2);
const Color kWood = Hex(0xE8B77A);
const Color kWoodLine = Hex(0xB9804A);
const Color kGlass = Hex(0xE4F4FF);

/// A round button's body with no icon, laid on a fresh canvas so a glyph can be painted over it.
/// Its face is the disc `O`, `R`, as RoundButton paints it.
Canvas ButtonBody(int size, Color base, Vec2& O, float& R) {
  Canvas c(size, size);
  DrawImage(c, RoundButton(size, base, kNoIcon), 0, 0);
  const float S = static_cast<float>(size);
  O = {S * 0.5f, S * 0.48f};
  R = S * 0.42f;
  return c;
}

/// A little cotton candy: a cluster of puffs in `tint` on a white stick from `stickEnd` up to
/// the cluster's middle `at`, `r` its radius.
void MiniCandy(Canvas& c, Vec2 at, float r, Vec2 stickEnd, Color tint) {
  Fill(c, Capsule{stickEnd, at, r * 0.12f}, kCream);
  Stroke(c, Capsule{stickEnd, at, r * 0.12f}, std::max(1.0f, r * 0.05f), Darker(kCream, 0.25f));
  const Vec2 puffs[] = {{0, 0}, {-0.45f, 0.1f}, {0.45f, 0.1f}, {-0.22f, -0.38f}, {0.25f, -0.36f}};
  const float radii[] = {0.58f, 0.46f, 0.46f, 0.44f, 0.42f};
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 5; ++i) {
      const Circle puff{{at.x + puffs[i].x * r, at.y + puffs[i].y * r}, radii[i] * r};
      if (pass == 0) {
        Fill(c, Grow(puff, std::max(1.0f, r * 0.06f)), Darker(tint, 0.3f));
      } else {
        Fill(c, puff, Radial{{puff.c.x - puff.r * 0.4f, puff.c.y - puff.r * 0.45f}, puff.r * 1.5f,
                             {{{0, Lighter(tint, 0.55f)}, {1, tint}}}});
      }
    }
  }
}

/// A four-pointed sparkle at `at`, `r` from its middle to a point.
void Sparkle(Canvas& c, Vec2 at, float r, Color colour) {
  const float w = r * 0.28f;
  Fill(c, Polygon{{{at.x, at.y - r}, {at.x + w, at.y - w}, {at.x + r, at.y}, {at.x + w, at.y + w},
                   {at.x, at.y + r}, {at.x - w, at.y + w}, {at.x - r, at.y}, {at.x - w, at.y - w}}},
       colour);
}

/// The glass jar of the shelf button and the empty shelf: a rounded body `body` with a rim on
/// top, pale glass with a shine down its left side. `lid` paints a pink lid on the rim.
void Jar(Canvas& c, Box body, bool lid) {
  const float W = body.x1 - body.x0;
  const RoundRect glass{body, W * 0.22f};
  DropShadow(c, glass, {0, W * 0.04f}, W * 0.08f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, glass, Linear{{body.x0, 0}, {body.x1, 0}, {{{0, WithAlpha(kGlass, 0.95f)}, {1, WithAlpha(kSky, 0.9f)}}}},
               std::max(1.0f, W * 0.03f), Darker(kSky, 0.35f));
  // The neck and its rim.
  const Box rim{body.x0 + W * 0.1f, body.y0 - W * 0.1f, body.x1 - W * 0.1f, body.y0 + W * 0.04f};
  FillOutlined(c, RoundRect{rim, W * 0.05f}, lid ? kPinkDeep : kGlass, std::max(1.0f, W * 0.025f),
               lid ? kPinkLine : Darker(kSky, 0.35f));
  // The shine.
  Fill(c, Capsule{{body.x0 + W * 0.16f, body.y0 + W * 0.22f}, {body.x0 + W * 0.16f, body.y1 - W * 0.25f}, W * 0.045f},
       WithAlpha(kWhite, 0.75f), 1.5f);
}

}  // namespace

Image ShelfButton(int size) {
  if (size <= 0) return Canvas(0, 0).ToImage();
  Vec2 O;
  float R;
  Canvas c = ButtonBody(size, kButtonLilac, O, R);
  // Three candies standing in a jar; the jar's front is drawn over their sticks.
  const float k = R;
  MiniCandy(c, {O.x - k * 0.34f, O.y - k * 0.3f}, k * 0.27f, {O.x - k * 0.2f, O.y + k * 0.2f}, kPink);
  MiniCandy(c, {O.x + k * 0.34f, O.y - k * 0.28f}, k * 0.27f, {O.x + k * 0.2f, O.y + k * 0.2f}, kSky);
  MiniCandy(c, {O.x, O.y - k * 0.48f}, k * 0.29f, {O.x, O.y + k * 0.2f}, kMint);
  const Box body{O.x - k * 0.5f, O.y - k * 0.02f, O.x + k * 0.5f, O.y + k * 0.62f};
  const RoundRect glass{body, k * 0.18f};
  Fill(c, Move(glass, {0, k * 0.04f}), WithAlpha(Darker(kButtonLilac, 0.45f), 0.45f), k * 0.06f);
  FillOutlined(c, glass, Linear{{body.x0, 0}, {body.x1, 0}, {{{0, WithAlpha(kWhite, 0.9f)}, {1, WithAlpha(kGlass, 0.85f)}}}},
               std::max(1.0f, k * 0.035f), Darker(kButtonLilac, 0.4f));
  // A pink label with a heart, and the glass's shine.
  const Vec2 h{O.x + k * 0.04f, O.y + k * 0.3f};
  const float hr = k * 0.1f;
  Fill(c, Join(Join(Circle{{h.x - hr * 0.5f, h.y - hr * 0.2f}, hr * 0.55f}, Circle{{h.x + hr * 0.5f, h.y - hr * 0.2f}, hr * 0.55f}),
               Polygon{{{h.x - hr * 1.0f, h.y - hr * 0.05f}, {h.x + hr * 1.0f, h.y - hr * 0.05f}, {h.x, h.y + hr * 0.95f}}}),
       kPinkDeep);
  Fill(c, Capsule{{body.x0 + k * 0.13f, body.y0 + k * 0.12f}, {body.x0 + k * 0.13f, body.y1 - k * 0.14f}, k * 0.04f},
       WithAlpha(kWhite, 0.9f), 1.5f);
  return c.ToImage();
}

Image ShelfBackdrop(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  FillVertical(c, Gradient{{{0, Hex(0xFFF4F8)}, {0.55f, Hex(0xFFE3EF)}, {1, Hex(0xF6D6EC)}}});
  // Wide soft stripes: a pale pink band every so often, its edges a little soft.
  const float period = W / 6.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float s = Stripe((x + 0.5f) / period, 1.0f / period);
      if (s > 0) c.Blend(x, y, WithAlpha(kPinkLight, 0.55f), s);
    }
  }
  // Tiny hearts on the stripes, in rows.
  const float hr = W * 0.012f;
  for (int row = 0; row * period * 0.9f < H + period; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float x = (col + 0.25f) * period, y = row * period * 0.9f + (col % 2) * period * 0.45f;
      const Vec2 m{x, y};
      Fill(c, Join(Join(Circle{{m.x - hr * 0.5f, m.y - hr * 0.2f}, hr * 0.55f}, Circle{{m.x + hr * 0.5f, m.y - hr * 0.2f}, hr * 0.55f}),
                   Polygon{{{m.x - hr, m.y - hr * 0.05f}, {m.x + hr, m.y - hr * 0.05f}, {m.x, m.y + hr * 0.95f}}}),
           WithAlpha(kPink, 0.35f));
    }
  }
  // A string of little lights sagging across the top.
  const float top = H * 0.045f, sag = H * 0.03f;
  auto wireY = [&](float x) {
    const float t = x / W;
    return top + sag * 4 * t * (1 - t);
  };
  const int segments = 24;
  for (int i = 0; i < segments; ++i) {
    const float x0 = W * i / segments, x1 = W * (i + 1) / segments;
    Fill(c, Capsule{{x0, wireY(x0)}, {x1, wireY(x1)}, std::max(1.0f, W * 0.0025f)}, WithAlpha(kShadow, 0.35f));
  }
  const Color bulbs[] = {kPinkDeep, kButter, kMint, kSky, kLavender};
  const int count = 9;
  for (int i = 0; i < count; ++i) {
    const float x = W * (i + 0.5f) / count, y = wireY(x) + W * 0.022f;
    const Color b = bulbs[i % 5];
    Fill(c, Circle{{x, y}, W * 0.05f}, WithAlpha(Lighter(b, 0.3f), 0.25f), W * 0.05f);  // glow
    FillOutlined(c, Ellipse{{x, y}, {W * 0.013f, W * 0.018f}}, Lighter(b, 0.15f), std::max(1.0f, W * 0.003f), Darker(b, 0.3f));
    Fill(c, Circle{{x - W * 0.004f, y - W * 0.006f}, W * 0.004f}, WithAlpha(kWhite, 0.8f));
  }
  return c.ToImage();
}

Image ShelfPlank(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // The plank fills the upper 60 %, its shadow the rest.
  const float bottom = H * 0.6f;
  const Box plank{-H, 0, W + H, bottom};
  Fill(c, Clip(RoundRect{{-H, bottom - H * 0.2f, W + H, bottom + H * 0.2f}, H * 0.1f}, Box{0, 0, W, H}),
       WithAlpha(kShadow, 0.28f), H * 0.3f);
  FillOutlined(c, Clip(RoundRect{plank, H * 0.08f}, Box{0, 0, W, H}),
               Linear{{0, 0}, {0, bottom}, {{{0, Lighter(kWood, 0.25f)}, {0.3f, kWood}, {1, Darker(kWood, 0.12f)}}}},
               std::max(1.0f, H * 0.04f), kWoodLine);
  // Grain: a few long soft lines, and the lit top edge.
  for (int i = 0; i < 3; ++i) {
    const float y = bottom * (0.35f + 0.2f * i);
    for (float x = W * 0.03f * (i + 1); x < W; x += W * 0.21f) {
      Fill(c, Capsule{{x, y}, {x + W * 0.12f, y + (i - 1) * H * 0.03f}, std::max(0.8f, H * 0.02f)}, WithAlpha(kWoodLine, 0.35f));
    }
  }
  Fill(c, Clip(RoundRect{{0, H * 0.03f, W, H * 0.1f}, H * 0.03f}, Box{0, 0, W, H}), WithAlpha(kWhite, 0.45f), 1.5f);
  return c.ToImage();
}

Image CandyFrame(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float pad = W * kCandyFrameFoot * 0.5f;  // room for the shadow
  const Box outer{pad, pad, W - pad, H - W * kCandyFrameFoot};
  const float inset = W * kCandyFrameInset;
  const Box hole{inset, inset, W - inset, H - inset};
  const RoundRect card{outer, W * 0.07f};
  const RoundRect window{hole.Grow(-0.5f), W * 0.05f};
  DropShadow(c, Subtract(card, window), {0, W * 0.012f}, W * 0.025f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, Subtract(card, window), Linear{{0, 0}, {0, H}, {{{0, kWhite}, {1, kCream}}}}, std::max(1.0f, W * 0.006f),
               Darker(kPinkLight, 0.25f));
  // A thin pink line round the picture.
  Stroke(c, Grow(window, W * 0.012f), std::max(1.0f, W * 0.006f), kPink);
  return c.ToImage();
}

Image CandyPlaceholder(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  FillVertical(c, Gradient{{{0, kLavenderLight}, {1, Hex(0xF4E6FA)}}});
  // The pale shape of a candy on its stick, where a picture will be.
  const Color ghost = WithAlpha(kWhite, 0.7f);
  const Vec2 m{W * 0.5f, H * 0.42f};
  const float r = W * 0.2f;
  Fill(c, Capsule{{m.x, m.y}, {m.x, H * 0.8f}, W * 0.025f}, ghost);
  const Vec2 puffs[] = {{0, 0}, {-0.7f, 0.15f}, {0.7f, 0.15f}, {-0.35f, -0.6f}, {0.38f, -0.55f}, {0, 0.45f}};
  for (const Vec2 p : puffs) Fill(c, Circle{{m.x + p.x * r, m.y + p.y * r}, r * 0.62f}, ghost, W * 0.01f);
  return c.ToImage();
}

Image ShelfArrow(int size, bool forward) {
  if (size <= 0) return Canvas(0, 0).ToImage();
  Vec2 O;
  float R;
  Canvas c = ButtonBody(size, kArrowPink, O, R);
  const float dir = forward ? 1.0f : -1.0f;
  const float k = R * 0.36f;
  const Vec2 tip{O.x + dir * k * 0.75f, O.y}, a{O.x - dir * k * 0.45f, O.y - k}, b{O.x - dir * k * 0.45f, O.y + k};
  const auto chevron = Join(Capsule{a, tip, R * 0.13f}, Capsule{b, tip, R * 0.13f});
  Fill(c, Move(chevron, {0, R * 0.05f}), WithAlpha(Darker(kArrowPink, 0.45f), 0.45f), R * 0.06f);
  Fill(c, chevron, kWhite);
  return c.ToImage();
}

Image EmptyShelf(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // The jar, left of the middle, with a happy face: it is waiting for candies.
  const Box body{W * 0.1f, H * 0.3f, W * 0.56f, H * 0.92f};
  Jar(c, body, false);
  const float jw = body.x1 - body.x0;
  const Vec2 face{(body.x0 + body.x1) * 0.5f, body.y0 + (body.y1 - body.y0) * 0.45f};
  const Color ink = Hex(0x6A4A7A);
  Fill(c, Ellipse{{face.x - jw * 0.15f, face.y}, {jw * 0.045f, jw * 0.06f}}, ink);
  Fill(c, Ellipse{{face.x + jw * 0.15f, face.y}, {jw * 0.045f, jw * 0.06f}}, ink);
  Fill(c, Circle{{face.x - jw * 0.16f, face.y - jw * 0.025f}, jw * 0.015f}, kWhite);
  Fill(c, Circle{{face.x + jw * 0.14f, face.y - jw * 0.025f}, jw * 0.015f}, kWhite);
  Fill(c, Arc{{face.x, face.y + jw * 0.05f}, jw * 0.12f, kPi * 0.2f, kPi * 0.8f, jw * 0.02f}, ink);
  Fill(c, Ellipse{{face.x - jw * 0.27f, face.y + jw * 0.1f}, {jw * 0.06f, jw * 0.035f}}, WithAlpha(kPink, 0.7f), 2.0f);
  Fill(c, Ellipse{{face.x + jw * 0.27f, face.y + jw * 0.1f}, {jw * 0.06f, jw * 0.035f}}, WithAlpha(kPink, 0.7f), 2.0f);

  // A stick on the right holding the dotted outline of the candy still to come.
  const Vec2 top{W * 0.77f, H * 0.36f};
  const float r = W * 0.15f;
  const Vec2 stickEnd{W * 0.77f, H * 0.92f};
  Fill(c, Capsule{{top.x, top.y + r * 0.5f}, stickEnd, W * 0.018f}, kCream);
  Stroke(c, Capsule{{top.x, top.y + r * 0.5f}, stickEnd, W * 0.018f}, std::max(1.0f, W * 0.006f), Darker(kCream, 0.3f));
  // A puffy cloud's outline in dots: dots round each of a few puffs, left out where another puff
  // covers them.
  struct Puff {
    float x, y, r;
  };
  const Puff puffs[] = {{-0.52f, 0.12f, 0.52f}, {0.52f, 0.12f, 0.52f}, {0, -0.22f, 0.66f}};
  const float gap = W * 0.028f;
  for (const Puff& p : puffs) {
    const Vec2 m{top.x + p.x * r, top.y + p.y * r};
    const float pr = p.r * r;
    const int dots = std::max(6, static_cast<int>(2 * kPi * pr / gap));
    for (int i = 0; i < dots; ++i) {
      const float t = 2 * kPi * i / dots;
      const Vec2 d{m.x + std::cos(t) * pr, m.y + std::sin(t) * pr};
      bool covered = false;
      for (const Puff& q : puffs) {
        if (&q != &p && Len(d.x - (top.x + q.x * r), d.y - (top.y + q.y * r)) < q.r * r - gap * 0.3f) covered = true;
      }
      if (!covered) Fill(c, Circle{d, W * 0.01f}, WithAlpha(kPinkDeep, 0.75f));
    }
  }
  Sparkle(c, {top.x, top.y}, W * 0.045f, WithAlpha(kPinkDeep, 0.5f));
  Sparkle(c, {W * 0.6f, H * 0.15f}, W * 0.035f, kButter);
  Sparkle(c, {W * 0.93f, H * 0.62f}, W * 0.028f, kMint);
  Sparkle(c, {W * 0.08f, H * 0.2f}, W * 0.03f, kSky);
  // The floor they stand on: a soft shadow.
  Fill(c, Ellipse{{W * 0.5f, H * 0.95f}, {W * 0.45f, H * 0.03f}}, WithAlpha(kShadow, 0.2f), H * 0.03f);
  return c.ToImage();
}

Image ShelfSaveButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const float R = S * 0.44f;
  const Vec2 O{S * 0.5f, S * 0.5f};
  FillOutlined(c, Circle{O, R}, Radial{{O.x - R * 0.3f, O.y - R * 0.4f}, R * 1.6f, {{{0, Lighter(kQuietLilac, 0.4f)}, {1, kQuietLilac}}}},
               R * 0.06f, Darker(kQuietLilac, 0.25f));
  const Color figure = WithAlpha(kWhite, 0.95f);
  const Color deep = Darker(kQuietLilac, 0.3f);
  // A framed picture: a hill and a sun.
  const Box frame{O.x - R * 0.5f, O.y - R * 0.62f, O.x + R * 0.5f, O.y + R * 0.08f};
  Fill(c, RoundRect{frame, R * 0.08f}, figure);
  const Box inside = frame.Grow(-R * 0.09f);
  Fill(c, Intersect(Circle{{inside.x0 + R * 0.3f, inside.y1 + R * 0.3f}, R * 0.55f}, RoundRect{inside, R * 0.03f}), deep);
  Fill(c, Circle{{inside.x1 - R * 0.18f, inside.y0 + R * 0.16f}, R * 0.1f}, deep);
  // An arrow going down into a tray.
  Fill(c, Capsule{{O.x, O.y + R * 0.2f}, {O.x, O.y + R * 0.55f}, R * 0.07f}, figure);
  Fill(c, Polygon{{{O.x - R * 0.2f, O.y + R * 0.45f}, {O.x + R * 0.2f, O.y + R * 0.45f}, {O.x, O.y + R * 0.68f}}, R * 0.03f}, figure);
  Fill(c, Capsule{{O.x - R * 0.42f, O.y + R * 0.76f}, {O.x + R * 0.42f, O.y + R * 0.76f}, R * 0.055f}, figure);
  return c.ToImage();
}

}  // namespace art
