// The eating game's mask work, with the game's own code:
//   BM_BitesWithCount   one bite of the shared bite workload plus the whole-mask count that
//                       follows every bite in the game (the mask is set back every 10,000 bites)
//   BM_AlphaReduction   the 1080 x 1920 picture's alpha reduced to the 400 x 711 mask
// The inputs and checksums are in eating_workloads.hpp; the eating-workloads program prints the
// figures the shared workloads ask for.
#include <benchmark/benchmark.h>

#include "bench/eating_workloads.hpp"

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

}  // namespace
