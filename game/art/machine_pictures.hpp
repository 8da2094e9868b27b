#pragma once
/// The pictures of the workshop's cotton-candy machine, painted by code (see paint.hpp). Each
/// function returns an image of exactly the size asked for, straight alpha, transparent around
/// the thing it shows (the backdrop is opaque); the layout inside scales with the size. All of
/// them are safe on worker threads.
///
/// The machine is stacked from its parts: the cabinet at the bottom, the bowl's back half, what
/// is in the bowl (the sugar on the spinner head, the cotton), then the bowl's front half and the
/// start button on the cabinet's front.
#include "engine/render/renderer.hpp"

namespace art {

/// The workshop's wall, 1080 x 1920 units: soft pastel wallpaper stripes, a scalloped striped
/// awning with little lamps along the very top, bunting below it, and a candy counter along the
/// bottom 22 %. The awning and the bunting keep their size from the top, so a taller screen
/// only shows more of the calm striped middle. Opaque everywhere.
engine::Image WorkshopBackdrop(int w, int h);

/// The cabinet under the bowl, 760 x 420 units: a rounded candy-pink cart with a mint rim on top
/// for the bowl, a lighter front panel, rivets, a dial and lamps, and wheels. The panel's middle
/// (around 50 % across, 55 % down) is left plain for the round start button.
engine::Image MachineBody(int w, int h);

/// The back half of the steel bowl, 820 x 300 units: the far rim and the darker inside wall
/// behind the cotton. The whole bowl is drawn, so nothing shows a seam where the front half
/// covers it.
engine::Image BowlBack(int w, int h);
/// The front half of the bowl, 820 x 200 units: the near rim and the outside wall, drawn over
/// what is in the bowl; transparent where the bowl's opening is. It lines up with BowlBack when
/// its centre is 95 units below the back's centre (it covers the back's bottom 45 %).
engine::Image BowlFront(int w, int h);

/// One of seven wisps of freshly spun cotton (index 0..6, wrapped), each with its own outline
/// and swirl of strands. Near-white with soft grey-lavender shading, so a flavour colour
/// multiplied in at run time shows; `magic` paints it in pastel rainbow colours instead.
engine::Image CottonPuff(int size, int index, bool magic);

/// A soft white haze of cotton lying in the bowl, its edges fading out; tinted at run time.
engine::Image CottonHalfTint(int w, int h);

/// The spinner head in the middle of the bowl with a heap of near-white sugar crystals on it.
engine::Image SugarPile(int w, int h);

/// The big round glossy green start button with a white power symbol, raised on a steel bezel.
engine::Image StartButton(int size);

/// A friendly cartoon hand in a white cuff, its index finger pointing up and to the left. The
/// fingertip is at (0.22, 0.10) of the picture from its top-left corner.
engine::Image PointingHand(int size);

/// A round wisp of cotton threads spiralling about a soft middle, white and see-through: the
/// cotton flying onto the stick. Roughly round, as it is spun at run time.
engine::Image CottonStrand(int size);

/// A chunky five-pointed star with an outline, white (tinted at run time): a confetti piece.
engine::Image CelebrationStar(int size);

}  // namespace art
