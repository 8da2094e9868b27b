#pragma once
// The scene-change cover: two candy-striped halves that slide in from the sides and meet in the
// middle under a round badge, on a canvas above every scene. Its animator's bool "bClose"
// closes (true) and opens (false) it. Built once, in the first scene, with its LevelTransition.
namespace scenes {

/// Creates the root object "LevelTransition" with the cover, its animator and the controller.
void BuildCover();

/// Seconds the cover takes to close or to open.
inline constexpr float kCoverSeconds = 0.55f;

}  // namespace scenes
