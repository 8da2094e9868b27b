// Decorating with many decorations on the candy, played through the real frame.
//
//   BM_DecoratingFrame/N          one workshop frame in phase 10 with N decorations placed on the
//                                 candy and the active one dragged round in a circle (a pointer
//                                 move every frame), null renderer: logic, physics and picking
//   BM_DecoratingFrameRendered/N  the same at 1080 x 1920 on the offscreen OpenGL renderer; each
//                                 frame ends with a one-pixel read, so the GPU's work counts
//   BM_PickAmong/N                one press's picking among N decorations (the overlap query on
//                                 both layers and the choice), with the press on a decoration
//
// The workshop is reached by the autoplay bot (taps and drags only); the decorations are copies
// of the scene's template, placed as the menu places them, inside the candy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/harness/autoplay.hpp"
#include "app/harness/game_app.hpp"
#include "engine/instantiate.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/art/decoration_pictures.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/workshop/gameplay.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCandy{0, -0.25f};  // world units: the middle of the finished candy

Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }

/// The workshop on its decorating page with `count` decorations, the last one active with the
/// tool round it; null (and the benchmark skipped) when it can't be reached.
std::unique_ptr<app::Headless> Decorating(benchmark::State& state, int count, bool render) {
  engine::SetLogEcho(false);
  app::Headless::Options options;
  options.render = render;
  options.startScene = "Gameplay";
  auto game = std::make_unique<app::Headless>(options);
  if (!game->Boot()) {
    state.SkipWithError(render ? "no offscreen GL here, or the workshop did not load" : "the workshop did not load");
    return nullptr;
  }
  app::AutoplayOptions bot;
  bot.stopAt = app::AutoplayOptions::StopAt::Decorating;
  const app::AutoplayResult r = app::Autoplay(*game, bot);
  Gameplay* workshop = app::Workshop();
  if (!r.ok || !workshop || workshop->GamePhase != 10) {
    state.SkipWithError(("the bot did not reach decorating: " + r.message).c_str());
    return nullptr;
  }
  DecorationTransform* tool = workshop->decorationTransform.Get();
  DecorationsMenuScript* menu = workshop->decorationsMenu.Get();
  GameObject* holder = engine::Find("Canvas/CandyArea/DecorationsHolder");
  if (!tool || !menu || !holder || !menu->prefabDecotation) {
    state.SkipWithError("no tool, menu, holder or template");
    return nullptr;
  }
  engine::TexturePtr pictures[3];
  for (int i = 0; i < 3; ++i) {
    pictures[i] = scenes::Picture({"bench-pearl-" + std::to_string(i), {160, 160}, 1,
                                   [i](int w, int) { return art::DecorationPearl(w, i * 5); }});
  }
  engine::Random::SetSeed(3);
  for (int i = 0; i < count; ++i) {
    GameObject* d = engine::Instantiate(menu->prefabDecotation.Get(), holder);
    const Vec2 at = kCandy + engine::Random::InsideUnitCircle() * 0.6f;
    engine::SetUiWorldPosition(d, {at.x, at.y, 0});
    d->Rect().size = tool->startSizeDelta - Vec2{20, 20};
    d->GetComponent<engine::UiImage>()->sprite = pictures[i % 3];
    d->SetSiblingIndex(holder->ChildCount() - 5);
    menu->decorationsGroup1.emplace_back(d->GetComponent<engine::CircleCollider2D>());
    if (i == count - 1) {
      DecorationTransform::SetWorldZ(d, -1);
      tool->ActiveDecoration = d;
      tool->ResetDecorationTransform();
      tool->ShowDecorationTransformTool();
    }
  }
  game->Seconds(0.5);
  return game;
}

/// Grabs the active decoration and drags it round a small circle, one pointer move a frame.
void TimeDragging(benchmark::State& state, app::Headless& game, bool render) {
  DecorationTransform* tool = app::Workshop()->decorationTransform.Get();
  GameObject* active = tool->ActiveDecoration.Get();
  const engine::Vec3 start = engine::UiWorldPosition(active);
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, Screen({start.x, start.y})});
  game.Frames(1);
  int64_t move = 0;
  auto point = [&](int64_t n) {
    const float a = static_cast<float>(n) * 0.05f;
    return Screen({start.x + 0.3f * std::sin(a), start.y + 0.3f * (1 - std::cos(a))});
  };
  runtime.PushInput({engine::InputType::PointerMove, Screen({start.x + 0.1f, start.y})});
  game.Frames(1);
  if (render) benchmark::DoNotOptimize(game.GetRenderer()->ReadPixels(0, 0, 1, 1));
  for (auto _ : state) {
    runtime.PushInput({engine::InputType::PointerMove, point(++move)});
    game.Frames(1);
    if (render) benchmark::DoNotOptimize(game.GetRenderer()->ReadPixels(0, 0, 1, 1));
  }
  if (render) {
    state.counters["draws"] = game.GetRenderer()->DrawCallsThisFrame();
    state.counters["sprites"] = engine::UiRenderSystem::Get().LastFrame().sprites;
  }
  const Decoration* d = active->GetComponent<Decoration>();
  if (!d || !d->bMove) state.SkipWithError("the active decoration was not being dragged");
  runtime.PushInput({engine::InputType::PointerUp, point(move)});
  game.Frames(1);
}

void BM_DecoratingFrame(benchmark::State& state) {
  auto game = Decorating(state, static_cast<int>(state.range(0)), false);
  if (game) TimeDragging(state, *game, false);
}
BENCHMARK(BM_DecoratingFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DecoratingFrameRendered(benchmark::State& state) {
  auto game = Decorating(state, static_cast<int>(state.range(0)), true);
  if (game) TimeDragging(state, *game, true);
}
BENCHMARK(BM_DecoratingFrameRendered)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PickAmong(benchmark::State& state) {
  auto game = Decorating(state, static_cast<int>(state.range(0)), false);
  if (!game) return;
  DecorationTransform* tool = app::Workshop()->decorationTransform.Get();
  const engine::Vec3 at = engine::UiWorldPosition(tool->ActiveDecoration.Get());
  const Vec2 press = Screen({at.x + 0.05f, at.y});
  for (auto _ : state) {
    tool->PickAt(press);
    benchmark::DoNotOptimize(tool->ActiveDecoration.Get());
  }
}
BENCHMARK(BM_PickAmong)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
