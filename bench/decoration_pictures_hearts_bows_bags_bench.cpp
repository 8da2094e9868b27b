// What the hearts and flowers, the cotton bags and the bows cost to paint, one item at a time on
// one thread: the hearts and flowers at their design size (160) and at the largest they are
// shown on the candy (230), the bags and the bows at their design sizes (600 x 700, 320 x 220).
#include <benchmark/benchmark.h>

#include "game/art/decoration_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace {

void BM_DecorationHeartFlower(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), index = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationHeartFlower(size, index));
}
BENCHMARK(BM_DecorationHeartFlower)
    ->ArgsProduct({{160, 230}, benchmark::CreateDenseRange(0, progress::DecorationGroupSize(progress::kGroupHeartsFlowers) - 1, 1)})
    ->Unit(benchmark::kMillisecond);

void BM_DecorationCottonBag(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationCottonBag(600, 700, index));
}
BENCHMARK(BM_DecorationCottonBag)
    ->DenseRange(0, progress::DecorationGroupSize(progress::kGroupCottonBags) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_DecorationBow(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationBow(320, 220, index));
}
BENCHMARK(BM_DecorationBow)
    ->DenseRange(0, progress::DecorationGroupSize(progress::kGroupBows) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
