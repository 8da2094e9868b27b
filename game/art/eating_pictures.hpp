#pragma once
/// The eating scene's pictures: the bite pattern, the candy's wrapping, the tap-to-eat button and
/// the crumbs. Pure painters (see paint.hpp): each returns an image of exactly the size asked for
/// (empty for a size of 0 or less), straight alpha, and touches only its own canvas, so they are
/// safe on worker threads.
#include "engine/render/renderer.hpp"

namespace art {

/// The bite: data rather than a picture, read one pixel per bite-mask pixel, so paint it at
/// 128 (or more; a bite reads the bottom-left 128 x 128). Only the blue channel counts, grey
/// all through (r = g = b): black in the middle, a round bite whose rim is toothed with ten
/// scallops like the marks of a row of teeth (eaten: blue below 77); a thin band along that rim
/// and a few cracks running from it in middling grey (thinned: blue 77 to 203); white outside
/// (kept: blue 204 and above). The bite fits inside the square with a margin of at least 4.
engine::Image BitePattern(int size);

/// Clear cellophane wrapped round the candy (designed at 800 x 1000): a sheet with soft folds and
/// glossy streaks, see-through (alpha about 0.35 to 0.6), its top puffed round and its bottom
/// gathered into a twist at the bottom centre tied with a pink ribbon. Transparent outside.
engine::Image Wrapping(int w, int h);

/// The tap-to-eat button (designed at 320 x 320): a round coral button with a light rim and a
/// white pictogram of a little cotton candy with a bite taken out of it, so it reads without
/// words.
engine::Image TapToEatButton(int size);

/// The end popup's "eat it again" button (designed at 240 x 240): a round glossy candy button in
/// `base` colour with a white pictogram of the bitten candy inside the arrow of going round again,
/// so it reads "this candy once more" without words.
engine::Image EatAgainButton(int size, engine::Color base);

/// A sugar crumb (designed at 40 x 40): a small rounded lumpy shape, white with a soft shade, for
/// particles to tint with the candy's colours.
engine::Image Crumb(int size);

}  // namespace art
