#pragma once
// The workshop's decorating: what stands around the finished candy (the cotton bag behind it, the
// decorations' holder with the bow, the toys and the transform tool) and the decorations menu.
//
// "DecorationsHolder" is where the finished candy glides to (its child 0 once the winding is
// done). The decorations placed on the candy go in above the candy and below the holder's last
// four children, which stay on top in this order: "Bow", "ToysHolder", "PlacedSparkles", and
// the transform tool "DecorationTransform" (built after these, by decoration_tool::BuildTool, and
// kept last while it is shown).
#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

class DecorationsMenuScript;

namespace scenes {

struct CandySurroundings {
  engine::GameObject* holder = nullptr;  ///< "DecorationsHolder"
  engine::UiImage* cottonBag = nullptr;
  engine::UiImage* bow = nullptr;
  engine::GameObject* toys = nullptr;  ///< "ToysHolder"
};

/// Builds, as the next children of `candyArea`: "CottonBag" (behind the candy), then
/// "DecorationsHolder" with three of its four top children; the tool comes fourth.
CandySurroundings BuildCandySurroundings(engine::GameObject* candyArea);

/// Builds the menu ("DecorationsMenu" on `canvas`: the strip, the bottom menu and the pool of item
/// buttons) and wires it to what it changes. `background` is the
/// scene's backdrop image, which the background items replace.
DecorationsMenuScript* BuildDecorationsMenu(engine::GameObject* canvas, const CandySurroundings& around,
                                            engine::UiImage* background);

}  // namespace scenes
