#pragma once
// The workshop scene "Gameplay".
namespace scenes {

/// Builds the workshop: the shape, stick, flavour and machine screens, the cotton stick, the
/// presentation layers, the navigation buttons, the decorations menu and the popups, with the
/// workshop's controller on "Main Camera".
void BuildGameplay();

}  // namespace scenes
