// The bot presses a button the way a child would, also one a finger slid off before.
#include <gtest/gtest.h>

#include "app/harness/autoplay.hpp"
#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace {

TEST(AutoplayPressTest, AButtonLeftOffByASlidingFingerIsPressedAgain) {
  engine::SetLogEcho(false);
  app::Headless game({});
  ASSERT_TRUE(game.Boot());
  game.Seconds(5);  // from the first scene to home, where the first visit's gift is open
  const char* collect = app::autoplay_paths::kDailyRewardCollect;
  const auto centre = app::ReachablePoint(collect, false);
  ASSERT_TRUE(centre.has_value());

  // A finger lands on the collect button, slides off and lifts: no click, the button is off.
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, *centre});
  game.Frames(2);
  runtime.PushInput({engine::InputType::PointerMove, {centre->x, centre->y + 700}});
  game.Frames(2);
  runtime.PushInput({engine::InputType::PointerUp, {centre->x, centre->y + 700}});
  game.Frames(2);
  const auto* button = engine::Find(collect)->GetComponent<engine::Button>();
  ASSERT_FALSE(button->IsInteractable());

  EXPECT_TRUE(app::ReachablePoint(collect, false).has_value());
  app::AutoplayOptions bot;
  bot.stopAt = app::AutoplayOptions::StopAt::Shapes;
  bot.timeLimit = 30;
  const app::AutoplayResult r = app::Autoplay(game, bot);
  EXPECT_TRUE(r.ok) << r.message;
  engine::SetLogEcho(true);
}

}  // namespace
