/*
 * Makes the fixed inputs of the bite and reduction workloads, runs the game's mask code over them
 * and folds the results into sums and hashes. RunBites and RunReduction do the work to be timed;
 * MaskHash and CheckReduction turn what they leave into comparable numbers. The caller owns the
 * mask and the running sum, so consecutive RunBites calls carry on from one another.
 */
#include "bench/eating_workloads.hpp"

#include "engine/render/renderer.hpp"
#include "game/eating/bite_mask.hpp"

namespace bench {

Inputs MakeInputs() {
  Inputs in;
  in.patternBlue.resize(128 * 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) in.patternBlue[y * 128 + x] = static_cast<uint8_t>((x * 17 + y * 31 + ((x * y) % 13) * 7) % 256);
  }
  in.big.resize(static_cast<size_t>(kBigW) * kBigH * 4);
  for (int y = 0; y < kBigH; ++y) {
    for (int x = 0; x < kBigW; ++x) {
      uint8_t* p = &in.big[(static_cast<size_t>(y) * kBigW + x) * 4];
      p[0] = static_cast<uint8_t>(x % 256);
      p[1] = static_cast<uint8_t>(y % 256);
      p[2] = static_cast<uint8_t>((x + y) % 256);
      p[3] = static_cast<uint8_t>((x * 7 + y * 13 + (x * y) % 29) % 256);
    }
  }
  return in;
}

bool LoadInputs(const std::filesystem::path& dir, Inputs& in, std::string* error) {
  const engine::Image pattern = engine::LoadImageFile(dir / "pattern128.png", 0, 0, error);
  // The size test also catches a failed load, and text already in error is kept. The inputs are
  // written only after both pictures pass, so a false return leaves them untouched.
  if (pattern.width != 128 || pattern.height != 128) {
    if (error && error->empty()) *error = "pattern128.png is not 128 x 128";
    return false;
  }
  const engine::Image big = engine::LoadImageFile(dir / "big1080x1920.png", 0, 0, error);
  if (big.width != kBigW || big.height != kBigH) {
    if (error && error->empty()) *error = "big1080x1920.png is not 1080 x 1920";
    return false;
  }
  in.patternBlue.resize(128 * 128);
  for (size_t i = 0; i < in.patternBlue.size(); ++i) in.patternBlue[i] = pattern.pixels[i * 4 + 2];
  in.big = big.pixels;
  return true;
}

std::vector<uint8_t> StartMask() {
  std::vector<uint8_t> mask(static_cast<size_t>(kMaskW) * kMaskH);
  for (int y = 0; y < kMaskH; ++y) {
    for (int x = 0; x < kMaskW; ++x) mask[y * kMaskW + x] = static_cast<uint8_t>((3 * x + 7 * y) % 256);
  }
  return mask;
}

int64_t MaskHash(std::span<const uint8_t> mask) {
  int64_t h = 0;
  // Weights run from 1 to 1000 and start again, so values trading places change the hash unless
  // their indexes differ by a multiple of 1000. A mask full of 255 gives about 3.6e10, hence 64
  // bits.
  for (size_t i = 0; i < mask.size(); ++i) h += static_cast<int64_t>(mask[i]) * static_cast<int64_t>(i % 1000 + 1);
  return h;
}

int64_t RunBites(std::vector<uint8_t>& mask, std::span<const uint8_t> patternBlue, int first, int bites,
                 int64_t& sum) {
  int64_t count = 0;
  for (int k = first; k < first + bites; ++k) {
    // Bite 1 lands on (319, 212). The multipliers and mask sizes share no factors, so all 10,000
    // centres differ.
    const int cx = static_cast<int>((7919LL * k) % kMaskW);
    const int cy = static_cast<int>((104729LL * k) % kMaskH);
    eating::Bite(mask, kMaskW, kMaskH, patternBlue, cx, cy);
    count = eating::CountAbove(mask);
    sum += count;
  }
  return count;
}

BiteResult RunBiteWorkload(std::span<const uint8_t> patternBlue) {
  BiteResult r;
  std::vector<uint8_t> mask = StartMask();
  int64_t sum = 0;
  r.count1000 = RunBites(mask, patternBlue, 0, 1000, sum);
  r.sum1000 = sum;
  r.hash1000 = MaskHash(mask);
  // Starting at 1000 continues the centres, and sum keeps its first 1,000 counts.
  r.count = RunBites(mask, patternBlue, 1000, kBites - 1000, sum);
  r.sum = sum;
  r.hash = MaskHash(mask);
  return r;
}

void RunReduction(std::span<const uint8_t> big, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(kMaskW) * kMaskH);
  eating::AlphaScale(big, kBigW, kBigH, out, kMaskW, kMaskH);
}

ReductionResult CheckReduction(std::span<const uint8_t> out) {
  ReductionResult r;
  for (const uint8_t v : out) r.sum += v;
  r.hash = MaskHash(out);
  return r;
}

}  // namespace bench
