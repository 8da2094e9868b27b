#pragma once
/// The bite mask: what is left of the candy, as one byte of alpha per mask pixel.
///
/// The mask is 400 pixels wide whatever the screen, and as high as the screen at that scale
/// (MaskSizeFor). Column 0 is the screen's left edge and row 0 its bottom edge; the bytes are
/// row by row from the bottom row, index y * width + x. A byte above the alpha limit (50) is
/// candy that is still there.
///
/// A bite lays a 128 x 128 pattern centred on the tap and clipped at the mask's edges; only the
/// pattern's blue channel matters: dark blue (below 77, under 0.3) eats the pixel, middling blue
/// (below 204, under 0.8) thins it to 102 (0.4), light blue keeps it. Pixels at 12 or below are
/// no candy and are left as they are.
///
/// These are the only implementations of the reduction, the bite and the count: the eating scene
/// and the benchmarks (bench/eating_bench.cpp) run exactly this code. Pure functions, any thread.
#include <cstdint>
#include <span>

namespace eating {

inline constexpr int kMaskWidth = 400;
inline constexpr int kBiteSize = 128;
inline constexpr int kBiteHalf = kBiteSize / 2;
/// Alpha above which a mask pixel counts as candy.
inline constexpr int kAlphaLimit = 50;
/// Mask bytes at or below this are left alone by a bite (0.05 of full alpha).
inline constexpr int kUntouchedAtOrBelow = 12;
/// Pattern blue below this eats the pixel (0.3), below kThinBelow thins it (0.8).
inline constexpr int kEatBelow = 77;
inline constexpr int kThinBelow = 204;
/// What a thinned pixel keeps (0.4 of full alpha).
inline constexpr uint8_t kThinned = 102;
/// The candy is eaten when fewer than this share of its first visible pixels is left.
inline constexpr double kLeftoverShare = 0.002;

struct MaskSize {
  int width = 0, height = 0;
  /// Mask pixels per screen pixel.
  float scale = 1;
};

/// The mask for a screen of `screenWidth` x `screenHeight` pixels: 400 wide, height
/// floor(scale * screenHeight) with scale = 400 / screenWidth. A screen without width gets a
/// 400 x 0 mask.
MaskSize MaskSizeFor(int screenWidth, int screenHeight);

/// Fills `out` (outWidth x outHeight bytes) with the nearest pixels' alpha of an RGBA picture of
/// srcWidth x srcHeight (4 bytes a pixel, the rows in the order the mask takes them):
/// out[y * outWidth + x] = alpha at (floor(x * srcWidth / outWidth), floor(y * srcHeight / outHeight)),
/// in whole numbers, so no pixel is missed or read twice by rounding. Returns how many bytes are
/// above `alphaLimit`. Sizes that don't match their spans fill nothing and return 0.
int AlphaScale(std::span<const uint8_t> rgba, int srcWidth, int srcHeight, std::span<uint8_t> out, int outWidth,
               int outHeight, int alphaLimit = kAlphaLimit);

/// The part of a bite centred on mask pixel (px, py) that lies on the mask: mask block
/// (x0, y0, width, height) meets pattern block (bx, by) of the same size. Empty (width or height
/// 0) when the bite misses the mask altogether.
struct BiteBlock {
  int x0 = 0, y0 = 0, bx = 0, by = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const BiteBlock&, const BiteBlock&) = default;
};
BiteBlock ClipBite(int px, int py, int maskWidth, int maskHeight);

/// Takes one bite centred on (px, py) out of `mask` (maskWidth x maskHeight bytes). `patternBlue`
/// is the pattern's blue channel, 128 x 128, index row * 128 + column, row 0 meeting the lowest
/// mask row of the bite. Returns the block it touched (what to upload).
BiteBlock Bite(std::span<uint8_t> mask, int maskWidth, int maskHeight, std::span<const uint8_t> patternBlue,
               int px, int py);

/// How many bytes of `mask` are above `alphaLimit`: the candy left.
int CountAbove(std::span<const uint8_t> mask, int alphaLimit = kAlphaLimit);

/// True when the candy counts as eaten: fewer than 0.2 % of the `activePixels` visible at the
/// start are left (`remaining`). A candy that had no visible pixel at all is eaten at once, so
/// the player is never left tapping at nothing.
bool IsEaten(int activePixels, int remaining);

}  // namespace eating
