#pragma once
// The scene soak: scene after scene through the game's own transitions (behind the cover, by way
// of the relay scene), round and round: the home screen, the workshop, the eating scene, the home
// screen again. Each destination plays for a moment once its cover opens. The resident memory of
// the process is read after every hundred loads, so a leak or a cache that only grows shows as a
// climbing line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"

namespace app {

struct SoakOptions {
  int64_t loads = 1000;
  /// Frames each destination plays once loaded.
  int framesPerScene = 30;
  /// Called after every `reportEvery` loads, and at the end, with the count and the resident
  /// memory in bytes.
  int64_t reportEvery = 100;
  std::function<void(int64_t loads, int64_t residentBytes)> report;
};

struct SoakResult {
  bool ok = false;
  std::string message;  ///< what went wrong ("" when it went well)
  int64_t loads = 0;
  std::vector<int64_t> residentBytes;  ///< after each report
};

/// Runs the soak on a booted game (any scene: the first transition goes home).
SoakResult RunSoak(Headless& game, const SoakOptions& options);

/// The process's resident memory in bytes (0 when it cannot be read).
int64_t ResidentBytes();

}  // namespace app
