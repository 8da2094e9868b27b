#pragma once
// The scene soak: one cotton candy after another, played by the autoplay bot through the game's
// own transitions (behind the cover, by way of the relay scene): from the home screen to the
// workshop, decorating on both pages (an item of every group placed), the capture, the eating
// scene eaten to its end popup, and its home button back to the home screen. Each round loads
// three scenes (the workshop, the eating scene, the home screen) and picks other shapes, sticks
// and flavours. The resident memory of the process and the texture cache's size are read after
// every hundred loads, so a leak or a cache that only grows shows as a climbing line.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/render/assets.hpp"

namespace app {

struct SoakOptions {
  /// Scene loads, rounded up to whole rounds of three.
  int64_t loads = 1000;
  /// Called after every `reportEvery` loads (as the load that makes the count arrives), and at
  /// the end, with the count, the resident memory in bytes and the texture cache.
  int64_t reportEvery = 100;
  std::function<void(int64_t loads, int64_t residentBytes, const engine::Assets::TextureCacheStats&)> report;
};

/// How long the loads of one scene took in real time: from the last scene's unloading to the
/// new one's having loaded (its objects and pictures made).
struct SceneLoadTimes {
  int loads = 0;
  double totalMs = 0, firstMs = 0, maxLaterMs = 0;  ///< all, the first load, the slowest after it
};

struct SoakResult {
  bool ok = false;
  std::string message;  ///< what went wrong ("" when it went well)
  int64_t loads = 0;
  std::vector<int64_t> residentBytes;  ///< after each report
  std::map<std::string, SceneLoadTimes> loadTimes;  ///< by scene name, the relay scene's too
};

/// Runs the soak on a booted game (any scene before the home screen, or the home screen).
SoakResult RunSoak(Headless& game, const SoakOptions& options);

/// The process's resident memory in bytes (0 when it cannot be read).
int64_t ResidentBytes();

}  // namespace app
