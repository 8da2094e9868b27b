/*
 * Paints five pictures from scratch, each on a new canvas of the asked size, and returns that
 * canvas as an image. Positions and radii are fractions of the picture's side, or of a radius
 * derived from it, so the layout keeps its proportions at another size. Shapes go on back to
 * front: shadow, body, shading, then face or twinkles, and changing that order changes what covers
 * what. The entry points share only constant colours and three local helpers, and a zero or
 * negative size returns the canvas before anything is painted.
 */
#include "game/art/ad_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/paint.hpp"

namespace art {
namespace {

const Color kSkyBlue = Hex(0x9AD4FF);
const Color kSkyLight = Hex(0xD8EEFF);
const Color kSun = Hex(0xFFE48F);
const Color kCoral = Hex(0xFF8A8A);
const Color kButter = Hex(0xFFE48F);
const Color kPink = Hex(0xFFA9D0);
const Color kPinkDeep = Hex(0xF06BA8);
const Color kLavender = Hex(0xCDB4F5);
const Color kMint = Hex(0x6FD8AE);
const Color kWhite{1, 1, 1, 1};
const Color kInk = Hex(0x5B3A6B);     // eyes and smiles: a soft plum, never black
const Color kShadow = Hex(0x7E4A8C);  // shadows are a deep plum, never grey

/// A four-pointed twinkle with a soft glow.
void Twinkle(Canvas& c, Vec2 at, float r, float alpha) {
  // The halo fades to nothing at 1.3 r, so with r = 10 it reaches 13 pixels while the arms end at
  // 10.
  Fill(c, Circle{at, r * 1.3f}, Radial{at, r * 1.3f, {{{0, WithAlpha(kWhite, 0.55f * alpha)}, {1, WithAlpha(kWhite, 0)}}}});
  const Color white = WithAlpha(kWhite, alpha);
  // The two thin ellipses are joined first so that their crossing is blended once. Filled one by
  // one, a half-transparent twinkle would show a whiter patch there.
  Fill(c, Join(Ellipse{at, {r, r * 0.16f}}, Ellipse{at, {r * 0.16f, r}}), white);
  Fill(c, Circle{at, r * 0.22f}, white);
}

/// Two happy closed-arc eyes, rosy cheeks and a smile, centred on `at`, `u` across.
void HappyFace(Canvas& c, Vec2 at, float u) {
  // Half the distance between the eyes. For u = 100 the eyes sit 20 from the middle and the cheeks
  // 35 (20 x 1.75).
  const float eye = u * 0.2f;
  const float t = u * 0.035f;
  // Upturned arcs read as happy, closed eyes (y grows downwards, so the arc spans the top half).
  Fill(c, Arc({at.x - eye, at.y}, u * 0.075f, kPi * 1.1f, kPi * 1.9f, t), kInk);
  Fill(c, Arc({at.x + eye, at.y}, u * 0.075f, kPi * 1.1f, kPi * 1.9f, t), kInk);
  Fill(c, Ellipse{{at.x - eye * 1.75f, at.y + u * 0.1f}, {u * 0.08f, u * 0.05f}}, WithAlpha(kPinkDeep, 0.45f), u * 0.04f);
  Fill(c, Ellipse{{at.x + eye * 1.75f, at.y + u * 0.1f}, {u * 0.08f, u * 0.05f}}, WithAlpha(kPinkDeep, 0.45f), u * 0.04f);
  // These angles cover the lower half of the circle, the opposite of the eyes' arcs, so the mouth
  // curves up at its ends.
  Fill(c, Arc({at.x, at.y + u * 0.05f}, u * 0.11f, kPi * 0.15f, kPi * 0.85f, t), kInk);
}

/// A glossy round candy button in `base` with its deeper rim (the shared look of the game's
/// buttons); returns the disc so an icon can be laid on it.
Circle CandyButton(Canvas& c, float S, Color base) {
  // The disc sits a little above the middle to leave room for its rim. For S = 100 it spans 5 to
  // 89, and the rim below it ends at about 94.
  const float R = S * 0.42f;
  const Vec2 O{S * 0.5f, S * 0.47f};
  const Circle disc{O, R};
  const Color line = Darker(base, 0.4f);
  DropShadow(c, disc, {0, R * 0.1f}, R * 0.18f, WithAlpha(kShadow, 0.38f));
  // The rim comes from overlap: a dark disc, a smaller mid-tone one and then the face, which is
  // not shifted down and so leaves only a lower sliver of the other two in view.
  Fill(c, Grow(Move(disc, {0, R * 0.07f}), R * 0.05f), line);
  Fill(c, Move(disc, {0, R * 0.07f}), Darker(base, 0.2f));
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.35f, O.y - R * 0.45f}, R * 1.6f,
                      {{{0, Lighter(base, 0.45f)}, {0.55f, base}, {1, Darker(base, 0.1f)}}}},
               R * 0.05f, line);
  InnerShade(c, disc, {0, -R * 0.1f}, R * 0.14f, WithAlpha(Darker(base, 0.35f), 0.45f));
  // The gloss is cut by a disc 6 % of R smaller than the face, which keeps it off the outline.
  Fill(c, Intersect(Ellipse{{O.x, O.y - R * 0.5f}, {R * 0.68f, R * 0.36f}}, Grow(disc, -R * 0.06f)),
       Linear{{0, O.y - R * 0.88f}, {0, O.y - R * 0.14f}, {{{0, WithAlpha(kWhite, 0.65f)}, {1, WithAlpha(kWhite, 0.05f)}}}},
       1.5f);
  return disc;
}

}  // namespace

Image AdCardPanel(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float m = std::min(W, H) * 0.03f;
  // The bottom margin is 1.6 times the others because the shadow falls downwards. On a 1000 x 600
  // card m is 18 and the panel stops 28.8 above the lower edge.
  const Box box{m, m, W - m, H - m * 1.6f};
  const float r = std::min(W, H) * 0.08f;
  const RoundRect panel{box, r};
  const Color line = Darker(kSkyBlue, 0.35f);
  DropShadow(c, panel, {0, m * 0.5f}, m * 0.9f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, panel, Linear{{0, box.y0}, {0, box.y1}, {{{0, kSkyLight}, {0.45f, Lighter(kSkyBlue, 0.3f)}, {1, kSkyBlue}}}},
               m * 0.35f, line);
  // Soft clouds drift along the bottom of the card.
  Random rnd(7);
  // The puffs are centred in seven equal slices of the panel. Only their radii are random, and the
  // fixed seed gives the same clouds for the same size.
  for (int i = 0; i < 7; ++i) {
    const float x = box.x0 + (box.x1 - box.x0) * (i + 0.5f) / 7.0f;
    const float rr = (box.x1 - box.x0) * rnd.Range(0.07f, 0.11f);
    // A puff's centre lies just 0.4 of its radius above the panel's lower edge, so without the
    // intersection it would spill into the margin.
    Fill(c, Intersect(Circle{{x, box.y1 - rr * 0.4f}, rr}, panel), WithAlpha(kWhite, 0.55f), 2.0f);
  }
  // The offsets have opposite signs: the white light falls inside the top left edge, the deeper
  // blue inside the bottom one.
  InnerShade(c, panel, {m * 0.3f, m * 0.3f}, m * 0.6f, WithAlpha(kWhite, 0.6f));
  InnerShade(c, panel, {0, -m * 0.4f}, m * 0.8f, WithAlpha(Darker(kSkyBlue, 0.3f), 0.35f));
  return c.ToImage();
}

Image AdShowcase(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.5f};
  const float R = S * 0.46f;
  const Circle disc{O, R};

  // The sunny disc.
  DropShadow(c, disc, {0, R * 0.05f}, R * 0.08f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, disc, Radial{{O.x - R * 0.3f, O.y - R * 0.35f}, R * 1.5f, {{{0, Lighter(kSun, 0.6f)}, {0.6f, kSun}, {1, Darker(kSun, 0.08f)}}}},
               R * 0.03f, Darker(kSun, 0.35f));

  // The rainbow: bands from the outside in, clipped to the disc.
  const Color bands[] = {kPinkDeep, Hex(0xFFB36B), kButter, kMint, kSkyBlue, kLavender};
  // The rainbow's centre lies below the disc's. With y growing downwards, the angles from pi to
  // two pi are the upper half of the circle.
  const Vec2 rc{O.x, O.y + R * 0.35f};
  const float band = R * 0.085f;
  for (int i = 0; i < 6; ++i) {
    // For R = 100 the six radii run 78, 69.5, 61, 52.5, 44 and 35.5. The half thickness is 0.52 of
    // the step and not 0.5, so neighbours overlap slightly and no gap shows between them.
    const float rr = R * 0.78f - band * i;
    Fill(c, Intersect(Arc(rc, rr, kPi * 1.0f, kPi * 2.0f, band * 0.52f), Grow(disc, -R * 0.05f)), bands[i]);
  }

  // The cloud: overlapping puffs with a flat-ish bottom, outlined in one piece.
  Field cloud(Box{0, 0, S, S}, R * 0.2f, 2.0f);
  const Vec2 cc{O.x, O.y + R * 0.32f};
  cloud.Add(Circle{{cc.x - R * 0.38f, cc.y + R * 0.08f}, R * 0.24f});
  cloud.Add(Circle{{cc.x - R * 0.12f, cc.y - R * 0.12f}, R * 0.32f});
  cloud.Add(Circle{{cc.x + R * 0.22f, cc.y - R * 0.06f}, R * 0.28f});
  cloud.Add(Circle{{cc.x + R * 0.45f, cc.y + R * 0.12f}, R * 0.2f});
  cloud.Add(RoundRect{Box{cc.x - R * 0.55f, cc.y, cc.x + R * 0.6f, cc.y + R * 0.3f}, R * 0.15f});
  // All puffs have to be added before this first use. From here the cloud counts as one shape, so
  // its shadow and outline follow the union and not the single circles.
  DropShadow(c, cloud, {0, R * 0.05f}, R * 0.07f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, cloud, Linear{{0, cc.y - R * 0.45f}, {0, cc.y + R * 0.3f}, {{{0, kWhite}, {1, Hex(0xEEF2FF)}}}}, R * 0.025f,
               Darker(kLavender, 0.3f));
  InnerShade(c, cloud, {0, -R * 0.06f}, R * 0.08f, WithAlpha(kLavender, 0.5f));
  // The face goes on after the inner shade, which would otherwise tint it lavender.
  HappyFace(c, {cc.x + R * 0.02f, cc.y + R * 0.02f}, R * 0.7f);

  // The three twinkles lie about 0.7 R from the centre, which puts them on the sunny disc and
  // above the cloud's top.
  Twinkle(c, {O.x - R * 0.55f, O.y - R * 0.45f}, R * 0.1f, 0.95f);
  Twinkle(c, {O.x + R * 0.6f, O.y - R * 0.3f}, R * 0.07f, 0.9f);
  Twinkle(c, {O.x + R * 0.15f, O.y - R * 0.7f}, R * 0.06f, 0.85f);
  return c.ToImage();
}

Image AdGiftBox(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const float u = S;
  const Box body{u * 0.2f, u * 0.45f, u * 0.8f, u * 0.88f};
  // The lid is 0.05 wider than the box on each side and reaches down to 0.47, past the box's top
  // at 0.45. Painted later, it hides the joint.
  const Box lid{u * 0.15f, u * 0.33f, u * 0.85f, u * 0.47f};
  const RoundRect bodyShape{body, u * 0.04f};
  const RoundRect lidShape{lid, u * 0.035f};
  const Color box = kPink, line = Darker(kPink, 0.4f);

  // One shadow for the joined shape. Two separate shadows would darken each other where lid and
  // box overlap.
  DropShadow(c, Join(bodyShape, lidShape), {0, u * 0.02f}, u * 0.035f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, bodyShape, Linear{{0, body.y0}, {0, body.y1}, {{{0, Lighter(box, 0.2f)}, {1, Darker(box, 0.06f)}}}}, u * 0.012f, line);
  // The ribbon down the middle of the box.
  Fill(c, Intersect(bodyShape, RoundRect{Box{u * 0.445f, body.y0, u * 0.555f, body.y1}, 0}), kLavender);
  Stroke(c, RoundRect{Box{u * 0.445f, body.y0, u * 0.555f, body.y1}, 0}, u * 0.006f, WithAlpha(Darker(kLavender, 0.35f), 0.7f));
  HappyFace(c, {u * 0.5f, u * 0.66f}, u * 0.42f);
  FillOutlined(c, lidShape, Linear{{0, lid.y0}, {0, lid.y1}, {{{0, Lighter(box, 0.35f)}, {1, box}}}}, u * 0.012f, line);
  // The same 0.445 to 0.555 as on the box, so the ribbon runs on across the lid. Change both
  // together.
  Fill(c, RoundRect{Box{u * 0.445f, lid.y0, u * 0.555f, lid.y1}, 0}, kLavender);
  InnerShade(c, lidShape, {0, -u * 0.01f}, u * 0.015f, WithAlpha(Darker(box, 0.3f), 0.4f));

  // The bow: two loops and a knot on the lid.
  const Color bow = kLavender, bowLine = Darker(kLavender, 0.4f);
  // The loops span 0.28 to 0.5 and 0.5 to 0.72. They only touch at the middle, and the knot
  // painted last covers that point.
  const Ellipse left{{u * 0.39f, u * 0.26f}, {u * 0.11f, u * 0.075f}};
  const Ellipse right{{u * 0.61f, u * 0.26f}, {u * 0.11f, u * 0.075f}};
  FillOutlined(c, left, Radial{{u * 0.36f, u * 0.23f}, u * 0.14f, {{{0, Lighter(bow, 0.5f)}, {1, bow}}}}, u * 0.012f, bowLine);
  FillOutlined(c, right, Radial{{u * 0.58f, u * 0.23f}, u * 0.14f, {{{0, Lighter(bow, 0.5f)}, {1, bow}}}}, u * 0.012f, bowLine);
  Fill(c, Ellipse{{u * 0.39f, u * 0.265f}, {u * 0.045f, u * 0.025f}}, WithAlpha(Darker(bow, 0.3f), 0.6f));
  Fill(c, Ellipse{{u * 0.61f, u * 0.265f}, {u * 0.045f, u * 0.025f}}, WithAlpha(Darker(bow, 0.3f), 0.6f));
  FillOutlined(c, Circle{{u * 0.5f, u * 0.28f}, u * 0.05f}, Lighter(bow, 0.2f), u * 0.012f, bowLine);

  Twinkle(c, {u * 0.13f, u * 0.2f}, u * 0.06f, 0.95f);
  Twinkle(c, {u * 0.88f, u * 0.16f}, u * 0.05f, 0.9f);
  Twinkle(c, {u * 0.9f, u * 0.62f}, u * 0.04f, 0.85f);
  Twinkle(c, {u * 0.1f, u * 0.7f}, u * 0.035f, 0.8f);
  return c.ToImage();
}

Image AdCloseButton(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Circle disc = CandyButton(c, S, kCoral);
  const float R = disc.r;
  const Vec2 O = disc.c;
  const float t = R * 0.12f, k = R * 0.36f;
  // Joining the bars makes the outline run round the whole cross and not through its middle.
  // Positions come from the returned disc, so the cross follows the button if that moves.
  const auto cross = Join(Capsule{{O.x - k, O.y - k}, {O.x + k, O.y + k}, t}, Capsule{{O.x - k, O.y + k}, {O.x + k, O.y - k}, t});
  Fill(c, Move(cross, {0, R * 0.06f}), WithAlpha(Darker(kCoral, 0.5f), 0.5f), R * 0.07f);
  FillOutlined(c, cross, kWhite, R * 0.02f, WithAlpha(Darker(kCoral, 0.45f), 0.6f));
  return c.ToImage();
}

Image AdTag(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // The margin depends on the height alone, so a longer tag keeps the same border, corners and
  // shadow.
  const float m = H * 0.08f;
  const RoundRect tag{Box{m, m, W - m, H - m * 1.4f}, H * 0.3f};
  DropShadow(c, tag, {0, m * 0.5f}, m, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, tag, Linear{{0, m}, {0, H - m}, {{{0, Lighter(kButter, 0.4f)}, {1, kButter}}}}, m * 0.6f, Darker(kButter, 0.45f));
  InnerShade(c, tag, {0, -m * 0.5f}, m, WithAlpha(Darker(kButter, 0.3f), 0.4f));
  return c.ToImage();
}

}  // namespace art
