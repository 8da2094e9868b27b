// Drawing frames on the offscreen OpenGL renderer (the same pixels a phone's GPU would make, on
// the machine's GL driver). Each timed frame ends with a one-pixel read, which waits for the GPU
// to finish, so the figure is the whole frame, not just the queueing of commands; whatever the
// set-up left queued is finished before the clock starts.
//
//   BM_RenderHomeFrame             one frame of the real home scene at 1080 x 1920; counters:
//                                  draws (DrawTriangles calls), sprites (UI graphics and world
//                                  sprites drawn), canvases
//   BM_RenderHomeFrameWithMessage  the same with the message popup open over it
//   BM_DrawQuads/S                 1,000 textured quads through DrawTriangles, a call each, all
//                                  with the same texture (S = 0) or alternating between two
//                                  (S = 1), or all in one call (S = 2): what the renderer's
//                                  batching of consecutive same-texture draws is worth
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

/// The home scene, booted with rendering and run past its opening animations.
std::unique_ptr<app::Headless> BootHome(benchmark::State& state) {
  engine::SetLogEcho(false);
  app::Headless::Options options;
  options.render = true;
  options.startScene = "HomeScene";
  auto game = std::make_unique<app::Headless>(options);
  if (!game->Boot()) {
    state.SkipWithError("no offscreen GL here, or the home scene did not load");
    return nullptr;
  }
  game->Seconds(3);
  return game;
}

void TimeFrames(benchmark::State& state, app::Headless& game) {
  engine::Renderer& renderer = *game.GetRenderer();
  engine::UiRenderSystem& pass = engine::UiRenderSystem::Get();
  // The set-up's frames (the boot, the opening animations) must not be timed with the first one.
  benchmark::DoNotOptimize(renderer.ReadPixels(0, 0, 1, 1));
  for (auto _ : state) {
    pass.Render();
    benchmark::DoNotOptimize(renderer.ReadPixels(0, 0, 1, 1));
  }
  state.counters["draws"] = renderer.DrawCallsThisFrame();
  state.counters["sprites"] = pass.LastFrame().sprites + pass.LastFrame().graphics;
  state.counters["canvases"] = pass.LastFrame().canvases;
}

void BM_RenderHomeFrame(benchmark::State& state) {
  auto game = BootHome(state);
  if (!game) return;
  TimeFrames(state, *game);
}
BENCHMARK(BM_RenderHomeFrame)->Unit(benchmark::kMillisecond);

void BM_RenderHomeFrameWithMessage(benchmark::State& state) {
  auto game = BootHome(state);
  if (!game) return;
  engine::GameObject* canvas = engine::Find("Canvas");
  if (canvas) engine::SendMessage(canvas, "ShowPopUpMessageCustomMessageText", std::string("Come back tomorrow for more sugar!"));
  game->Seconds(1);  // the popup's opening
  if (!engine::Find("Canvas/PopUps/PopUpMessage")) {
    state.SkipWithError("the home scene has no message popup to open");
    return;
  }
  TimeFrames(state, *game);
}
BENCHMARK(BM_RenderHomeFrameWithMessage)->Unit(benchmark::kMillisecond);

void BM_DrawQuads(benchmark::State& state) {
  engine::SetLogEcho(false);
  auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920);
  if (!renderer) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  const engine::Image picture{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
  const engine::TexturePtr textures[2] = {renderer->CreateTexture(picture), renderer->CreateTexture(picture)};
  const bool alternate = state.range(0) == 1, oneCall = state.range(0) == 2;
  std::vector<engine::Vertex> quads;
  std::vector<int> indices;
  for (int i = 0; i < 1000; ++i) {
    const float x = static_cast<float>(i % 25) * 40, y = static_cast<float>(i / 25) * 40;
    quads.insert(quads.end(), {{{x, y}, {1, 1, 1, 1}, {0, 0}},
                               {{x + 64, y}, {1, 1, 1, 1}, {1, 0}},
                               {{x + 64, y + 64}, {1, 1, 1, 1}, {1, 1}},
                               {{x, y + 64}, {1, 1, 1, 1}, {0, 1}}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(oneCall ? 4 * i + k : k);
  }
  benchmark::DoNotOptimize(renderer->ReadPixels(0, 0, 1, 1));  // the uploads, before the clock
  for (auto _ : state) {
    renderer->BeginFrame({0, 0, 0, 1});
    if (oneCall) {
      renderer->DrawTriangles(textures[0].get(), quads, indices, engine::BlendMode::Alpha);
    } else {
      for (int i = 0; i < 1000; ++i) {
        renderer->DrawTriangles(textures[alternate ? i % 2 : 0].get(), std::span(quads).subspan(4 * i, 4),
                                std::span(indices).subspan(6 * i, 6), engine::BlendMode::Alpha);
      }
    }
    benchmark::DoNotOptimize(renderer->ReadPixels(0, 0, 1, 1));
  }
  state.counters["quads"] = 1000;
}
BENCHMARK(BM_DrawQuads)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
