#pragma once
// The eating scene "Gameplay2" (see eating_content.cpp).
namespace scenes {

/// Builds the eating scene's objects; registered as "Gameplay2".
void BuildEating();

}  // namespace scenes
