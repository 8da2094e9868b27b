#pragma once
// The scene-change cover: two candy-striped halves that slide in from the sides and meet in the
// middle under a round badge, on a canvas above every scene. Its animator's bool "bClose"
// closes (true) and opens (false) it. Built once, in the first scene, with its LevelTransition.
namespace scenes {

/// Creates the root object "LevelTransition" with the cover, its animator and the controller.
void BuildCover();

/// Width of each half in canvas units: a little more than half of the widest canvas, so the
/// halves overlap in the middle when closed.
inline constexpr float kCoverHalfUnits = 640;

/// Seconds the cover takes to close or to open.
inline constexpr float kCoverSeconds = 0.55f;

}  // namespace scenes
