/*
 * Describes the candy shelf's pictures as recipes of key, shown size, detail and painter. Nothing
 * is painted here: the scene passes the recipes to PreparePictures and Picture, which run the
 * painters. Square pictures use only the width.
 */
#include "game/scenes/shelf_catalog.hpp"

#include "game/art/shelf_pictures.hpp"
#include "game/scenes/popup_catalog.hpp"

namespace scenes::shelf_catalog {

engine::Vec2 PictureUnits() {
  // The inset comes from the width on both axes, so the frame is equally thick all round. A share
  // of 0.05, for example, would take 30 units from each side and leave 540 x 950.
  const float inset = kCardUnits.x * art::kCandyFrameInset;
  return {kCardUnits.x - 2 * inset, kCardUnits.y - 2 * inset};
}

PictureSpec ShelfButton() {
  return {"shelf-button", {kShelfButtonUnits, kShelfButtonUnits}, 1, [](int w, int) { return art::ShelfButton(w); }};
}
// The caller must pass the same `units` when preparing and when showing it, or the wall is painted
// twice.
PictureSpec Backdrop(engine::Vec2 units) {
  return {"shelf-backdrop", units, 0.5f, [](int w, int h) { return art::ShelfBackdrop(w, h); }};
}
PictureSpec Plank() {
  return {"shelf-plank", kPlankUnits, 0.5f, [](int w, int h) { return art::ShelfPlank(w, h); }};
}
PictureSpec CardFrame() {
  return {"shelf-card-frame", kCardUnits, 1, [](int w, int h) { return art::CandyFrame(w, h); }};
}
PictureSpec Placeholder() {
  // Soft on purpose: painted at half resolution.
  return {"shelf-card-placeholder", PictureUnits(), 0.5f, [](int w, int h) { return art::CandyPlaceholder(w, h); }};
}
// Each direction needs its own key, because the two are the same size and would otherwise share
// one texture. `forward` is captured by value, as the painter runs after this returns.
PictureSpec Arrow(bool forward) {
  return {forward ? "shelf-arrow-forward" : "shelf-arrow-back", {kArrowUnits, kArrowUnits}, 1,
          [forward](int w, int) { return art::ShelfArrow(w, forward); }};
}
PictureSpec EmptyShelf() {
  return {"shelf-empty", kEmptyUnits, 1, [](int w, int h) { return art::EmptyShelf(w, h); }};
}
PictureSpec SaveButton() {
  return {"shelf-save", {kSaveButtonUnits, kSaveButtonUnits}, 1, [](int w, int) { return art::ShelfSaveButton(w); }};
}

PictureSpec SaveMessagePicture() {
  const float units = popup_catalog::kMessagePictureUnits;
  return {"shelf-save-message", {units, units}, 1, [](int w, int) { return art::ShelfSaveButton(w); }};
}

// The wall is left out because its size depends on the screen, and the shelf button because it is
// prepared where that button is made.
std::vector<PictureSpec> All() {
  return {Plank(), CardFrame(), Placeholder(), Arrow(false), Arrow(true), EmptyShelf(), SaveButton(), SaveMessagePicture()};
}

}  // namespace scenes::shelf_catalog
