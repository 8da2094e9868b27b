#pragma once
/// The pictures of the game's popups, painted by code (see paint.hpp). Each function returns an
/// image of exactly the size asked for, straight alpha, transparent around the shape; the
/// layout inside scales with the size.
#include "engine/render/renderer.hpp"

namespace art {

/// The popup's body: a big rounded candy-pink panel with a deeper outline, a candy-thick lower
/// edge, soft top-left light, a dotted sugar stitch inside its edge and sprinkles in its
/// corners. Margins for its drop shadow are inside the picture: 18 units on the sides and the
/// top and 42 at the bottom of a 920 x 900 design.
engine::Image PopupPanel(int w, int h);

/// The title banner laid across the panel's top: a lavender ribbon with folded tails at both
/// ends. The band for the title spans the middle 78 % of the width and about 66 % of the height
/// (a little above the middle).
engine::Image PopupRibbon(int w, int h);

/// The lighter panel the message sits on: a cream rounded panel pressed into the body, with a
/// soft inset shadow along its top. Covers the whole picture but its rounded corners.
engine::Image InnerPanel(int w, int h);

/// The big round "OK" button: a glossy mint candy button with a white tick.
engine::Image OkButton(int size);

}  // namespace art
