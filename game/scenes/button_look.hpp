#pragma once
// The game's standard pressed look for buttons: a quick squash while the finger is down, a
// springy return when it lifts, and a jelly wobble when the finger slides off.
#include "engine/anim/animator.hpp"
#include "engine/object.hpp"

namespace scenes {

/// Scale the button squashes to while pressed.
inline constexpr float kPressedScale = 0.9f;

/// The controller behind the look, shared by every button. Its bool "bPointerIn" holds the
/// squash ("Pressed"); clearing it springs back with a small overshoot ("Released"); the trigger
/// "Highlighted" plays a short wobble. At rest ("Idle") it writes nothing, so other code may
/// still scale the button. The clips write the button's own scale, which they take to be 1.
engine::ControllerPtr PressedLookController();

/// Gives `button` (an object with an engine::Button) the pressed look: an Animator with the
/// controller and a ButtonControll. The button's own press tint is switched off, as the squash
/// replaces it. On a button that has the look already, only `changeInteractable` is set.
void AddPressFeedback(engine::GameObject* button, bool changeInteractable = true);

}  // namespace scenes
