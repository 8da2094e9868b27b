#include "app/harness/soak.hpp"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "engine/device.hpp"
#include "engine/runtime.hpp"
#include "game/shell/level_transition.hpp"

namespace app {
namespace {

/// Steps until `done` holds, for at most `seconds` of game time; false when it never did.
template <class Done>
bool StepUntil(Headless& game, double seconds, Done done) {
  for (int64_t f = 0; f < static_cast<int64_t>(seconds * 60); ++f) {
    if (done()) return true;
    if (engine::QuitRequested()) return false;
    game.Frames(1);
  }
  return done();
}

}  // namespace

int64_t ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

SoakResult RunSoak(Headless& game, const SoakOptions& options) {
  SoakResult result;
  auto& runtime = engine::Runtime::Get();
  // The run starts on its first scenes; the soak starts from the home screen.
  if (!StepUntil(game, 20, [&] { return runtime.ActiveSceneName() == "HomeScene"; })) {
    result.message = "the home screen never came (in " + runtime.ActiveSceneName() + ")";
    return result;
  }
  static constexpr std::array<const char*, 3> kRoute = {"Gameplay", "Gameplay2", "HomeScene"};
  for (int64_t i = 0; i < options.loads; ++i) {
    const std::string next = kRoute[static_cast<size_t>(i % static_cast<int64_t>(kRoute.size()))];
    LevelTransition* transition = LevelTransition::Instance.Get();
    if (!transition) {
      result.message = "no scene transition in " + runtime.ActiveSceneName();
      return result;
    }
    transition->HideSceneAndLoadNext(next);
    if (!StepUntil(game, 15, [&] { return runtime.ActiveSceneName() == next; })) {
      result.message = "load " + std::to_string(i + 1) + ": " + next + " never came (in " + runtime.ActiveSceneName() + ")";
      return result;
    }
    game.Frames(options.framesPerScene);
    result.loads = i + 1;
    if (options.reportEvery > 0 && result.loads % options.reportEvery == 0) {
      const int64_t rss = ResidentBytes();
      result.residentBytes.push_back(rss);
      if (options.report) options.report(result.loads, rss);
    }
  }
  // The last figure, when the count is not a round hundred.
  if (options.report && (options.reportEvery <= 0 || result.loads % options.reportEvery != 0)) {
    options.report(result.loads, ResidentBytes());
  }
  result.ok = true;
  return result;
}

}  // namespace app
