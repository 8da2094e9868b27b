#pragma once
// The workshop's pictures: keys, the canvas units they are shown at, and their painters.
#include <string>
#include <vector>

#include "game/scenes/scene_kit.hpp"

namespace scenes::workshop_catalog {

inline constexpr int kCottonPuffs = 7;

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

/// Every picture of the workshop scene.
std::vector<PictureSpec> All();

}  // namespace scenes::workshop_catalog
