#pragma once
// The game's scenes, registered with the runtime by name.
namespace scenes {

/// The scene the run starts in: the intro and the objects that exist once per run.
inline constexpr const char* kBootScene = "Boot";

/// Starts making the first scene's pictures on worker threads (from the disk cache, else by
/// painting), before the game has a renderer: the window program calls it as soon as it knows
/// the screen size and the cache folder, so they are made while the window and the GL driver
/// start. The first scene then takes them over.
void StartPreparingBootPictures();

/// Registers every scene of the game and the hooks that reset the game's process-wide state.
/// Safe to call more than once.
void RegisterAll();

/// Puts every process-wide field of the game back to its start value (tests, a new run).
void ResetGameState();

}  // namespace scenes
