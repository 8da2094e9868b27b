#pragma once
/// The unlock store: which sticks, flavours and decorations the player owns, and the shape, stick
/// and flavour chosen in the current workshop run.
///
/// Everything here is process-wide: it lives for the whole run and is shared by every scene.
/// Each unlock array is saved in the preferences store under "Data1" … "Data9" as the indices of
/// its unlocked entries, ascending, joined by ";" (for example "0;2;3;4;6;8;10;12;14"). The key
/// number is the decorations menu's group number for the seven decoration groups, 8 for sticks
/// and 9 for flavours. Items start partly unlocked, and an item once unlocked is never locked
/// again: loading only ever turns entries on, so a damaged saved text cannot take anything away.
///
/// Main thread only.
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "game/progress/item_counts.hpp"

class GameData {
 public:
  GameData() = delete;

  template <int N>
  using Unlocks = std::array<bool, static_cast<std::size_t>(N)>;

  /// Current choices: 0 = nothing chosen yet, otherwise the 1-based number of the item.
  /// Flavour progress::kMagicFlavor is the magic (multicoloured) flavour.
  static int SelectedShape;
  static int SelectedStick;
  static int SelectedFlavor;

  /// Entry i is true when item i of that kind is unlocked. Sticks and flavours: entry n−1 is
  /// item number n. The comment gives the saved key of each array.
  static Unlocks<progress::DecorationGroupSize(progress::kGroupPearls)> UnlockedPearls;  // "Data1"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupFruitsCakes)> UnlockedFruitsCakes;  // "Data2"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupHeartsFlowers)> UnlockedHeartsFlowers;  // "Data3"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupBackgrounds)> UnlockedBackgrounds;  // "Data7"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupCottonBags)> UnlockedCottonBags;  // "Data4"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupBows)> UnlockedBows;  // "Data5"
  static Unlocks<progress::DecorationGroupSize(progress::kGroupToys)> UnlockedToys;  // "Data6"
  static Unlocks<progress::kStickCount> UnlockedSticks;  // "Data8"
  static Unlocks<progress::kFlavorCount> UnlockedFlavors;  // "Data9"

  /// Loads the saved unlocks. Safe to call again: loading only adds unlocks that are saved.
  static void Init();
  /// Reads "Data1" … "Data9" (a missing key reads as "") and merges each into its array.
  static void GetUnlocekedItems();
  /// Merges one saved text into one array: every index named in `data` that lies inside the array
  /// is unlocked; nothing is locked. Pieces are split at ";". A piece counts as its number only
  /// when it is an optional "-" followed by one or more ASCII digits and nothing else, with a
  /// value that fits a 32-bit signed int (leading zeros are allowed); any other piece (empty,
  /// "+3", " 3", "3x", "1.5", out of range) counts as 0, the first item, which is always unlocked.
  /// Linear in the length of `data`.
  static void SetUnlockedFromString(std::span<bool> unlockedItems, const std::string& data);
  /// Saves one array under "Data" + `dataNo` and flushes the store at once, so an item the player
  /// has just paid for with a video survives a crash right after.
  static void SaveUnlocekedItemsToPP(int dataNo, std::span<const bool> unlockedItems);

  /// The array saved under key number `dataNo` (1..9); an empty span for any other number.
  static std::span<bool> ArrayForKey(int dataNo);

  /// Puts the arrays back to what a fresh program starts with and the choices to 0. Nothing is
  /// read or written. Used by tests, which share this process-wide state.
  static void ResetToInitialState();
};
