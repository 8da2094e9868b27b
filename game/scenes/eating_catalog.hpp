#pragma once
// The eating scene's pictures: keys, the canvas units they are shown at, and their painters.
// The bite pattern is data, not a picture: it is painted at its own 128 pixels in every run,
// with a window or without, because every bite reads it.
#include <memory>
#include <vector>

#include "engine/render/texture2d.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes::eating_catalog {

inline constexpr engine::Vec2 kWrappingUnits{780, 980};
inline constexpr float kTapToEatUnits = 320;
inline constexpr float kCrumbUnits = 40;
/// The end popup: its face and its two buttons.
inline constexpr float kEndFaceUnits = 260;
inline constexpr float kEndButtonUnits = 240;

PictureSpec Wrapping();
PictureSpec TapToEatButton();
PictureSpec Crumb();
/// The end popup's licking face ("yummy") and its "eat it again" button.
PictureSpec EndFace();
PictureSpec EatAgainButton();
/// Every picture of the scene (the chosen items come from the workshop's catalogue).
std::vector<PictureSpec> All();

/// The bite pattern, 128 x 128, readable.
std::shared_ptr<engine::Texture2D> BitePattern();

}  // namespace scenes::eating_catalog
