#pragma once
/// The workshop's item pictures: the cotton candy shapes, their plates, the sticks, the flavour
/// jars, the shelf and the little effects laid over them. Painted by code when the workshop loads
/// (see paint.hpp). Every function returns an image of exactly the size asked for (an empty image
/// for a size of 0 or less), straight alpha, transparent outside the drawn thing unless said
/// otherwise. All of them only touch their own canvas, so they are safe on worker threads.
#include <vector>

#include "engine/render/renderer.hpp"
#include "game/progress/item_counts.hpp"

namespace art {

/// Candy shapes for CandyShape.
enum CandyShapeKind : int {
  kCandyCloud = 1,  ///< a round fluffy cloud
  kCandyHeart = 2,
  kCandyStar = 3,   ///< five rounded points
  kCandyBear = 4,   ///< a round face with two round ears
};
// How many shapes, sticks and flavours there are, and which flavour is the rainbow one (painted
// in colour, CandyShape's `magic`, and never tinted): game/progress/item_counts.hpp.

/// The spun candy of one shape (CandyShapeKind; other values give the cloud), designed at
/// 600 x 600. The stick's top enters it at (0.5 w, 0.78 h); the candy surrounds that point and
/// spans about 88 % of the width. Not magic: white to very light lavender-grey puffs with soft
/// shading, fine strands and a light rim, made to be multiplied by a flavour colour. Magic:
/// pastel rainbow puffs with white strands, shown as they are.
engine::Image CandyShape(int w, int h, int shape, bool magic);

/// The drawn edge of CandyShape's candy, plain or rainbow, as `points` points clockwise on the
/// screen from straight above its middle, in the 600 x 600 design (y down): on each ray from
/// the candy's middle, the farthest point of its outline. The decorations on the candy are kept
/// within it.
std::vector<engine::Vec2> CandyShapeOutline(int shape, int points);

/// The round glossy badge a shape button sits on (designed at 300 x 300): a soft lavender
/// dish with a deeper rim.
engine::Image ShapePlate(int size);

/// A tall rounded stick, one of progress::kStickCount designs (1..12; other values wrap round), designed
/// at 64 x 560 and using the full height: 1 plain wood, 2 red and white cane stripes, 3 blue
/// spiral, 4 rainbow bands, 5 white dots on pink, 6 green and white rings, 7 gold with stars,
/// 8 pink hearts, 9 purple zigzag, 10 orange dots, 11 mint and white twist, 12 chocolate swirl.
engine::Image StickPicture(int w, int h, int stick);

/// A padlock with a small round "watch a video" badge (a white play triangle on an orange-red
/// disc) at its lower right, edged in white so it reads on any stick or jar. Designed at 120.
engine::Image LockMark(int size);

/// A flavour's colour for tinting the white candy (1..12; other values give white): pastel but
/// clear, its strongest channel never below 0.35. The magic flavour is white.
engine::Color FlavorColor(int flavor);

/// The flavour jar is laid out in layers, back to front: JarBack, FlavorCream, FlavorLabel,
/// FlavorText, JarFront, JarLid. In the jar's 240 x 320 design the neck spans x 0.16..0.84 of
/// the width and starts at 0.03 of the height; the body spans 0.04..0.96 and ends at 0.97.
///
/// The back of the glass: a faint tint, the far wall's shading and the outline.
engine::Image JarBack(int w, int h);
/// The front of the glass, laid over the cream: mostly clear, white reflections, the outline.
engine::Image JarFront(int w, int h);
/// A screw lid (designed at 200 x 70) in a deeper shade of the flavour; the magic one striped
/// in rainbow colours.
engine::Image JarLid(int w, int h, int flavor);
/// The sugar filling (designed at 200 x 200): a heap of crystals with sparkles in the flavour's
/// colour, flat at the bottom with rounded corners; the magic one in rainbow layers.
engine::Image FlavorCream(int w, int h, int flavor);
/// A paper label band (designed at 200 x 90) in a light shade of the flavour, scalloped along
/// its top and bottom.
engine::Image FlavorLabel(int w, int h, int flavor);
/// The flavour's fruit, no words (designed at 110 x 110): strawberry, blueberry, lemon, rainbow
/// star, mint leaves, orange slice, grapes, watermelon slice, gum bubble, green apple, peach,
/// raspberry.
engine::Image FlavorText(int w, int h, int flavor);

/// The shelf plank the items stand on (designed at 1040 x 60): pastel wood with a lit top face,
/// rounded ends and a soft shadow underneath.
engine::Image ShelfBoard(int w, int h);

/// A white four-point twinkle with a soft glow (designed at 64), for particles to tint.
engine::Image Sparkle(int size);

/// A full-screen darkening layer (designed at 1080 x 1920): deep purple-black, alpha about 0.55
/// in the middle rising to 0.75 at the edges. Covers every pixel.
engine::Image Vignette(int w, int h);

}  // namespace art
