#pragma once
// The grown-up gate's popup "PopUpGate" (see game/popups/parental_gate.hpp): its title, the
// challenge in words, four progress dots, a keypad of ten digits and a close button.
#include "engine/object.hpp"

namespace scenes {

/// Builds "PopUpGate" under `popups`, hidden, as the last of them (so it lies above any other).
/// Paints its pictures if they are not made yet. Returns the popup's object.
engine::GameObject* BuildGatePopUp(engine::GameObject* popups);

}  // namespace scenes
