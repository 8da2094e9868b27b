#pragma once
// The home scene's daily reward popup: six presents, one per day, each with its amount of coins,
// the coin counter that counts the collected amount up, and one big collect button.
//
// The home scene builds it after the popups' container and before the popup manager, so the
// manager can find it:
//
//   GameObject* popups = scenes::BuildPopUps(canvas);
//   scenes::BuildDailyReward(popups);
#include "engine/object.hpp"

namespace scenes {

/// Makes "DailyReward" under `popups` ("PopUps") with its DailyRewards script and its animator
/// (bool "IsOpen": true slides the popup down into view from the anchored position (0, 1970),
/// false slides it back up). Inside: "Shade" (the veil that takes every touch), "Body" with the
/// coin counter "Body/Counter/MoneyText" (starts at "0"), the days "Body/Days/Day1" … "Day6"
/// (each with "Image", the present, dim until its animator gets the trigger "EnableImage", and
/// "NumberText", the amount) and "Body/ButtonCollect" (calls Collect). The popup stays active and
/// starts out of view: do not list it among the manager's `disabledObjects`. Paints its pictures
/// if they are not made yet. Returns "DailyReward".
engine::GameObject* BuildDailyReward(engine::GameObject* popups);

}  // namespace scenes
