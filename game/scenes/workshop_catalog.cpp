/*
 * Describes the workshop's pictures without painting them: each function returns a PictureSpec
 * with a key, a size in canvas units, a detail factor and a painter that is given the pixel size
 * later. The scene builder asks for the same specs twice, first in lists to have them painted and
 * then one by one to place them, so a function must give the same spec for the same arguments. The
 * lists at the end decide what is painted when: All covers the scene's loading, while the
 * decoration items and their full-size versions have lists of their own. Shapes, sticks, flavours
 * and groups count from 1, cotton puffs and decoration items from 0.
 */
#include "game/scenes/workshop_catalog.hpp"

#include "game/progress/item_counts.hpp"

#include <algorithm>
#include <functional>

#include "game/art/decoration_pictures.hpp"
#include "game/art/machine_pictures.hpp"
#include "game/art/pictures.hpp"
#include "game/art/popup_pictures.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace scenes::workshop_catalog {
namespace {

// Puts the number into the key so that numbered variants stay apart: N("stick", 3) gives
// "stick-3".
std::string N(const char* base, int n) { return std::string(base) + "-" + std::to_string(n); }

}  // namespace

// Out-of-range flavours get the nearest valid colour: 0 gives flavour 1's, and a number past the
// end gives the last one's. The picture functions below pass their flavour on unclamped.
engine::Color FlavorColour(int flavor) { return art::FlavorColor(std::clamp(flavor, 1, progress::kFlavorCount)); }

PictureSpec Backdrop() {
  // The detail factor applies to both sides, so 0.5 paints a quarter of the pixels. The size in
  // canvas units stays the same.
  return {"workshop-backdrop", {1080, 1920}, 0.5f, [](int w, int h) { return art::WorkshopBackdrop(w, h); }};
}
PictureSpec ShapePlate() {
  // Painters of square pictures take the width alone and ignore the height, so both units here
  // must stay equal or the picture is stretched when shown.
  return {"shape-plate", {300, 300}, 1, [](int w, int) { return art::ShapePlate(w); }};
}
PictureSpec CandyShape(int shape, bool magic) {
  // The magic look has its own key base, so shape 2 gives "candy-shape-2" or
  // "candy-shape-magic-2". The painter captures its arguments by value because it runs after this
  // function has returned.
  return {N(magic ? "candy-shape-magic" : "candy-shape", shape), {600, 600}, 1,
          [shape, magic](int w, int h) { return art::CandyShape(w, h, shape, magic); }};
}
PictureSpec Stick(int stick) {
  return {N("stick", stick), {80, 560}, 1, [stick](int w, int h) { return art::StickPicture(w, h, stick); }};
}
PictureSpec Lock() {
  return {"lock-mark", {130, 130}, 1, [](int w, int) { return art::LockMark(w); }};
}
PictureSpec JarBack() {
  // Same size as JarFront: the scene centres both on the same point with the cream between them,
  // so the two must change together.
  return {"jar-back", {240, 320}, 1, [](int w, int h) { return art::JarBack(w, h); }};
}
PictureSpec JarFront() {
  return {"jar-front", {240, 320}, 1, [](int w, int h) { return art::JarFront(w, h); }};
}
PictureSpec JarLid(int flavor) {
  return {N("jar-lid", flavor), {200, 70}, 1, [flavor](int w, int h) { return art::JarLid(w, h, flavor); }};
}
PictureSpec Cream(int flavor) {
  return {N("flavor-cream", flavor), {200, 200}, 1, [flavor](int w, int h) { return art::FlavorCream(w, h, flavor); }};
}
PictureSpec Label(int flavor) {
  return {N("flavor-label", flavor), {200, 90}, 1, [flavor](int w, int h) { return art::FlavorLabel(w, h, flavor); }};
}
PictureSpec FlavorIcon(int flavor) {
  return {N("flavor-icon", flavor), {110, 110}, 1, [flavor](int w, int h) { return art::FlavorText(w, h, flavor); }};
}
PictureSpec Shelf() {
  return {"shelf", {1040, 60}, 1, [](int w, int h) { return art::ShelfBoard(w, h); }};
}
PictureSpec Sparkle() {
  return {"sparkle", {64, 64}, 1, [](int w, int) { return art::Sparkle(w); }};
}
PictureSpec Vignette() {
  return {"vignette", {1080, 1920}, 0.25f, [](int w, int h) { return art::Vignette(w, h); }};
}
PictureSpec MachineBody() {
  // The scene places the cabinet with this same constant, which keeps the painted proportions and
  // the shown ones equal.
  return {"machine-body", kMachineBodyUnits, 1, [](int w, int h) { return art::MachineBody(w, h); }};
}
PictureSpec BowlBack() {
  return {"bowl-back", {820, 300}, 1, [](int w, int h) { return art::BowlBack(w, h); }};
}
PictureSpec BowlFront() {
  return {"bowl-front", {820, 200}, 1, [](int w, int h) { return art::BowlFront(w, h); }};
}
PictureSpec CottonPuff(int index, bool magic) {
  // `index` counts from 0, although the scene names its puff objects from 1.
  return {N(magic ? "cotton-puff-magic" : "cotton-puff", index), {260, 260}, 0.75f,
          [index, magic](int w, int) { return art::CottonPuff(w, index, magic); }};
}
PictureSpec CottonHaze() {
  return {"cotton-haze", {700, 220}, 0.5f, [](int w, int h) { return art::CottonHalfTint(w, h); }};
}
PictureSpec Sugar() {
  return {"sugar-pile", {200, 140}, 1, [](int w, int h) { return art::SugarPile(w, h); }};
}
PictureSpec StartButton() {
  return {"machine-start-button", {220, 220}, 1, [](int w, int) { return art::StartButton(w); }};
}
PictureSpec Hand() {
  return {"pointing-hand", {220, 220}, 1, [](int w, int) { return art::PointingHand(w); }};
}
PictureSpec Strand() {
  return {"cotton-strand", {260, 260}, 0.75f, [](int w, int) { return art::CottonStrand(w); }};
}
PictureSpec Star() {
  return {"confetti-star", {80, 80}, 1, [](int w, int) { return art::CelebrationStar(w); }};
}
PictureSpec HomeButton() {
  return {"button-home", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.55f, 0.70f, 0.98f, 1}, art::kIconHome); }};
}
PictureSpec NextButton() {
  return {"button-next", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.45f, 0.82f, 0.55f, 1}, art::kIconNext); }};
}
PictureSpec BackButton() {
  return {"button-back", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.72f, 0.45f, 1}, art::kIconBack); }};
}
PictureSpec ReplayButton() {
  return {"button-replay", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.85f, 0.6f, 0.95f, 1}, art::kIconReplay); }};
}
PictureSpec MenuPanel() {
  return {"decorations-panel", {1060, 330}, 0.5f, [](int w, int h) { return art::PopupPanel(w, h); }};
}

namespace {

/// A decoration's picture at `units` (canvas units), painted by its group's painter.
PictureSpec DecorationAt(int group, int index, engine::Vec2 units, float detail) {
  std::function<engine::Image(int, int)> paint;
  // Bags, bows and backgrounds get both sides because they aren't square; the other painters get
  // the width alone and rely on FullUnits giving their groups equal sides.
  switch (group) {
    case progress::kGroupPearls: paint = [index](int w, int) { return art::DecorationPearl(w, index); }; break;
    case progress::kGroupFruitsCakes: paint = [index](int w, int) { return art::DecorationFruitCake(w, index); }; break;
    case progress::kGroupHeartsFlowers: paint = [index](int w, int) { return art::DecorationHeartFlower(w, index); }; break;
    case progress::kGroupCottonBags: paint = [index](int w, int h) { return art::DecorationCottonBag(w, h, index); }; break;
    case progress::kGroupBows: paint = [index](int w, int h) { return art::DecorationBow(w, h, index); }; break;
    case progress::kGroupToys: paint = [index](int w, int) { return art::DecorationToy(w, index); }; break;
    // Group 7, the backgrounds, has no case of its own and is painted here, as is a group number
    // outside 1 to 7.
    default: paint = [index](int w, int h) { return art::DecorationBackground(w, h, index); }; break;
  }
  return {"decoration-" + std::to_string(group) + "-" + std::to_string(index), units, detail, std::move(paint)};
}

/// The proportions of the big pictures, kept by their buttons' small ones.
engine::Vec2 FullUnits(int group) {
  switch (group) {
    case progress::kGroupCottonBags: return kCottonBagUnits;
    case progress::kGroupBows: return kBowUnits;
    case progress::kGroupBackgrounds: return {1080, 1920};
    default: return {kPlacedDecorationUnits, kPlacedDecorationUnits};
  }
}

// Tells which groups exist in two sizes, a small one for the strip and a full one around the
// candy. A group added here also needs its proportions in FullUnits, or its small picture comes
// out square.
bool ShownBig(int group) {
  return group == progress::kGroupCottonBags || group == progress::kGroupBows || group == progress::kGroupBackgrounds;
}

}  // namespace

PictureSpec DecorationItem(int group, int index) {
  const engine::Vec2 full = FullUnits(group);
  // Placed items have one picture for both uses, made at the largest size they can be shown, so
  // the strip only scales it down.
  if (!ShownBig(group)) return DecorationAt(group, index, full, 1);
  // Fits the longer side to the button and keeps the proportions: a 600 by 700 bag is scaled by
  // 150/700 to about 129 by 150, a 280 by 192 bow to 150 by about 103.
  const float fit = kItemButtonPictureUnits / std::max(full.x, full.y);
  return DecorationAt(group, index, {full.x * fit, full.y * fit}, 1);
}
PictureSpec DecorationFull(int group, int index) {
  // This can't loop back: DecorationItem never calls this function, and for these groups it
  // returns the full-size picture anyway.
  if (!ShownBig(group)) return DecorationItem(group, index);
  // The backgrounds are soft scenes: half the screen's pixels look the same and paint four times faster.
  return DecorationAt(group, index, FullUnits(group), group == progress::kGroupBackgrounds ? 0.5f : 1);
}
PictureSpec DecorationGroupIcon(int group) {
  return {N("decoration-group-icon", group), {150, 150}, 1, [group](int w, int) { return art::DecorationGroupIcon(w, group); }};
}
PictureSpec GroupButton(bool selected) {
  if (selected) {
    // The face depends only on the selection, so two pictures serve all the groups; each group's
    // icon is a separate picture from DecorationGroupIcon.
    return {"group-button-on", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.55f, 0.75f, 1}, -1); }};
  }
  return {"group-button-off", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.88f, 0.84f, 0.99f, 1}, -1); }};
}
PictureSpec ItemSlot() {
  // A cream tile with a clear margin, so the strip's buttons stand apart.
  return {"decoration-slot", {240, 160}, 1, [](int w, int h) {
            // At 240 by 160 pixels the tile is 225 by 140. The margins are 10 above and below, 7
            // on the left and 8 on the right, since the odd pixel is lost to integer division.
            const int iw = w * 15 / 16, ih = h * 14 / 16;
            const engine::Image tile = art::InnerPanel(iw, ih);
            engine::Image out;
            out.width = w;
            out.height = h;
            // Four zero bytes per pixel make the whole picture transparent, so whatever the tile
            // doesn't cover stays clear.
            out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
            const int ox = (w - iw) / 2, oy = (h - ih) / 2;
            for (int y = 0; y < tile.height; ++y) {
              // The tile's rows are shorter than the slot's, so they are copied one at a time,
              // each starting `ox` pixels in and `oy` rows down. At 240 by 160 the first row lands
              // at pixel 10 * 240 + 7 = 2407, byte 9628. The tile must be no larger than `iw` by
              // `ih`, or the copy would run past its row and finally past the buffer.
              std::copy_n(&tile.pixels[static_cast<size_t>(y) * static_cast<size_t>(tile.width) * 4],
                          static_cast<size_t>(tile.width) * 4,
                          &out.pixels[(static_cast<size_t>(y + oy) * static_cast<size_t>(w) + static_cast<size_t>(ox)) * 4]);
            }
            return out;
          }};
}
PictureSpec ScrollArrow(bool right) {
  if (right) {
    return {"strip-arrow-right", {120, 120}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.78f, 0.40f, 1}, art::kIconNext); }};
  }
  return {"strip-arrow-left", {120, 120}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.78f, 0.40f, 1}, art::kIconBack); }};
}
PictureSpec TopMenuPanel() {
  return {"decorations-strip", {1060, 200}, 0.5f, [](int w, int h) { return art::PopupPanel(w, h); }};
}

// All appends this list, so the menu's own pictures are painted together with the rest of the
// scene.
std::vector<PictureSpec> DecorationMenuPictures() {
  std::vector<PictureSpec> all = {GroupButton(true), GroupButton(false), ItemSlot(), ScrollArrow(false),
                                  ScrollArrow(true), TopMenuPanel()};
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) all.push_back(DecorationGroupIcon(group));
  return all;
}

std::vector<PictureSpec> DecorationItemPictures() {
  std::vector<PictureSpec> all;
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) {
    // Items count from 0 inside groups that count from 1, and each group has its own size, so the
    // inner limit is asked for per group.
    for (int i = 0; i < progress::DecorationGroupSize(group); ++i) all.push_back(DecorationItem(group, i));
  }
  return all;
}

std::vector<PictureSpec> DecorationFullPictures() {
  std::vector<PictureSpec> all;
  for (int group = 1; group <= progress::kDecorationGroupCount; ++group) {
    // For the other groups DecorationFull returns the strip's picture, which
    // DecorationItemPictures already lists.
    if (!ShownBig(group)) continue;
    for (int i = 0; i < progress::DecorationGroupSize(group); ++i) all.push_back(DecorationFull(group, i));
  }
  return all;
}

// BuildGameplay has this list prepared before it builds any object. A picture the scene needs on
// loading belongs here; decoration items stay out because their number would hold up the opening.
std::vector<PictureSpec> All() {
  std::vector<PictureSpec> all = {Backdrop(), ShapePlate(), Lock(),  JarBack(),      JarFront(),    Shelf(),
                                  Sparkle(),  Vignette(),   MachineBody(), BowlBack(), BowlFront(), CottonHaze(),
                                  Sugar(),    StartButton(), Hand(),  Strand(),      Star(),        HomeButton(),
                                  NextButton(), BackButton(), ReplayButton(), MenuPanel()};
  for (int s = 1; s <= progress::kShapeCount; ++s) {
    // Both looks are listed because the scene fetches the plain and the magic sprites while it is
    // built, before a flavour is chosen.
    all.push_back(CandyShape(s, false));
    all.push_back(CandyShape(s, true));
  }
  for (int i = 1; i <= progress::kStickCount; ++i) all.push_back(Stick(i));
  for (int f = 1; f <= progress::kFlavorCount; ++f) {
    all.push_back(JarLid(f));
    all.push_back(Cream(f));
    all.push_back(Label(f));
    all.push_back(FlavorIcon(f));
  }
  // Counts from 0 like the scene's own loop over the puffs; starting at 1 would skip the first
  // puff and ask for one past the last.
  for (int i = 0; i < progress::kCottonPuffCount; ++i) {
    all.push_back(CottonPuff(i, false));
    all.push_back(CottonPuff(i, true));
  }
  const auto decorations = DecorationMenuPictures();
  all.insert(all.end(), decorations.begin(), decorations.end());
  return all;
}

}  // namespace scenes::workshop_catalog
