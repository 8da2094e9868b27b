#include "app/harness/soak.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/harness/autoplay.hpp"
#include "engine/device.hpp"
#include "engine/runtime.hpp"

namespace app {

int64_t ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

namespace {

/// Starts the clock of a scene load as the last scene is unloaded.
class LoadClock : public engine::System {
 public:
  void BeforeSceneUnload() override { started = std::chrono::steady_clock::now(); }
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

}  // namespace

SoakResult RunSoak(Headless& game, const SoakOptions& options) {
  SoakResult result;
  auto& runtime = engine::Runtime::Get();
  // The run starts on its first scenes; the soak counts from the home screen.
  for (int f = 0; f < 20 * 60 && runtime.ActiveSceneName() != "HomeScene" && !engine::QuitRequested(); ++f) game.Frames(1);
  if (runtime.ActiveSceneName() != "HomeScene") {
    result.message = "the home screen never came (in " + runtime.ActiveSceneName() + ")";
    return result;
  }
  // Unhooked again however the soak ends.
  struct Hooks {
    engine::Runtime& runtime;
    LoadClock clock;
    int listener = -1;
    ~Hooks() {
      runtime.RemoveSceneLoadedListener(listener);
      runtime.RemoveSystem(&clock);
    }
  } hooks{runtime, {}};
  runtime.AddSystem(&hooks.clock);
  auto report = [&] {
    const int64_t rss = ResidentBytes();
    result.residentBytes.push_back(rss);
    if (options.report) options.report(result.loads, rss, engine::Assets::CacheStats());
  };
  // Every scene but the relay between two counts, read as it arrives (after its pictures were
  // made and what the last scenes left was released).
  hooks.listener = runtime.AddSceneLoadedListener([&](const std::string& scene) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - hooks.clock.started).count();
    SceneLoadTimes& times = result.loadTimes[scene];
    if (times.loads++ == 0) {
      times.firstMs = ms;
    } else {
      times.maxLaterMs = std::max(times.maxLaterMs, ms);
    }
    times.totalMs += ms;
    if (scene == "TransitionScene") return;
    ++result.loads;
    // A new scene's first frames are drawn, however few the rest are.
    game.DrawNextFrames(3);
    if (options.reportEvery > 0 && result.loads % options.reportEvery == 0) report();
  });
  for (uint64_t round = 1; result.loads < options.loads; ++round) {
    AutoplayOptions bot;
    bot.seed = round;  // other shapes, sticks and flavours every round
    const AutoplayResult played = Autoplay(game, bot);
    // The bot's lines would pile up over a long run.
    game.ClearLog();
    if (!played.ok) {
      result.message = "round " + std::to_string(round) + " (after " + std::to_string(result.loads) + " loads): " + played.message;
      return result;
    }
  }
  // The last figure, when the count is not a round hundred.
  if (options.reportEvery <= 0 || result.loads % options.reportEvery != 0) report();
  result.ok = true;
  return result;
}

}  // namespace app
