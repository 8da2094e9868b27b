#pragma once
// The daily reward popup of the home scene, on its own object "PopUps/DailyReward". The reward
// day runs from 1 to 6 and moves on by one for each calendar day the game is played after the
// day before; a gap starts it again at day 1. At the home screen's first start in a run the
// start-up popups ask TestDailyRewards() and, when a reward is due, call ShowDailyReward().
// Collecting counts the day's amount up in the coin number, with the coins sound, and closes.
// The amount is only shown: no balance is kept.
//
// The popup object stays active with its scene; it is opened and closed by its animator's bool
// "IsOpen" (the animations move it in from the anchored position (0, 1970) and out again).
//
// Saved: "LevelReward" (the day last collected, 0 on first use or after a reset) and
// "VremeIzlaska" (the last exit time, in the player's regional date-and-time pattern).
#include <array>
#include <string>

#include "engine/device.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class DailyRewards : public engine::Script {
 public:
  /// The amounts of days 1 to 6; each a multiple of 10, so the count-up takes ten equal steps.
  static std::array<int, 6> DailyRewardAmount;
  /// The current reward day: 1..6 while a reward is due, 0 after a reset.
  static int LevelReward;

  /// The count-up of this popup's amount has started.
  bool rewardCompleted = false;
  /// The number that is counted up; it holds a whole number.
  engine::Ref<engine::Text> moneyText;
  /// The calendar date of the stored exit time; the earliest date when none could be read.
  engine::LocalDateTime quitTime = EarliestDate();
  /// The stored exit time as read.
  std::string lastPlayDate;
  /// The exit time as last written.
  std::string timeQuitString;
  /// Collect has run for this popup.
  bool bCollected = false;

  const engine::MessageTable& Messages() const override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// Decides whether a reward is due today and sets LevelReward to its day.
  bool TestDailyRewards();
  /// Opens the popup on LevelReward's day.
  void ShowDailyReward();
  /// The collect button and the back key: stores the day and the exit time and starts the
  /// count-up. Only the first call has an effect.
  void Collect();
  /// Starts the count-up of the day's amount, once.
  void TakeReward();
  /// Lights the picture of day `dayNumber` (1..6) fully.
  void SetActiveDay(int dayNumber);
  /// SetActiveDay for animation events and buttons, with the day as text.
  void SetActiveDayByName(const std::string& dayNumber);

  /// Timed sequence: counts `amount` up onto the number shown, then closes the popup.
  engine::Sequence CountUp(int amount);

  /// Puts the process-wide fields back to their start values (a new run, tests).
  static void ResetStatics();

  static constexpr engine::LocalDateTime EarliestDate() { return {1, 1, 1, 0, 0, 0}; }

 private:
  /// Stores the local time now under "VremeIzlaska".
  void WriteQuitTime();
  engine::GameObject* Day(int dayNumber) const;
};
