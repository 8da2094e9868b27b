/*
 * Hands web addresses and screen-saver switches to SDL and reads local time from the C library,
 * keeping no state between calls.
 */
#include "engine/platform/sdl/sdl_device.hpp"

#include <SDL.h>

#include <ctime>

#include "engine/log.hpp"

namespace engine {

void SdlDevice::OpenURL(const std::string& url) {
  // Only web addresses leave the game: nothing else may reach the system's opener.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    LogWarning("Not opening an address that is not a web address: " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) LogWarning(std::string("Could not open ") + url + ": " + SDL_GetError());
}

void SdlDevice::SetKeepScreenOn(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

LocalDateTime SystemLocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // Fills our own tm, not localtime's shared static one, so concurrent calls can't overwrite each
  // other.
  localtime_r(&t, &tm);
  return LocalDateTime::FromTm(tm);
}

LocalDateTime SdlDevice::Now() const { return SystemLocalNow(); }

}  // namespace engine
