// The workshop scene, played by the autoplay bot (taps and drags only) up to the screen measured.
//
//   BM_WorkshopFrame/P            one frame of the workshop with the null renderer (logic only) in
//                                 phase P: 1 shapes, 2 sticks, 3 flavours, 6 the winding (the
//                                 pointer moves over the bowl every frame), 10 decorating
//   BM_WorkshopFrameRendered/P    the same at 1080 x 1920 on the offscreen OpenGL renderer; each
//                                 frame ends with a one-pixel read, so the GPU's work counts
//   BM_AutoplayToDecorating       a whole run from the first scene to the decorating page, logic
//                                 only; counters: the game seconds it plays and its frames
//
// While the winding is timed the cotton is kept from finishing: when it is nearly wound it is set
// back to half (untimed), so every timed frame winds.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/harness/autoplay.hpp"
#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay.hpp"

namespace {

using StopAt = app::AutoplayOptions::StopAt;

StopAt StopFor(int phase) {
  switch (phase) {
    case 1:
      return StopAt::Shapes;
    case 2:
      return StopAt::Sticks;
    case 3:
      return StopAt::Flavours;
    case 6:
      return StopAt::Winding;
    default:
      return StopAt::Decorating;
  }
}

/// One workshop played through, kept between runs: the benchmarks of the later phases go on from
/// where the earlier ones stopped, so a rendered play-through (20 s of software GL here) is made
/// once rather than once per phase and per run. It is freed when a benchmark needs a fresh game;
/// one left over at the end is not destroyed at exit, when the engine it would reset is gone.
struct Played {
  app::Headless* game = nullptr;
  bool render = false;
};
Played& Cached() {
  static Played played;
  return played;
}
void FreeCached() {
  delete Cached().game;
  Cached() = {};
}

/// The workshop played up to `phase`, or null (the benchmark is skipped with why).
app::Headless* PlayTo(benchmark::State& state, int phase, bool render) {
  engine::SetLogEcho(false);
  Played& played = Cached();
  const Gameplay* workshop = app::Workshop();
  const bool goOn = played.game && played.render == render && engine::Runtime::Get().GetRenderer() == played.game->GetRenderer() &&
                    workshop && workshop->GamePhase <= phase;
  if (!goOn) {
    FreeCached();
    app::Headless::Options options;
    options.render = render;
    options.startScene = "Gameplay";
    played = {new app::Headless(options), render};
    if (!played.game->Boot()) {
      FreeCached();
      state.SkipWithError(render ? "no offscreen GL here, or the workshop did not load" : "the workshop did not load");
      return nullptr;
    }
  }
  app::AutoplayOptions bot;
  bot.stopAt = StopFor(phase);
  const app::AutoplayResult r = app::Autoplay(*played.game, bot);
  if (!r.ok || r.phase != phase) {
    FreeCached();
    state.SkipWithError(("the bot did not reach phase " + std::to_string(phase) + ": " + r.message).c_str());
    return nullptr;
  }
  return played.game;
}

/// Times frames; in the winding, with the stick held and moved over the bowl every frame.
void TimeFrames(benchmark::State& state, app::Headless& game, int phase, bool render) {
  std::optional<app::WindingPath> path;
  if (phase == 6) {
    std::string error;
    path = app::FindWindingPath(&error);
    if (!path) {
      state.SkipWithError(("cannot wind: " + error).c_str());
      return;
    }
    engine::Runtime::Get().PushInput({engine::InputType::PointerDown, path->press});
    game.Frames(1);
  }
  CottonStick* stick = app::Workshop() ? app::Workshop()->cottonStick.Get() : nullptr;
  int64_t move = 0;
  // Frames drawn so far may still be queued for the GPU: let it finish them first.
  if (render) benchmark::DoNotOptimize(game.GetRenderer()->ReadPixels(0, 0, 1, 1));
  // The first leg, untimed: the drag starts once the pointer has gone a few pixels.
  for (; path && move < app::kDragLegFrames; ++move) {
    engine::Runtime::Get().PushInput({engine::InputType::PointerMove, app::BackAndForthPoint(path->press, path->a, path->b, move + 1)});
    game.Frames(1);
  }
  for (auto _ : state) {
    if (path) engine::Runtime::Get().PushInput({engine::InputType::PointerMove, app::BackAndForthPoint(path->press, path->a, path->b, ++move)});
    game.Frames(1);
    if (render) benchmark::DoNotOptimize(game.GetRenderer()->ReadPixels(0, 0, 1, 1));
    if (path && stick && stick->percent > 0.95f) {
      state.PauseTiming();
      stick->percent = 0.5f;
      state.ResumeTiming();
    }
  }
  if (render) {
    state.counters["draws"] = game.GetRenderer()->DrawCallsThisFrame();
    state.counters["sprites"] = engine::UiRenderSystem::Get().LastFrame().sprites;
  }
  const bool winding = stick && stick->bDrag;
  if (path) {
    // Let go, so the next run grabs the stick afresh.
    engine::Runtime::Get().PushInput({engine::InputType::PointerUp, app::BackAndForthPoint(path->press, path->a, path->b, move)});
    game.Frames(1);
  }
  if (path && !winding) state.SkipWithError("the stick was not being wound");
  if (!app::Workshop() || app::Workshop()->GamePhase != phase) state.SkipWithError("the phase changed while timing");
}

void BM_WorkshopFrame(benchmark::State& state) {
  const int phase = static_cast<int>(state.range(0));
  app::Headless* game = PlayTo(state, phase, false);
  if (!game) return;
  TimeFrames(state, *game, phase, false);
}
BENCHMARK(BM_WorkshopFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_WorkshopFrameRendered(benchmark::State& state) {
  const int phase = static_cast<int>(state.range(0));
  app::Headless* game = PlayTo(state, phase, true);
  if (!game) return;
  TimeFrames(state, *game, phase, true);
}
BENCHMARK(BM_WorkshopFrameRendered)->Arg(1)->Arg(2)->Arg(3)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_AutoplayToDecorating(benchmark::State& state) {
  FreeCached();
  engine::SetLogEcho(false);
  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    app::Headless game(app::Headless::Options{});
    if (!game.Boot()) {
      state.SkipWithError("the game did not start");
      return;
    }
    app::AutoplayOptions bot;
    bot.stopAt = app::AutoplayOptions::StopAt::Decorating;
    const app::AutoplayResult r = app::Autoplay(game, bot);
    if (!r.ok) {
      state.SkipWithError(("the bot did not reach the decorating page: " + r.message).c_str());
      return;
    }
    seconds = r.seconds;
    frames = game.Frame();
  }
  state.counters["game_seconds"] = seconds;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_AutoplayToDecorating)->Unit(benchmark::kMillisecond);

}  // namespace
