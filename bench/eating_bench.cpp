// The eating game's mask work, with the game's own code:
//   BM_BitesWithCount   one bite of the shared bite workload plus the whole-mask count that
//                       follows every bite in the game (the mask is set back every 10,000 bites)
//   BM_AlphaReduction   the 1080 x 1920 picture's alpha reduced to the 400 x 711 mask
//   BM_CaptureBothPictures/R   the workshop's snapshot (the candy, then the toys) at 1080 x 1920:
//                       R = 1 on the offscreen OpenGL renderer (render target, draw, read back),
//                       R = 0 with the null renderer (composited on the CPU)
//   BM_EatingFrameAfterBite    a bite and the frame that shows it, at 1080 x 1920 on offscreen
//                       OpenGL (the mask's upload, the candy drawn through its mask); each frame
//                       ends with a one-pixel read so the GPU's work counts
// The inputs and checksums are in eating_workloads.hpp; the eating-workloads program prints the
// figures the shared workloads ask for.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/harness/game_app.hpp"
#include "bench/eating_workloads.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/eating/gamepaly_eat_cotton.hpp"
#include "game/workshop/cotton_stick.hpp"
#include "game/workshop/gameplay.hpp"

namespace {

void BM_BitesWithCount(benchmark::State& state) {
  const bench::Inputs in = bench::MakeInputs();
  std::vector<uint8_t> mask = bench::StartMask();
  int k = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    if (k == bench::kBites) {
      state.PauseTiming();
      mask = bench::StartMask();
      k = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bench::RunBites(mask, in.patternBlue, k++, 1, sum));
  }
}
BENCHMARK(BM_BitesWithCount)->Unit(benchmark::kMicrosecond);

void BM_AlphaReduction(benchmark::State& state) {
  const bench::Inputs in = bench::MakeInputs();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    bench::RunReduction(in.big, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (!bench::CheckReduction(out).Matches()) state.SkipWithError("reduction checksums off");
}
BENCHMARK(BM_AlphaReduction)->Unit(benchmark::kMillisecond);

std::unique_ptr<app::Headless> Start(bool render, const char* scene) {
  engine::SetLogEcho(false);
  app::Headless::Options options;
  options.render = render;
  auto game = std::make_unique<app::Headless>(options);
  if (!game->Boot()) return nullptr;
  game->Frames(1);
  if (!engine::Runtime::Get().LoadScene(scene)) return nullptr;
  game->Frames(3);
  return game;
}

void BM_CaptureBothPictures(benchmark::State& state) {
  const bool render = state.range(0) != 0;
  auto game = Start(render, "Gameplay");
  engine::GameObject* cam = engine::Find("Main Camera");
  auto* capture = cam ? cam->GetComponent<CaptureCottonStickImg>() : nullptr;
  Gameplay* workshop = cam ? cam->GetComponent<Gameplay>() : nullptr;
  if (!game || !capture || !workshop) {
    state.SkipWithError("no workshop");
    return;
  }
  // The finished candy at its place among the decorations, as the winding leaves it.
  CottonStick* stick = workshop->cottonStick.Get();
  engine::UiImage* shape = stick->CottonShape.Get();
  shape->SetEnabled(true);
  shape->gameObject()->transform.scale = {1, 1, 1};
  engine::SetParentKeepingPlace(stick->gameObject(), capture->RTDecorationHolder.Get(), 0);
  engine::SetUiWorldPosition(stick->gameObject(), {CottonStick::kEndX, CottonStick::kEndY, 0});
  game->Frames(1);
  for (auto _ : state) {
    capture->Screenshot1();
    capture->Screenshot2();
    benchmark::DoNotOptimize(CaptureCottonStickImg::cottonStickToys.get());
  }
  state.counters["pixels"] = CaptureCottonStickImg::cottonStickFinished->Width() * CaptureCottonStickImg::cottonStickFinished->Height();
  game.reset();
  engine::SetLogEcho(true);
}
BENCHMARK(BM_CaptureBothPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EatingFrameAfterBite(benchmark::State& state) {
  // A round candy in the middle of a screen-sized picture, as a capture gives.
  auto candy = engine::Texture2D::Create(1080, 1920);
  for (int y = 0; y < 1920; ++y) {
    for (int x = 0; x < 1080; ++x) {
      const float dx = static_cast<float>(x) - 540, dy = static_cast<float>(y) - 860;
      if (dx * dx + dy * dy < 300.0f * 300.0f) candy->SetPixel(x, y, {1, 0.6f, 0.8f, 1});
    }
  }
  CaptureCottonStickImg::cottonStickFinished = candy;
  CaptureCottonStickImg::cottonStickToys = engine::Texture2D::Create(1080, 1920);
  auto game = Start(true, "Gameplay2");
  engine::GameObject* cam = engine::Find("Main Camera");
  GamepalyEatCotton* eat = cam ? cam->GetComponent<GamepalyEatCotton>() : nullptr;
  if (!game || !eat) {
    state.SkipWithError("no eating scene");
    return;
  }
  game->Seconds(1.0);  // the mask is made
  eat->ButtonTapToEatClicked();
  game->Seconds(1.5);  // unwrapped
  benchmark::DoNotOptimize(game->GetRenderer()->ReadPixels(0, 0, 1, 1));
  const std::vector<uint8_t> whole(eat->Mask().begin(), eat->Mask().end());
  int k = 0;
  for (auto _ : state) {
    if (k % 8 == 7) {
      // The candy whole again now and then, so every bite takes some and the candy never ends.
      state.PauseTiming();
      eat->texCopy->LoadRawTextureData(whole);
      eat->texCopy->Apply();
      state.ResumeTiming();
    }
    // Bites all over the candy, so each one takes something.
    eat->BiteAt({static_cast<float>(300 + (k * 97) % 480), static_cast<float>(620 + (k * 61) % 480)});
    ++k;
    game->Frames(1);
    benchmark::DoNotOptimize(game->GetRenderer()->ReadPixels(0, 0, 1, 1));
  }
  state.counters["draws"] = game->GetRenderer()->DrawCallsThisFrame();
  game.reset();
  CaptureCottonStickImg::ResetStatics();
  engine::SetLogEcho(true);
}
BENCHMARK(BM_EatingFrameAfterBite)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
