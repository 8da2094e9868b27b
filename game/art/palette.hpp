#pragma once
// The game's palette: the pastels most pictures are painted in, and the plum of every shadow.
#include "game/art/paint.hpp"

namespace art::palette {

inline const Color kPink = Hex(0xFF9CC8);
inline const Color kPinkLight = Hex(0xFFD3E7);
inline const Color kPinkDeep = Hex(0xF06BA8);
inline const Color kPinkLine = Hex(0xD9548F);
inline const Color kLavender = Hex(0xCDB4F5);
inline const Color kLavenderLight = Hex(0xEADDFF);
inline const Color kMint = Hex(0x9DE8CF);
inline const Color kMintLine = Hex(0x4FB896);
inline const Color kSky = Hex(0xA9DBFF);
inline const Color kButter = Hex(0xFFE9A3);
inline const Color kCream = Hex(0xFFF9F1);
inline const Color kWhite{1, 1, 1, 1};
inline const Color kShadow = Hex(0x7E4A8C);  // shadows are a deep plum, never grey

}  // namespace art::palette
