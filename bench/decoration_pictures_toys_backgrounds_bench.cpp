// What the decoration toys and backgrounds cost to paint on one thread: each background at the
// reference phone's full 1080 x 1920 (the most any phone asks for; the disk cache keeps it after
// the first paint) and each toy at the sizes of a menu button and of a placed toy.
#include <benchmark/benchmark.h>

#include "game/art/decoration_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace {

void BM_DecorationBackground(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationBackground(1080, 1920, index));
}
BENCHMARK(BM_DecorationBackground)
    ->DenseRange(0, progress::DecorationGroupSize(progress::kGroupBackgrounds) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_DecorationBackgroundTablet(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationBackground(1536, 2048, index));
}
BENCHMARK(BM_DecorationBackgroundTablet)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_DecorationToy(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int count = progress::DecorationGroupSize(progress::kGroupToys);
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(art::DecorationToy(size, index));
    index = (index + 1) % count;
  }
}
BENCHMARK(BM_DecorationToy)->Arg(110)->Arg(240)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
