// The saved unlock texts ("Data1" … "Data9"): any text merges into an array and never locks.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/progress/game_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses which entries start unlocked, the rest is the saved text.
  std::array<bool, 24> before{};
  for (size_t i = 0; i < before.size(); ++i) before[i] = (data[0] >> (i % 8)) & 1;
  std::array<bool, 24> after = before;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  GameData::SetUnlockedFromString(after, text);
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] && !after[i]) std::abort();  // nothing is ever locked again
  }
  return 0;
}
