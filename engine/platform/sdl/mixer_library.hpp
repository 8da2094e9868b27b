#pragma once
/// SDL2_mixer, loaded when the sound device first opens rather than with the program.
///
/// The game makes all of its sounds itself and only mixes them, but the mixer library brings
/// its decoders' libraries along (a dozen of them, about 3 MB resident) and their start-up
/// work; loading it on the sound's opening worker, after the first frame, keeps all of that off
/// the way to the first frame. The library is the system's own, found by its versioned name in
/// the system's library folders as the program's other libraries are; a program that links it
/// anyway (the tests) gets the copy already loaded.
///
/// Load once (any thread, the opening worker does it first); Mixer() after a successful Load.
#include <SDL_mixer.h>

#include <string>

namespace engine::mixer {

/// The mixer's functions the sound backend calls.
struct Api {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_FadeOutChannel) FadeOutChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Paused) Paused;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GetChunk) GetChunk;
};

/// Loads the library and its functions (the first call; later ones return the same answer).
/// False, with the reason in `error`, when it or one of its functions is missing.
bool Load(std::string* error);
/// The functions. Only after Load returned true.
const Api& Mixer();

}  // namespace engine::mixer
