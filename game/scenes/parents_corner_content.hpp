#pragma once
// The home screen's parents' corner (see game/popups/parents_corner.hpp): the quiet corner button
// and the popup "PopUpParents" with its switches, its note on what is kept, the privacy page and
// "start again" with its question.
#include "engine/object.hpp"

namespace scenes {

/// Builds "PopUpParents" under `popups`, hidden. Paints its pictures if they are not made yet.
/// Returns the popup's object.
engine::GameObject* BuildParentsCorner(engine::GameObject* popups);

/// The small corner button "ButtonParents" on `canvas` (top left): a press held two seconds sends
/// "ParentsCornerHeld" to `target`.
engine::GameObject* MakeParentsButton(engine::GameObject* canvas, engine::GameObject* target);

}  // namespace scenes
