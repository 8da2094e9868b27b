#pragma once
// The home scene's rate request "PopUpRate", built beside the message popup in "PopUps".
#include "engine/object.hpp"

namespace scenes {

/// Makes "PopUpRate" under `popups` (the scene's "PopUps"): a dark veil, and "AnimationHolder"
/// holding "Body" with a title ribbon, a friendly face, five star buttons at
/// "Body/ContentHolder/StarsHolder/StarBG1" … "StarBG5" (each sends its number to the popup's
/// Rate; the lit star "StarN" inside each starts hidden) and the decline button
/// "Body/ButtonNoThanks". The panel carries its animator ("tOpen"/"tClose", ending with
/// "MenuOpened"/"MenuClosed"), its Menu and its Rate with the game's store page. Left active:
/// list it in the manager's `disabledObjects`. Paints its pictures if not made yet.
engine::GameObject* BuildRatePopUp(engine::GameObject* popups);

}  // namespace scenes
