#pragma once
/// The game's first pictures, painted by code when a scene loads (see paint.hpp). Each function
/// returns an image of exactly the size asked for, straight alpha; the layout scales with it.
#include "engine/render/renderer.hpp"

namespace art {

/// Full-screen pastel sky: pink-to-lavender-to-peach gradient, soft clouds, sparkles and candy
/// hills at the bottom. Opaque everywhere; looks right stretched to any portrait screen.
engine::Image Backdrop(int w, int h);

/// The game's emblem: a big puffy pink cotton candy on a striped paper cone, centred on a
/// transparent background with a soft shadow.
engine::Image CottonCandy(int size);

/// One half of the scene-change cover: a candy-striped curtain, opaque except along its inner
/// edge (the right edge when `left`, else the left edge), which is scalloped with an outline.
engine::Image CoverHalf(int w, int h, bool left);

/// The round badge shown where the cover halves meet: a swirl lollipop on a white disc with a
/// pink rim, transparent outside the disc.
engine::Image CoverBadge(int size);

/// The loading bar's frame: a white rounded track with a pink outline and an inset shadow.
engine::Image ProgressFrame(int w, int h);
/// The loading bar's fill: rounded, diagonal pink/white candy stripes with a glossy top. Shown
/// cut from the left, so it is opaque along its middle row over the whole width.
engine::Image ProgressFill(int w, int h);

/// Icons drawn in white on a RoundButton.
enum ButtonIcon : int {
  kIconPlay = 0,
  kIconSound = 1,
  kIconSoundOff = 2,
  kIconHome = 3,
  kIconBack = 4,
  kIconOk = 5,
  kIconClose = 6,
  kIconNext = 7,
  kIconReplay = 8,
};

/// The SVG file an icon is drawn from, below the asset folder ("icons/play.svg"), or null for a
/// value that is no icon. The files are white on a transparent 100 x 100 view box.
const char* IconFile(int icon);

/// A big round glossy candy button in `base` colour with a white icon (ButtonIcon; any other
/// value draws no icon). Transparent outside. The body is painted; the icon is the SVG of
/// IconFile rasterized at its size and laid on with a soft shadow. Should the file be missing,
/// the icon is painted by code instead (logged once; such a button is kept out of the disk cache).
/// Safe on worker threads.
engine::Image RoundButton(int size, engine::Color base, int icon);

/// A red slash laid over the sound button while the sound is off. Transparent outside.
engine::Image SoundOffMark(int size);

}  // namespace art
