#pragma once
// The candy shelf (see game/shelf/shelf_scene.hpp): the scene "Shelf" and the home screen's
// button that leads there.
#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

namespace scenes {

/// Builds the scene "Shelf" from the game's shelf as it is now: the wall and the plank, the
/// carousel "Canvas/Carousel/Content" with one card "Candy<i>" per candy (newest first), the
/// arrows "Canvas/ButtonBackward" and "Canvas/ButtonForward", the grown-ups' "Canvas/ButtonSave";
/// or, with no candy yet, the picture "Canvas/EmptyShelf" and the play button "Canvas/ButtonPlay"
/// (off to the workshop to make one); always "Canvas/ButtonHome", the
/// popups and the click blocker.
void BuildShelf();

/// The home screen's shelf button "ButtonShelf" on `canvas` (top left, below the grown-ups'
/// corner button): a click sends "btnShelfClick" to `target`.
engine::Button* MakeShelfButton(engine::GameObject* canvas, engine::GameObject* target);

}  // namespace scenes
