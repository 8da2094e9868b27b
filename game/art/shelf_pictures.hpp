#pragma once
/// The candy shelf's pictures, painted by code (see paint.hpp): the home screen's shelf button,
/// the shelf's wall and plank, the frame each kept candy stands in and the soft card shown while
/// its picture loads, the step arrows, the empty shelf, and the grown-ups' save button. Each
/// returns an image of exactly the size asked for, straight alpha. Safe on worker threads.
#include "engine/render/renderer.hpp"

namespace art {

/// The home screen's shelf button: a round glossy lilac button with a glass jar on its face,
/// three little cotton candies (pink, mint, sky) standing in it. Transparent outside.
engine::Image ShelfButton(int size);

/// The shelf's wall: soft pink and cream stripes with tiny hearts, lighter towards the top, and
/// a string of little lights across the top. Opaque everywhere; stretched to any portrait screen.
engine::Image ShelfBackdrop(int w, int h);

/// The wooden plank the candies stand on: honey-coloured wood with a lighter top edge and a soft
/// shadow below. Transparent above and below the plank.
engine::Image ShelfPlank(int w, int h);

/// The frame a kept candy stands in: a cream card with a rounded hole for the picture (its
/// inner corners hide the picture's square ones), a thin pink line inside and a soft plum shadow
/// below it, in the bottom kCandyFrameFoot of the width.
/// The hole is the rectangle CandyFrameHole gives; the picture goes under the frame there.
engine::Image CandyFrame(int w, int h);
/// The hole of a CandyFrame of w x h: its inset from each side, as a share of the frame's width.
inline constexpr float kCandyFrameInset = 0.06f;
/// The clear strip under a CandyFrame's card (its shadow), as a share of the frame's width.
inline constexpr float kCandyFrameFoot = 0.04f;

/// What shows while a candy's picture loads, or when it cannot be read: a soft lavender card
/// with the pale shape of a cotton candy on its stick. Fills the frame's hole.
engine::Image CandyPlaceholder(int w, int h);

/// A step arrow: a round glossy pink button with a fat white chevron pointing right (`forward`)
/// or left.
engine::Image ShelfArrow(int size, bool forward);

/// The empty shelf: a smiling glass jar with nothing in it yet, and beside it a candy stick
/// holding the dotted outline of a cotton candy still to be made; a few sparkles. Transparent
/// around.
engine::Image EmptyShelf(int w, int h);

/// The grown-ups' save button: a small, pale lilac disc with a white picture (a framed hill and
/// sun) and an arrow going down into a tray. Quiet on purpose, like the parents' corner button.
engine::Image ShelfSaveButton(int size);

}  // namespace art
