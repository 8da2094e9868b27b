#include "game/art/rate_pictures.hpp"

#include <cmath>
#include <vector>

#include "game/art/paint.hpp"

namespace art {

namespace {

const Color kButter = Hex(0xFFD95A);
const Color kLavender = Hex(0xD9C8F7);
const Color kFace = Hex(0xFFE2B8);
const Color kCheek = Hex(0xFF9EC4);
const Color kInk = Hex(0x6B3A6E);
const Color kWhite{1, 1, 1, 1};
const Color kShadow = Hex(0x7E4A8C);  // shadows are a deep plum, never grey
const Color kCoral = Hex(0xFF7F96);

Image Star(int size, Color base, bool lit) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.53f};
  const float R = S * 0.42f;
  const Polygon star = StarPolygon(O, R, R * 0.46f, R * 0.08f);
  const Color line = Darker(base, lit ? 0.35f : 0.3f);
  DropShadow(c, star, {0, R * 0.06f}, R * 0.1f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, star,
               Radial{{O.x - R * 0.3f, O.y - R * 0.4f}, R * 1.5f,
                      {{{0, Lighter(base, 0.5f)}, {0.6f, base}, {1, Darker(base, 0.1f)}}}},
               R * 0.06f, line);
  if (lit) {
    Fill(c, Ellipse{{O.x - R * 0.18f, O.y - R * 0.22f}, {R * 0.16f, R * 0.09f}}, WithAlpha(kWhite, 0.8f), 1.5f);
  } else {
    Fill(c, StarPolygon(O, R * 0.45f, R * 0.21f, R * 0.04f), WithAlpha(kWhite, 0.45f), 1.5f);
  }
  return c.ToImage();
}

/// The faces' round head, lit from the top left with a soft shadow, filling most of the square;
/// returns its centre (its radius is 0.44 of the size).
Vec2 Head(Canvas& c, int size) {
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.5f};
  const float R = S * 0.44f;
  const Circle head{O, R};
  DropShadow(c, head, {0, R * 0.06f}, R * 0.1f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, head,
               Radial{{O.x - R * 0.3f, O.y - R * 0.4f}, R * 1.6f,
                      {{{0, Lighter(kFace, 0.4f)}, {0.6f, kFace}, {1, Darker(kFace, 0.1f)}}}},
               R * 0.05f, Darker(kFace, 0.4f));
  return O;
}

}  // namespace

Image StarEmpty(int size) { return Star(size, kLavender, false); }

Image StarLit(int size) { return Star(size, kButter, true); }

Image HappyFace(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float R = static_cast<float>(size) * 0.44f;
  const Vec2 O = Head(c, size);
  // Eyes looking up a little, towards the stars above.
  for (float side : {-1.0f, 1.0f}) {
    Fill(c, Ellipse{{O.x + side * R * 0.34f, O.y - R * 0.2f}, {R * 0.1f, R * 0.14f}}, kInk, 1.5f);
    Fill(c, Circle{{O.x + side * R * 0.34f - R * 0.03f, O.y - R * 0.27f}, R * 0.04f}, kWhite, 1.5f);
    Fill(c, Ellipse{{O.x + side * R * 0.55f, O.y + R * 0.15f}, {R * 0.14f, R * 0.09f}}, WithAlpha(kCheek, 0.7f), 3);
  }
  // The smile: a thick round-capped arc under the eyes (angles grow downwards on screen).
  Fill(c, Arc({O.x, O.y + R * 0.05f}, R * 0.42f, kPi * 0.2f, kPi * 0.8f, R * 0.06f), kInk, 1.5f);
  return c.ToImage();
}

Image YummyFace(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float R = static_cast<float>(size) * 0.44f;
  const Vec2 O = Head(c, size);
  for (float side : {-1.0f, 1.0f}) {
    // Eyes shut in delight: little upturned arcs (angles grow downwards on the screen).
    Fill(c, Arc({O.x + side * R * 0.34f, O.y - R * 0.12f}, R * 0.13f, -kPi * 0.92f, -kPi * 0.08f, R * 0.045f), kInk, 1.5f);
    Fill(c, Ellipse{{O.x + side * R * 0.56f, O.y + R * 0.15f}, {R * 0.14f, R * 0.09f}}, WithAlpha(kCheek, 0.75f), 3);
  }
  // The tongue licking the lips at one corner of a wide smile, then the smile over its root.
  const Ellipse tongue{{O.x + R * 0.2f, O.y + R * 0.5f}, {R * 0.15f, R * 0.12f}};
  FillOutlined(c, tongue,
               Radial{{tongue.c.x - R * 0.05f, tongue.c.y - R * 0.05f}, R * 0.2f,
                      {{{0, Lighter(kCoral, 0.3f)}, {1, kCoral}}}},
               R * 0.03f, Darker(kCoral, 0.3f));
  Fill(c, Capsule{{tongue.c.x, tongue.c.y - R * 0.07f}, {tongue.c.x, tongue.c.y + R * 0.04f}, R * 0.015f},
       WithAlpha(Darker(kCoral, 0.3f), 0.8f), 1.5f);
  Fill(c, Arc({O.x, O.y + R * 0.02f}, R * 0.44f, kPi * 0.15f, kPi * 0.85f, R * 0.06f), kInk, 1.5f);
  // A crumb of pink sugar left on the cheek.
  Fill(c, Circle{{O.x - R * 0.52f, O.y + R * 0.42f}, R * 0.06f}, Lighter(kCoral, 0.2f), 1.5f);
  Fill(c, Circle{{O.x - R * 0.38f, O.y + R * 0.55f}, R * 0.04f}, Lighter(kCoral, 0.35f), 1.5f);
  return c.ToImage();
}

}  // namespace art
