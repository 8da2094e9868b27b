/*
 * Reduces a picture's alpha to a byte mask, cuts bites out of it and judges when too little is
 * left. AlphaScale fills the caller's buffer and returns the starting count; Bite then edits that
 * buffer in place within the block from ClipBite. CountAbove supplies the later count, which
 * IsEaten weighs against the starting one.
 */
#include "game/eating/bite_mask.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace eating {

// A 1080 x 1920 screen gives scale 0.370 and height floor(711.1) = 711.
MaskSize MaskSizeFor(int screenWidth, int screenHeight) {
  MaskSize size;
  size.width = kMaskWidth;
  if (screenWidth <= 0 || screenHeight <= 0) return size;
  size.scale = static_cast<float>(kMaskWidth) / static_cast<float>(screenWidth);
  size.height = static_cast<int>(std::floor(size.scale * static_cast<float>(screenHeight)));
  return size;
}

int AlphaScale(std::span<const uint8_t> rgba, int srcWidth, int srcHeight, std::span<uint8_t> out, int outWidth,
               int outHeight, int alphaLimit) {
  if (srcWidth <= 0 || srcHeight <= 0 || outWidth <= 0 || outHeight <= 0) return 0;
  if (rgba.size() != static_cast<size_t>(srcWidth) * srcHeight * 4) return 0;
  if (out.size() != static_cast<size_t>(outWidth) * outHeight) return 0;

  // Where each mask column reads, once for all rows: the alpha byte of its source pixel.
  std::vector<uint32_t> column(static_cast<size_t>(outWidth));
  for (int x = 0; x < outWidth; ++x) {
    // Multiplying first, in 64 bits, keeps the fraction and avoids int overflow: with a source
    // 1080 wide and a mask 400 wide, column 399 reads pixel 399 * 1080 / 400 = 1077, alpha byte
    // 4311.
    column[x] = static_cast<uint32_t>(static_cast<int64_t>(x) * srcWidth / outWidth) * 4 + 3;
  }
  const size_t srcRow = static_cast<size_t>(srcWidth) * 4;
  const uint32_t* col = column.data();
  for (int y = 0; y < outHeight; ++y) {
    const uint8_t* row = rgba.data() + static_cast<size_t>(static_cast<int64_t>(y) * srcHeight / outHeight) * srcRow;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * outWidth;
    for (int x = 0; x < outWidth; ++x) dst[x] = row[col[x]];
  }
  return CountAbove(out, alphaLimit);
}

BiteBlock ClipBite(int px, int py, int maskWidth, int maskHeight) {
  // One axis: the bite's span [centre - 64, centre + 64) cut to [0, size).
  auto clip = [](int centre, int size, int& start, int& patternStart, int& length) {
    // With centre 10 and size 400, lo is -54: the block starts at 0, the pattern at 54, and 74
    // pixels remain.
    const int lo = centre - kBiteHalf;
    start = std::clamp(lo, 0, std::max(size, 0));
    const int end = std::clamp(lo + kBiteSize, 0, std::max(size, 0));
    patternStart = start - lo;
    length = std::max(end - start, 0);
  };
  BiteBlock b;
  clip(px, maskWidth, b.x0, b.bx, b.width);
  clip(py, maskHeight, b.y0, b.by, b.height);
  return b.Empty() ? BiteBlock{} : b;
}

BiteBlock Bite(std::span<uint8_t> mask, int maskWidth, int maskHeight, std::span<const uint8_t> patternBlue,
               int px, int py) {
  if (maskWidth <= 0 || maskHeight <= 0 || mask.size() != static_cast<size_t>(maskWidth) * maskHeight ||
      patternBlue.size() != static_cast<size_t>(kBiteSize) * kBiteSize) {
    return {};
  }
  const BiteBlock b = ClipBite(px, py, maskWidth, maskHeight);
  for (int r = 0; r < b.height; ++r) {
    uint8_t* m = mask.data() + static_cast<size_t>(b.y0 + r) * maskWidth + b.x0;
    const uint8_t* p = patternBlue.data() + static_cast<size_t>(b.by + r) * kBiteSize + b.bx;
    // Written without branches so that the compiler does whole rows at once.
    for (int c = 0; c < b.width; ++c) {
      const uint8_t a = m[c], blue = p[c];
      const uint8_t bitten = blue < kEatBelow ? uint8_t{0} : (blue < kThinBelow ? kThinned : a);
      // The test on the old value keeps an eaten pixel at 0; without it, the thinning part of a
      // later bite would bring it back at 102.
      m[c] = a > kUntouchedAtOrBelow ? bitten : a;
    }
  }
  return b;
}

int CountAbove(std::span<const uint8_t> mask, int alphaLimit) {
  // Limits outside 0..254 are settled here, since the cast to a byte would wrap them: -1 would
  // become 255 and count nothing.
  if (alphaLimit < 0) return static_cast<int>(mask.size());
  if (alphaLimit >= 255) return 0;
  const uint8_t limit = static_cast<uint8_t>(alphaLimit);
  // Sixteen byte-wide tallies, emptied before they can overflow: the compiler keeps them in one
  // vector register and the whole mask goes by sixteen bytes a step.
  constexpr size_t kLanes = 16, kRounds = 255;
  const uint8_t* p = mask.data();
  const size_t n = mask.size();
  size_t i = 0, count = 0;
  while (n - i >= kLanes) {
    uint8_t tally[kLanes] = {};
    // Each round adds at most 1 to a tally, so 255 rounds just fit a byte; the last batch takes
    // the whole groups of sixteen that remain.
    const size_t rounds = std::min(kRounds, (n - i) / kLanes);
    for (size_t r = 0; r < rounds; ++r, i += kLanes) {
      for (size_t l = 0; l < kLanes; ++l) tally[l] = static_cast<uint8_t>(tally[l] + (p[i + l] > limit));
    }
    for (const uint8_t t : tally) count += t;
  }
  for (; i < n; ++i) count += p[i] > limit;
  return static_cast<int>(count);
}

bool IsEaten(int activePixels, int remaining) {
  if (activePixels <= 0) return true;
  // With 50000 pixels at the start the threshold is 100, so 99 left is eaten and 101 is not.
  return static_cast<double>(activePixels) * kLeftoverShare > static_cast<double>(remaining);
}

}  // namespace eating
