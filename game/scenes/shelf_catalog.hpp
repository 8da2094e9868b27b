#pragma once
// The candy shelf's pictures and layout: keys, the canvas units they are shown at, and their
// painters (game/art/shelf_pictures.hpp).
#include <vector>

#include "game/scenes/scene_kit.hpp"

namespace scenes::shelf_catalog {

/// A candy's card in the carousel (the frame around its picture), at the focused size.
inline constexpr engine::Vec2 kCardUnits{600, 1010};
/// The gap between two cards along the carousel.
inline constexpr float kCardSpacing = 70;
/// The focused card's scale, and every other card's.
inline constexpr float kFocusedScale = 1.0f;
inline constexpr float kUnfocusedScale = 0.62f;
/// The share of the way left that the carousel glides each frame.
inline constexpr float kGlideShare = 0.2f;
/// Where the cards stand: the carousel's middle, up from the canvas's middle.
inline constexpr float kCarouselY = 40;

inline constexpr float kShelfButtonUnits = 200;
inline constexpr float kArrowUnits = 200;
inline constexpr float kSaveButtonUnits = 130;
inline constexpr engine::Vec2 kEmptyUnits{820, 720};
/// The empty shelf's play button (the home screen's picture, shown smaller).
inline constexpr float kEmptyPlayUnits = 300;
inline constexpr engine::Vec2 kPlankUnits{2600, 90};

/// The hole in a card's frame, where the candy's picture shows.
engine::Vec2 PictureUnits();

PictureSpec ShelfButton();
/// The wall, painted at the shape of the canvas on this screen (`units`), so its stripes and
/// hearts are never stretched.
PictureSpec Backdrop(engine::Vec2 units);
PictureSpec Plank();
PictureSpec CardFrame();
PictureSpec Placeholder();
PictureSpec Arrow(bool forward);
PictureSpec EmptyShelf();
PictureSpec SaveButton();
/// The message popup's picture on the shelf (its only message is the grown-ups' save): the save
/// button's picture at the message picture's size.
PictureSpec SaveMessagePicture();

/// Every picture of the shelf scene but the wall (the home button is the workshop's).
std::vector<PictureSpec> All();

}  // namespace scenes::shelf_catalog
