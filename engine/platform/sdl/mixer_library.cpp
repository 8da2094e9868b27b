#include "engine/platform/sdl/mixer_library.hpp"

#include <SDL_loadso.h>

#include <mutex>

namespace engine::mixer {
namespace {

Api g_api{};
bool g_loaded = false;
std::string g_error;

/// Sets `slot` to the library's function `name`; false when there is none.
template <class F>
bool Find(void* library, F& slot, const char* name) {
  slot = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!slot) g_error = std::string("SDL2_mixer has no ") + name;
  return slot != nullptr;
}

void LoadOnce() {
  // The library's versioned name, as the linker records it: only a compatible build is used.
  void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!library) {
    g_error = std::string("SDL2_mixer could not be loaded: ") + SDL_GetError();
    return;
  }
  Api api{};
  const bool all = Find(library, api.OpenAudioDevice, "Mix_OpenAudioDevice") &&
                   Find(library, api.CloseAudio, "Mix_CloseAudio") && Find(library, api.QuerySpec, "Mix_QuerySpec") &&
                   Find(library, api.AllocateChannels, "Mix_AllocateChannels") &&
                   Find(library, api.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                   Find(library, api.LoadWAV_RW, "Mix_LoadWAV_RW") && Find(library, api.FreeChunk, "Mix_FreeChunk") &&
                   Find(library, api.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                   Find(library, api.Volume, "Mix_Volume") && Find(library, api.FadeOutChannel, "Mix_FadeOutChannel") &&
                   Find(library, api.HaltChannel, "Mix_HaltChannel") && Find(library, api.Pause, "Mix_Pause") &&
                   Find(library, api.Resume, "Mix_Resume") && Find(library, api.Paused, "Mix_Paused") &&
                   Find(library, api.Playing, "Mix_Playing") && Find(library, api.GetChunk, "Mix_GetChunk");
  if (!all) {
    SDL_UnloadObject(library);
    return;
  }
  // Kept loaded for the rest of the run: chunks and the mixer's thread live in it.
  g_api = api;
  g_loaded = true;
}

}  // namespace

bool Load(std::string* error) {
  static std::once_flag once;
  std::call_once(once, LoadOnce);
  if (!g_loaded && error) *error = g_error;
  return g_loaded;
}

const Api& Mixer() { return g_api; }

}  // namespace engine::mixer
