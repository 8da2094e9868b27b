#pragma once
/// The pictures of the demo ad cards that stand in for the ad networks on the desktop, painted by
/// code (see paint.hpp). Each function returns an image of exactly the size asked for, straight
/// alpha; the layout inside scales with the size.
#include "engine/render/renderer.hpp"

namespace art {

/// The card the ad sits on: a big rounded sky-blue panel with a deeper outline, a soft drop shadow
/// inside the picture's margins (about 3 %) and a lighter band along its top.
engine::Image AdCardPanel(int w, int h);

/// The interstitial's friendly picture: a smiling cloud with rosy cheeks in front of a rainbow, on
/// a round sunny disc with sparkles. Transparent outside the disc.
engine::Image AdShowcase(int size);

/// The rewarded video's picture: a smiling gift box with a big bow, with sparkles around it.
/// Transparent around the box.
engine::Image AdGiftBox(int size);

/// The round close button: a glossy coral candy button with a white cross.
engine::Image AdCloseButton(int size);

/// The little tag that marks the card as an ad: a butter-yellow rounded label with a deeper
/// outline (the word itself is text laid over it).
engine::Image AdTag(int w, int h);

}  // namespace art
