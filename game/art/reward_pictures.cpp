/*
 * Paints a card, a wrapped present and a coin in code, each on its own canvas that is turned into
 * an image at the end. Positions and line widths are fractions of the requested size, so a picture
 * keeps its proportions at any scale. Shapes are laid from back to front, shadow first and gleams
 * last, so the order of the calls decides what covers what. The functions share only the constant
 * colours and do not call each other.
 */
#include "game/art/reward_pictures.hpp"

#include <cmath>
#include <vector>

#include "game/art/paint.hpp"

namespace art {

namespace {

const Color kCream = Hex(0xFFFAF3);
const Color kButter = Hex(0xFFD86B);
const Color kGiftPink = Hex(0xFF8FC2);
const Color kRibbonMint = Hex(0x5FD3A6);
const Color kGold = Hex(0xFFC93C);
const Color kWhite{1, 1, 1, 1};
const Color kShadow = Hex(0x7E4A8C);  // the game's shadows are a deep plum, never grey

}  // namespace

Image RewardDayCard(int w, int h) {
  Canvas c(w, h);
  if (w <= 0 || h <= 0) return c.ToImage();
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // The margin follows the shorter side, so a long card doesn't get a thicker rim. More of it is
  // left below (1.3 m) than above (0.7 m) because the shadow is shifted down.
  const float m = std::min(W, H) * 0.06f;
  const RoundRect card{{m, m * 0.7f, W - m, H - m * 1.3f}, std::min(W, H) * 0.16f};
  const Color rim = Darker(kButter, 0.25f);
  DropShadow(c, card, {0, m * 0.35f}, m * 0.7f, WithAlpha(kShadow, 0.3f));
  FillOutlined(c, card,
               Linear{{0, card.box.y0}, {0, card.box.y1}, {{{0, kCream}, {1, Mix(kCream, kButter, 0.25f)}}}},
               m * 0.45f, rim);
  // The amount's band along the bottom, so the number stands on its own colour.
  const float bandTop = card.box.y0 + (card.box.y1 - card.box.y0) * 0.68f;
  // The band's rectangle runs out to the image's edges; intersecting it with the card shrunk by
  // the rim's width gives it the rounded bottom corners and keeps it off the rim.
  Fill(c, Intersect(Grow(card, -m * 0.45f), RoundRect{{0, bandTop, W, H}, 0}), WithAlpha(kButter, 0.55f));
  return c.ToImage();
}

Image RewardGift(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Color line = Darker(kGiftPink, 0.4f);
  const Color ribbonLine = Darker(kRibbonMint, 0.4f);
  const RoundRect box{{S * 0.16f, S * 0.44f, S * 0.84f, S * 0.92f}, S * 0.05f};
  const RoundRect lid{{S * 0.1f, S * 0.32f, S * 0.9f, S * 0.48f}, S * 0.05f};

  // Box and lid overlap between 0.44 and 0.48 of the size, so they are joined to cast one shadow
  // instead of a doubled one there.
  DropShadow(c, Join(box, lid), {0, S * 0.02f}, S * 0.05f, WithAlpha(kShadow, 0.35f));
  FillOutlined(c, box, Linear{{S * 0.16f, 0}, {S * 0.84f, 0}, {{{0, Lighter(kGiftPink, 0.2f)}, {1, Darker(kGiftPink, 0.1f)}}}},
               S * 0.018f, line);
  FillOutlined(c, lid, Lighter(kGiftPink, 0.15f), S * 0.018f, line);

  // The ribbon: down the middle of the box and the lid.
  const RoundRect band{{S * 0.44f, S * 0.32f, S * 0.56f, S * 0.92f}, S * 0.01f};
  FillOutlined(c, band, kRibbonMint, S * 0.014f, ribbonLine);

  // The bow: two loops and their knot on top of the lid.
  const Ellipse left{{S * 0.36f, S * 0.23f}, {S * 0.14f, S * 0.09f}};
  const Ellipse right{{S * 0.64f, S * 0.23f}, {S * 0.14f, S * 0.09f}};
  FillOutlined(c, left, kRibbonMint, S * 0.016f, ribbonLine);
  FillOutlined(c, right, kRibbonMint, S * 0.016f, ribbonLine);
  Fill(c, Ellipse{{S * 0.36f, S * 0.23f}, {S * 0.06f, S * 0.035f}}, Darker(kRibbonMint, 0.25f));
  Fill(c, Ellipse{{S * 0.64f, S * 0.23f}, {S * 0.06f, S * 0.035f}}, Darker(kRibbonMint, 0.25f));
  // Drawn after both loops to hide the point where they touch.
  FillOutlined(c, Circle{{S * 0.5f, S * 0.26f}, S * 0.065f}, Lighter(kRibbonMint, 0.2f), S * 0.014f, ribbonLine);

  // Shine on the box's left side and sprinkles of light.
  Fill(c, Capsule{{S * 0.24f, S * 0.54f}, {S * 0.24f, S * 0.8f}, S * 0.022f}, WithAlpha(kWhite, 0.55f), 1.5f);
  Fill(c, StarPolygon({S * 0.82f, S * 0.14f}, S * 0.06f, S * 0.06f * 0.45f, S * 0.005f), WithAlpha(kWhite, 0.9f), 1.5f);
  return c.ToImage();
}

Image RewardCoin(int size) {
  Canvas c(size, size);
  if (size <= 0) return c.ToImage();
  const float S = static_cast<float>(size);
  const Vec2 O{S * 0.5f, S * 0.48f};
  const float R = S * 0.42f;
  const Circle disc{O, R};
  const Color line = Darker(kGold, 0.4f);
  DropShadow(c, disc, {0, R * 0.08f}, R * 0.15f, WithAlpha(kShadow, 0.35f));
  // A darker copy slightly lower shows as a crescent under the face, giving the coin its
  // thickness.
  Fill(c, Move(disc, {0, R * 0.08f}), Darker(kGold, 0.3f));
  FillOutlined(c, disc,
               Radial{{O.x - R * 0.35f, O.y - R * 0.4f}, R * 1.6f,
                      {{{0, Lighter(kGold, 0.5f)}, {0.6f, kGold}, {1, Darker(kGold, 0.1f)}}}},
               R * 0.06f, line);
  Stroke(c, Circle{O, R * 0.78f}, R * 0.04f, WithAlpha(Darker(kGold, 0.25f), 0.8f));
  // The star's points reach 0.5 R, well inside the ring at 0.78 R.
  FillOutlined(c, StarPolygon(O, R * 0.5f, R * 0.5f * 0.45f, R * 0.04f), Lighter(kGold, 0.3f), R * 0.04f, Darker(kGold, 0.3f));
  Fill(c, Ellipse{{O.x - R * 0.42f, O.y - R * 0.45f}, {R * 0.16f, R * 0.09f}}, WithAlpha(kWhite, 0.75f), 1.5f);
  return c.ToImage();
}

}  // namespace art
