/*
 * Holds the process-wide unlock flags and current choices, and turns each flag array into a text
 * of indices in the preferences store and back. The arrays begin with their free items, and Init
 * merges the saved texts on top of whatever is already unlocked. One key number ties an array to
 * its text: ArrayForKey finds the array, KeyFor builds the store key. Saving takes the array from
 * the caller, who must pass the one that belongs to the number.
 */
#include "game/progress/game_data.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "engine/prefs.hpp"

namespace {

// Decorations start with every other item free: 0, 2, 4, …
template <int Group>
constexpr GameData::Unlocks<progress::DecorationGroupSize(Group)> EvenEntriesUnlocked() {
  GameData::Unlocks<progress::DecorationGroupSize(Group)> a{};
  // The array begins all false and every second entry is set, so the first item is free in any
  // group that has items: a size of 5 frees 0, 2 and 4.
  for (std::size_t i = 0; i < a.size(); i += 2) a[i] = true;
  return a;
}

// Sticks and flavours start with numbers 1, 3, 6, 8, 9 and 11 free.
static_assert(progress::kStickCount == progress::kFlavorCount, "sticks and flavours share their free items");
// Positions are item numbers minus one, so the true at index 5 is number 6. If the count grows
// past these twelve entries, the added items start locked; a smaller count does not compile.
constexpr GameData::Unlocks<progress::kStickCount> kStartingSticksAndFlavors = {
    true, false, true, false, false, true, false, true, true, false, true, false};

// One piece of a saved text: optional "-" and digits only, within int32; anything else is 0.
int32_t ParsePiece(std::string_view piece) {
  int32_t value = 0;
  std::string_view digits = piece;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // Only the character after an optional minus is checked here, so "", "-" and "--5" all give 0.
  // The parse below still gets the whole piece, sign included.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return 0;
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, value);
  // Parsing stops at the first character that is not a digit, so the end position shows whether
  // the whole piece was used: "3x" stops at the x and gives 0. A value too large for the type,
  // such as 2147483648, reports an error and also gives 0.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

std::string KeyFor(int dataNo) { return "Data" + std::to_string(dataNo); }

}  // namespace

int GameData::SelectedShape = 0;
int GameData::SelectedStick = 0;
int GameData::SelectedFlavor = 0;

// These starting values are constant expressions, so the arrays are filled before any dynamic
// initialiser runs.
decltype(GameData::UnlockedPearls) GameData::UnlockedPearls = EvenEntriesUnlocked<progress::kGroupPearls>();
decltype(GameData::UnlockedFruitsCakes) GameData::UnlockedFruitsCakes = EvenEntriesUnlocked<progress::kGroupFruitsCakes>();
decltype(GameData::UnlockedHeartsFlowers) GameData::UnlockedHeartsFlowers = EvenEntriesUnlocked<progress::kGroupHeartsFlowers>();
decltype(GameData::UnlockedBackgrounds) GameData::UnlockedBackgrounds = EvenEntriesUnlocked<progress::kGroupBackgrounds>();
decltype(GameData::UnlockedCottonBags) GameData::UnlockedCottonBags = EvenEntriesUnlocked<progress::kGroupCottonBags>();
decltype(GameData::UnlockedBows) GameData::UnlockedBows = EvenEntriesUnlocked<progress::kGroupBows>();
decltype(GameData::UnlockedToys) GameData::UnlockedToys = EvenEntriesUnlocked<progress::kGroupToys>();
decltype(GameData::UnlockedSticks) GameData::UnlockedSticks = kStartingSticksAndFlavors;
decltype(GameData::UnlockedFlavors) GameData::UnlockedFlavors = kStartingSticksAndFlavors;

void GameData::Init() { GetUnlocekedItems(); }

void GameData::GetUnlocekedItems() {
  const engine::Preferences& prefs = engine::Prefs();
  for (int dataNo = 1; dataNo <= progress::kFlavorDataNo; ++dataNo) {
    SetUnlockedFromString(ArrayForKey(dataNo), prefs.GetString(KeyFor(dataNo), ""));
  }
}

void GameData::SetUnlockedFromString(std::span<bool> unlockedItems, const std::string& data) {
  // Without this return, an empty text would be read as one empty piece, which counts as 0 and
  // would unlock the first item.
  if (data.empty()) return;
  const std::string_view text = data;
  std::size_t start = 0;
  while (true) {
    const std::size_t sep = text.find(';', start);
    const std::size_t stop = sep == std::string_view::npos ? text.size() : sep;
    const int32_t index = ParsePiece(text.substr(start, stop - start));
    // For 15 items, "2;x;-4;99" unlocks 2 and, through the x, 0; -4 and 99 lie outside the array
    // and are skipped.
    if (index >= 0 && static_cast<std::size_t>(index) < unlockedItems.size()) {
      unlockedItems[static_cast<std::size_t>(index)] = true;
    }
    // Checked after the piece is handled, because the last piece has no separator behind it. A
    // text ending in ";" yields one more empty piece, read as 0.
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
}

void GameData::SaveUnlocekedItemsToPP(int dataNo, std::span<const bool> unlockedItems) {
  std::string text;
  for (std::size_t i = 0; i < unlockedItems.size(); ++i) {
    if (!unlockedItems[i]) continue;
    // The separator goes before each index but the first, so flags true, false, true give "0;2"
    // with no trailing ";" to be read back as an extra piece.
    if (!text.empty()) text += ';';
    text += std::to_string(i);
  }
  engine::Preferences& prefs = engine::Prefs();
  prefs.SetString(KeyFor(dataNo), text);
  // The player paid for this unlock with a video: put it on disk now rather than at the next
  // pause. A failed write is logged by the store and the value stays in memory for the next flush.
  prefs.Flush();
}

// The span looks straight into the static array, so writing through it changes the live flags.
std::span<bool> GameData::ArrayForKey(int dataNo) {
  switch (dataNo) {
    case progress::kGroupPearls: return UnlockedPearls;
    case progress::kGroupFruitsCakes: return UnlockedFruitsCakes;
    case progress::kGroupHeartsFlowers: return UnlockedHeartsFlowers;
    case progress::kGroupCottonBags: return UnlockedCottonBags;
    case progress::kGroupBows: return UnlockedBows;
    case progress::kGroupToys: return UnlockedToys;
    case progress::kGroupBackgrounds: return UnlockedBackgrounds;
    case progress::kStickDataNo: return UnlockedSticks;
    case progress::kFlavorDataNo: return UnlockedFlavors;
    // With an empty span no index is in range, so merging a text into it changes nothing.
    default: return {};
  }
}

// Only memory is reset: saved texts still in the store would bring their unlocks back at the next
// Init, so ConfirmStartAgain calls ForgetProgress first.
void GameData::ResetToInitialState() {
  SelectedShape = 0;
  SelectedStick = 0;
  SelectedFlavor = 0;
  // Whole arrays are replaced here, which locks earned items again; merging a saved text can only
  // add.
  UnlockedPearls = EvenEntriesUnlocked<progress::kGroupPearls>();
  UnlockedFruitsCakes = EvenEntriesUnlocked<progress::kGroupFruitsCakes>();
  UnlockedHeartsFlowers = EvenEntriesUnlocked<progress::kGroupHeartsFlowers>();
  UnlockedBackgrounds = EvenEntriesUnlocked<progress::kGroupBackgrounds>();
  UnlockedCottonBags = EvenEntriesUnlocked<progress::kGroupCottonBags>();
  UnlockedBows = EvenEntriesUnlocked<progress::kGroupBows>();
  UnlockedToys = EvenEntriesUnlocked<progress::kGroupToys>();
  UnlockedSticks = kStartingSticksAndFlavors;
  UnlockedFlavors = kStartingSticksAndFlavors;
}
