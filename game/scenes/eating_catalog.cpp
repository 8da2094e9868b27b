#include "game/scenes/eating_catalog.hpp"

#include "game/art/eating_pictures.hpp"
#include "game/art/rate_pictures.hpp"
#include "game/eating/bite_mask.hpp"

namespace scenes::eating_catalog {

PictureSpec Wrapping() {
  return {"eating-wrapping", kWrappingUnits, 0.5f, [](int w, int h) { return art::Wrapping(w, h); }};
}
PictureSpec TapToEatButton() {
  return {"eating-tap-to-eat", {kTapToEatUnits, kTapToEatUnits}, 1, [](int w, int) { return art::TapToEatButton(w); }};
}
PictureSpec Crumb() {
  return {"eating-crumb", {kCrumbUnits, kCrumbUnits}, 1, [](int w, int) { return art::Crumb(w); }};
}
PictureSpec EndFace() {
  return {"eating-end-face", {kEndFaceUnits, kEndFaceUnits}, 1, [](int w, int) { return art::YummyFace(w); }};
}
PictureSpec EatAgainButton() {
  // The lilac of the workshop's replay button: the colour of "once more" everywhere.
  return {"eating-button-again", {kEndButtonUnits, kEndButtonUnits}, 1,
          [](int w, int) { return art::EatAgainButton(w, {0.85f, 0.6f, 0.95f, 1}); }};
}
std::vector<PictureSpec> All() { return {Wrapping(), TapToEatButton(), Crumb(), EndFace(), EatAgainButton()}; }

std::shared_ptr<engine::Texture2D> BitePattern() {
  // Painted once for the run: a few milliseconds, and the same bytes every time.
  static const engine::Image pattern = art::BitePattern(eating::kBiteSize);
  return engine::Texture2D::FromImage(pattern);
}

}  // namespace scenes::eating_catalog
