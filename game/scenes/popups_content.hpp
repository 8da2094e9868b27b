#pragma once
// The popups of a scene's canvas: the "PopUps" container with the shared message popup, and the
// popup manager that opens and closes them.
//
// A scene with popups builds, in this order, so the popups lie above the scene's controls and
// the click blocker's overlay above everything:
//
//   GameObject* popups = scenes::BuildPopUps(canvas);
//   scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage")});
//   scenes::MakeBlockAll(canvas, ...);
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"

#include "engine/object.hpp"

class MenuManager;

namespace scenes {

/// Makes "PopUps" under `canvas` with the message popup "PopUpMessage": a dark veil over the
/// whole screen that takes every touch, and "AnimationHolder" (the part that pops in and out)
/// holding "Body" (the panel), "Body/HeaderHolder/TextHeader" (the title on a ribbon),
/// "Body/ContentHolder/TextBG/TextMessage" (the message on a lighter panel) and "Body/ButtonOK"
/// (closes the popup through the scene's MenuManager). The panel carries its Menu and its
/// animator (triggers "tOpen" and "tClose"; the opening ends with "MenuOpened", the closing
/// with "MenuClosed"). It is left active: list it in the manager's `disabledObjects` so it
/// starts hidden. Paints its pictures if they are not made yet. Returns "PopUps".
engine::GameObject* BuildPopUps(engine::GameObject* canvas);

/// The animator every centred popup shares: hidden until "tOpen" pops it in (ending with the
/// event "MenuOpened"), "tClose" pops it out (ending with "MenuClosed"); either interrupts the other.
engine::ControllerPtr PopUpController();

/// A centred popup `name` under `popups` with what every such popup has: the veil "Shade" that
/// takes every touch, "AnimationHolder" (the part that pops), the panel "Body" and the title
/// "Body/HeaderHolder/TextHeader" on its ribbon, and the panel's animator (PopUpController).
/// Returns "Body"; the popup's own object is two levels up. The caller adds the rest and the Menu.
engine::GameObject* MakePopUpFrame(engine::GameObject* popups, const std::string& name, const std::string& title);

/// Puts the scene's MenuManager on `canvas` (the object "Canvas"); every entry of
/// `disabledObjects` is hidden when the manager starts.
MenuManager* AddMenuManager(engine::GameObject* canvas, std::vector<engine::GameObject*> disabledObjects);

}  // namespace scenes
