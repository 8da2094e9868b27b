#pragma once
// The workshop's pictures: keys, the canvas units they are shown at, and their painters.
#include <string>
#include <vector>

#include "game/scenes/scene_kit.hpp"

namespace scenes::workshop_catalog {

/// The machine's cabinet under the bowl, canvas units: low enough that its wheels stay on a 9:16
/// screen.
inline constexpr engine::Vec2 kMachineBodyUnits{760, 300};

PictureSpec Backdrop();
PictureSpec ShapePlate();
PictureSpec CandyShape(int shape, bool magic);
PictureSpec Stick(int stick);
PictureSpec Lock();
PictureSpec JarBack();
PictureSpec JarFront();
PictureSpec JarLid(int flavor);
PictureSpec Cream(int flavor);
PictureSpec Label(int flavor);
PictureSpec FlavorIcon(int flavor);
engine::Color FlavorColour(int flavor);
PictureSpec Shelf();
PictureSpec Sparkle();
PictureSpec Vignette();
PictureSpec MachineBody();
PictureSpec BowlBack();
PictureSpec BowlFront();
PictureSpec CottonPuff(int index, bool magic);
PictureSpec CottonHaze();
PictureSpec Sugar();
PictureSpec StartButton();
PictureSpec Hand();
PictureSpec Strand();
PictureSpec Star();
PictureSpec HomeButton();
PictureSpec NextButton();
PictureSpec BackButton();
PictureSpec ReplayButton();
PictureSpec MenuPanel();

// ---- The decorations and their menu ----
// Item pictures are made at the size they are shown at most: the items placed on and around the
// candy (groups 1–3 and 6) at the largest a child can scale them, which the strip's buttons show
// smaller; the bags, bows and backgrounds (groups 4, 5 and 7) as small pictures for the buttons,
// and at full size (DecorationFull) only when one is chosen. The items are painted in the
// background while the candy is made, so the workshop opens as fast with 112 items as without
// them. Groups and their sizes: progress/item_counts.hpp.

/// Canvas units a placed decoration is shown at, at most (the tool's largest frame less its margin).
inline constexpr float kPlacedDecorationUnits = 210;
/// The cotton bag and the bow around the candy, canvas units.
inline constexpr engine::Vec2 kCottonBagUnits{600, 700};
inline constexpr engine::Vec2 kBowUnits{280, 192};
/// The candy's neck, where the stick leaves the finished cotton (canvas units from the screen's
/// centre): the bag's top edge narrows to it and the bow is tied just above it, in the workshop and
/// again in the eating scene, which shows the same candy in the same place.
inline constexpr engine::Vec2 kCottonBagNeck{0, -330};
inline constexpr engine::Vec2 kBowKnot{kCottonBagNeck.x, kCottonBagNeck.y + 10};
/// The item pictures on the strip's buttons, canvas units on the screen.
inline constexpr float kItemButtonPictureUnits = 150;

/// Item `index` (0-based) of group 1..7 as its button shows it (and as it is placed, for groups
/// 1–3 and 6).
PictureSpec DecorationItem(int group, int index);
/// A bag, bow or background (group 4, 5 or 7) at the size it is shown around the candy; for the
/// other groups the same as DecorationItem.
PictureSpec DecorationFull(int group, int index);
PictureSpec DecorationGroupIcon(int group);
/// A group button's face, selected or not.
PictureSpec GroupButton(bool selected);
/// The tile behind an item on the strip.
PictureSpec ItemSlot();
/// The strip's arrows.
PictureSpec ScrollArrow(bool right);
PictureSpec TopMenuPanel();
/// The decorations menu's own pictures (its buttons, the group icons, the strip): painted when the
/// workshop loads.
std::vector<PictureSpec> DecorationMenuPictures();
/// The 112 items as the strip shows them (DecorationItem): painted on workers from the workshop's
/// opening on, while the child makes the candy, and taken when first drawn (PictureWhenDrawn).
std::vector<PictureSpec> DecorationItemPictures();
/// The bags, bows and backgrounds at full size (DecorationFull): started on workers when their
/// group opens, taken when the child chooses one.
std::vector<PictureSpec> DecorationFullPictures();

/// Every picture the workshop scene paints when it loads (the items are painted later).
std::vector<PictureSpec> All();

}  // namespace scenes::workshop_catalog
