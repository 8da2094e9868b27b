#pragma once
// The eating game's two shared workloads, run with the game's own mask code
// (game/eating/bite_mask.hpp), so what they time is what a bite costs in the game.
//
//   bites      a 400 x 711 mask, start value (3x + 7y) mod 256, index y * 400 + x; 10,000 bites
//              of a 128 x 128 pattern whose blue is (x * 17 + y * 31 + ((x * y) % 13) * 7) % 256,
//              bite k centred on ((7919 k) mod 400, (104729 k) mod 711); after each bite the
//              whole mask is counted (bytes above 50) and the count added to a sum.
//              Checks: after 1,000 bites sum 20212124, count 1, hash 43300355; after 10,000 bites
//              sum 20212274, count 0, hash 43259045 (hash = sum of mask[i] * (i mod 1000 + 1)).
//   reduction  the alpha of a 1080 x 1920 RGBA picture, alpha (x * 7 + y * 13 + (x * y) % 29) % 256,
//              reduced to 400 x 711 nearest pixels. Checks: sum 36256910, hash 18130471403.
//
// The inputs are made from those formulas; LoadInputs reads the same pictures from files instead
// (pattern128.png and big1080x1920.png, row 0 the file's first row).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kMaskW = 400, kMaskH = 711;
inline constexpr int kBigW = 1080, kBigH = 1920;
inline constexpr int kBites = 10000;

struct BiteChecks {
  int64_t sum1000 = 20212124, count1000 = 1, hash1000 = 43300355;
  int64_t sum = 20212274, count = 0, hash = 43259045;
};
struct ReductionChecks {
  int64_t sum = 36256910, hash = 18130471403;
};

struct Inputs {
  std::vector<uint8_t> patternBlue;  ///< 128 x 128
  std::vector<uint8_t> big;          ///< 1080 x 1920 RGBA
};

/// The inputs from their formulas.
Inputs MakeInputs();
/// The inputs read from `dir`; false (and `error` says why) when a file is missing or of the
/// wrong size.
bool LoadInputs(const std::filesystem::path& dir, Inputs& inputs, std::string* error);

/// The bite workload's start mask.
std::vector<uint8_t> StartMask();
/// Sum of mask[i] * (i mod 1000 + 1).
int64_t MaskHash(std::span<const uint8_t> mask);

struct BiteResult {
  int64_t sum1000 = 0, count1000 = 0, hash1000 = 0;
  int64_t sum = 0, count = 0, hash = 0;
  bool Matches(const BiteChecks& c = {}) const {
    return sum1000 == c.sum1000 && count1000 == c.count1000 && hash1000 == c.hash1000 && sum == c.sum &&
           count == c.count && hash == c.hash;
  }
};
/// Bites `bites` times into `mask` starting at bite `first`, adding each whole-mask count to
/// `sum`; returns the last count. The timed part.
int64_t RunBites(std::vector<uint8_t>& mask, std::span<const uint8_t> patternBlue, int first, int bites,
                 int64_t& sum);
/// The whole bite workload with its checks.
BiteResult RunBiteWorkload(std::span<const uint8_t> patternBlue);

/// One reduction of the big picture into `out` (400 x 711). The timed part.
void RunReduction(std::span<const uint8_t> big, std::vector<uint8_t>& out);
struct ReductionResult {
  int64_t sum = 0, hash = 0;
  bool Matches(const ReductionChecks& c = {}) const { return sum == c.sum && hash == c.hash; }
};
ReductionResult CheckReduction(std::span<const uint8_t> out);

}  // namespace bench
