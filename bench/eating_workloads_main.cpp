// eating-workloads: the bite and alpha-reduction workloads (see eating_workloads.hpp), timed and
// checked. Prints two lines:
//   bites us_per_bite sum1000 sum final_count mask_hash
//   reduction ms_median sum hash
// and exits 1 when a checksum is off.
//   eating-workloads [--inputs DIR] [--runs N]
// --inputs reads pattern128.png and big1080x1920.png from DIR instead of making them.
// us_per_bite is the median over N runs (default 5) of the 10,000 bites, each with its whole-mask
// count; ms_median is the median of 50 reductions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/eating_workloads.hpp"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string inputs;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--inputs") && i + 1 < argc) {
      inputs = argv[++i];
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--inputs DIR] [--runs N]\n", argv[0]);
      return 2;
    }
  }
  bench::Inputs in;
  if (inputs.empty()) {
    in = bench::MakeInputs();
  } else {
    std::string error;
    if (!bench::LoadInputs(inputs, in, &error)) {
      std::fprintf(stderr, "eating-workloads: %s\n", error.c_str());
      return 2;
    }
  }

  bool ok = true;
  std::vector<double> perBite;
  bench::BiteResult bites;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    bites = bench::RunBiteWorkload(in.patternBlue);
    perBite.push_back(SecondsSince(t0) * 1e6 / bench::kBites);
    ok = ok && bites.Matches();
  }
  std::printf("bites %.2f %lld %lld %lld %lld\n", Median(perBite), static_cast<long long>(bites.sum1000),
              static_cast<long long>(bites.sum), static_cast<long long>(bites.count),
              static_cast<long long>(bites.hash));
  if (!bites.Matches()) {
    const bench::BiteChecks c;
    std::fprintf(stderr,
                 "bites: checksums off: after 1,000 sum %lld count %lld hash %lld (want %lld %lld %lld); "
                 "after 10,000 sum %lld count %lld hash %lld (want %lld %lld %lld)\n",
                 static_cast<long long>(bites.sum1000), static_cast<long long>(bites.count1000),
                 static_cast<long long>(bites.hash1000), static_cast<long long>(c.sum1000),
                 static_cast<long long>(c.count1000), static_cast<long long>(c.hash1000),
                 static_cast<long long>(bites.sum), static_cast<long long>(bites.count),
                 static_cast<long long>(bites.hash), static_cast<long long>(c.sum), static_cast<long long>(c.count),
                 static_cast<long long>(c.hash));
  }

  std::vector<uint8_t> out;
  std::vector<double> reduction;
  for (int run = 0; run < 50; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    bench::RunReduction(in.big, out);
    reduction.push_back(SecondsSince(t0) * 1e3);
  }
  const bench::ReductionResult r = bench::CheckReduction(out);
  std::printf("reduction %.3f %lld %lld\n", Median(reduction), static_cast<long long>(r.sum),
              static_cast<long long>(r.hash));
  if (!r.Matches()) {
    const bench::ReductionChecks c;
    std::fprintf(stderr, "reduction: checksums off: sum %lld hash %lld (want %lld %lld)\n",
                 static_cast<long long>(r.sum), static_cast<long long>(r.hash), static_cast<long long>(c.sum),
                 static_cast<long long>(c.hash));
  }
  return ok && r.Matches() ? 0 : 1;
}
