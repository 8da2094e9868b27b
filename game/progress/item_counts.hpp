#pragma once
/// How many items of each kind the game has (and of the machine's cotton puffs), and the few item
/// numbers that mean something special. The unlock store, the painters, the scenes and the scripts all count from here, so
/// adding a stick or a decoration is a change of one line.
#include <array>

namespace progress {

inline constexpr int kShapeCount = 4;
inline constexpr int kStickCount = 12;
inline constexpr int kFlavorCount = 12;
/// The rainbow flavour (1-based, as `GameData::SelectedFlavor` counts): its candy is painted in
/// colour and never tinted.
inline constexpr int kMagicFlavor = 4;

/// The decorations menu's seven groups. The number is also the unlock store's data number
/// ("Data1" … "Data7").
enum DecorationGroup : int {
  kGroupPearls = 1,
  kGroupFruitsCakes = 2,
  kGroupHeartsFlowers = 3,
  kGroupCottonBags = 4,
  kGroupBows = 5,
  kGroupToys = 6,
  kGroupBackgrounds = 7,
};
inline constexpr int kDecorationGroupCount = 7;
/// Items in each group, indexed by group number − 1.
inline constexpr std::array<int, kDecorationGroupCount> kDecorationGroupSizes = {16, 16, 24, 16, 8, 16, 16};
/// Items in group `group` (1..7); 0 for any other number.
constexpr int DecorationGroupSize(int group) {
  return group >= 1 && group <= kDecorationGroupCount ? kDecorationGroupSizes[group - 1] : 0;
}
/// The bottom menu's page of a group: 1 for groups 1–3, 2 for groups 4–7.
constexpr int DecorationGroupPage(int group) { return group <= kGroupHeartsFlowers ? 1 : 2; }

/// The cotton puffs that grow in the machine's bowl while the stick winds, each of its own shape.
inline constexpr int kCottonPuffCount = 7;

/// The unlock store's data numbers of the sticks and the flavours ("Data8", "Data9").
inline constexpr int kStickDataNo = 8;
inline constexpr int kFlavorDataNo = 9;

}  // namespace progress
