// What the pearls, the fruits and cakes and the group icons cost to paint, one picture on one
// thread: each item at its design size (the size it has on the candy at 1080 x 1920), and a
// whole group at 400 pixels, the biggest a decoration is painted on a tablet.
//
//   BM_DecorationPearl/I        pearl item I at 120 x 120
//   BM_DecorationFruitCake/I    fruit or cake item I at 160 x 160
//   BM_DecorationGroupIcon/G    group G's icon at 140 x 140
//   BM_DecorationGroupAt400/G   all of group G's items (1 pearls, 2 fruits and cakes) at 400 x 400
#include <benchmark/benchmark.h>

#include <string>

#include "game/art/decoration_pictures.hpp"
#include "game/progress/item_counts.hpp"

namespace {

void BM_DecorationPearl(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationPearl(120, index));
}
BENCHMARK(BM_DecorationPearl)
    ->DenseRange(0, progress::DecorationGroupSize(progress::kGroupPearls) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_DecorationFruitCake(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationFruitCake(160, index));
}
BENCHMARK(BM_DecorationFruitCake)
    ->DenseRange(0, progress::DecorationGroupSize(progress::kGroupFruitsCakes) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_DecorationGroupIcon(benchmark::State& state) {
  const int group = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(art::DecorationGroupIcon(140, group));
}
BENCHMARK(BM_DecorationGroupIcon)->DenseRange(1, progress::kDecorationGroupCount)->Unit(benchmark::kMillisecond);

void BM_DecorationGroupAt400(benchmark::State& state) {
  const int group = static_cast<int>(state.range(0));
  const int count = progress::DecorationGroupSize(group);
  for (auto _ : state)
    for (int i = 0; i < count; ++i)
      benchmark::DoNotOptimize(group == progress::kGroupPearls ? art::DecorationPearl(400, i)
                                                               : art::DecorationFruitCake(400, i));
  state.SetLabel(std::to_string(count) + " items");
}
BENCHMARK(BM_DecorationGroupAt400)
    ->Arg(progress::kGroupPearls)
    ->Arg(progress::kGroupFruitsCakes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
