#pragma once
// The game's scenes, registered with the runtime by name.
namespace scenes {

/// The scene the run starts in: the intro and the objects that exist once per run.
inline constexpr const char* kBootScene = "Boot";

/// Registers every scene of the game and the hooks that reset the game's process-wide state.
/// Safe to call more than once.
void RegisterAll();

/// Puts every process-wide field of the game back to its start value (tests, a new run).
void ResetGameState();

}  // namespace scenes
