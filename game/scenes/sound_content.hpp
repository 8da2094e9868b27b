#pragma once
// The sound manager's object for the boot scene: "SoundManager" with one child per source, each
// named after the manager's field that refers to it and carrying that source's clip.
namespace scenes {

/// Makes the "SoundManager" object (a root of the scene being built) with its sources. Call it
/// from the builder of the scene that holds the once-per-run objects.
void BuildSoundManager();

}  // namespace scenes
