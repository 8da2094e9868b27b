// The daily reward popup on a small scene built like the home scene's popups: which day is due
// after which gap, what the popup shows, what collecting stores, and the coin count-up.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/anim/animator.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/local_time_text.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/scenes/daily_reward_content.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"

namespace {

using engine::GameObject;
using engine::LocalDateTime;
using engine::Runtime;

constexpr const char* kScene = "DailyRewardTest";
constexpr const char* kCollectPath = "Canvas/PopUps/DailyReward/Body/ButtonCollect";
/// Today in every test: the first of March, so yesterday lies in the month before.
constexpr LocalDateTime kNow{2026, 3, 1, 8, 15, 0};

void BuildDailyRewardTestScene() {
  scenes::MakeMainCamera({0, 0, 0, 1});
  GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  GameObject* popups = scenes::BuildPopUps(canvas);
  scenes::BuildDailyReward(popups);
  scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage")});
  scenes::MakeBlockAll(canvas, false);
  engine::CreateObject("EscapeButtonManager")->AddComponent<EscapeButtonManager>();
}

/// An exit time `daysAgo` days before today (negative: after today), at a later hour of the day
/// than now, so only the calendar date can decide.
std::string ExitTime(int daysAgo) {
  // March 2026 starts on day 1 and February has 28 days.
  LocalDateTime when{2026, 3, 1 - daysAgo, 21, 40, 0};
  while (when.day < 1) {
    when.month -= 1;
    if (when.month < 1) {
      when.month = 12;
      when.year -= 1;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    when.day += kDays[when.month - 1];
  }
  return FormatLocalDateTime(when, UserLocale());
}

std::optional<LocalDateTime> StoredExitDate() {
  auto when = ParseLocalDateTime(engine::Prefs().GetString("VremeIzlaska"), UserLocale());
  if (when) when->hour = when->minute = when->second = 0;
  return when;
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    DailyRewards::ResetStatics();
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    Runtime::Get().RegisterScene(kScene, BuildDailyRewardTestScene);
    app::Headless::Options options;
    options.startScene = kScene;
    options.now = kNow;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
    popup = engine::Find("Canvas")->Find("PopUps/DailyReward");
    ASSERT_NE(popup, nullptr);
    rewards = popup->GetComponent<DailyRewards>();
    ASSERT_NE(rewards, nullptr);
    // Something of the screen below already on the back-key stack: the popup must leave it.
    EscapeButtonManager::EscapeButonFunctionStack = {};
    EscapeButtonManager::AddEscapeButonFunction("ExitGame");
  }
  void TearDown() override {
    game.reset();
    DailyRewards::ResetStatics();
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    engine::SetLogEcho(true);
  }

  /// Starts the scene again from nothing, for one case of a table.
  void Fresh() {
    game.reset();
    SetUp();
  }

  engine::Text* Text(const std::string& path) const { return popup->Find(path)->GetComponent<engine::Text>(); }
  engine::Text* Money() const { return Text("Body/Counter/MoneyText"); }
  bool DayLit(int n) const {
    const auto* image = popup->Find("Body/Days/Day" + std::to_string(n) + "/Image")->GetComponent<engine::UiImage>();
    return image->color.r == 1 && image->color.a == 1;
  }
  std::vector<std::string> StackTopFirst() const {
    std::stack<std::string> copy = EscapeButtonManager::EscapeButonFunctionStack;
    std::vector<std::string> out;
    for (; !copy.empty(); copy.pop()) out.push_back(copy.top());
    return out;
  }
  bool Closed() const {
    return !popup->GetComponent<engine::Animator>()->GetBool("IsOpen") && popup->Rect().anchoredPosition.y == 1970;
  }

  std::unique_ptr<app::Headless> game;
  GameObject* popup = nullptr;
  DailyRewards* rewards = nullptr;
};

struct RewardCase {
  const char* what;
  std::optional<int> storedDay;        // "LevelReward"; none = not stored
  std::optional<std::string> exitTime;  // "VremeIzlaska"; none = not stored
  bool due;
  int day;                             // LevelReward after the test
  int storedAfter;                     // "LevelReward" after collecting (or after the test when not due)
};

TEST_F(DailyRewardsTest, TheDayDueFollowsTheStoredDayAndTheGapSinceTheLastExit) {
  const RewardCase cases[] = {
      {"first run", std::nullopt, std::nullopt, true, 1, 1},
      {"yesterday after day 3", 3, ExitTime(1), true, 4, 4},
      {"yesterday after day 6 starts over", 6, ExitTime(1), true, 1, 1},
      {"yesterday after a reset", 0, ExitTime(1), true, 1, 1},
      {"two days ago", 4, ExitTime(2), true, 1, 1},
      {"over a year ago", 5, ExitTime(400), true, 1, 1},
      {"already played today", 3, ExitTime(0), false, 3, 3},
      {"clock set back: exit time tomorrow", 5, ExitTime(-1), false, 0, 0},
      {"exit time no longer readable", 2, std::string("22 Nov, teatime"), true, 1, 1},
      {"damaged day in the store", 9, ExitTime(1), true, 1, 1},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();  // a fresh popup and store for each case
    engine::Prefs().DeleteAll();
    if (c.storedDay) engine::Prefs().SetInt("LevelReward", *c.storedDay);
    if (c.exitTime) engine::Prefs().SetString("VremeIzlaska", *c.exitTime);

    ASSERT_EQ(rewards->TestDailyRewards(), c.due);
    EXPECT_EQ(DailyRewards::LevelReward, c.day);
    EXPECT_TRUE(engine::Prefs().HasKey("LevelReward"));
    if (!c.due) {
      EXPECT_EQ(engine::Prefs().GetInt("LevelReward", -1), c.storedAfter);
      // Played today or the clock went back: either way the stored exit date is today now.
      EXPECT_EQ(StoredExitDate(), (LocalDateTime{2026, 3, 1, 0, 0, 0}));
      continue;
    }
    // The advance is not stored until the reward is collected.
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward", -1), c.storedDay.value_or(0));

    rewards->ShowDailyReward();
    game->Seconds(1);
    EXPECT_EQ(popup->Rect().anchoredPosition.y, 0) << "slid into view";
    EXPECT_TRUE(MenuManager::bPopUpVisible);
    EXPECT_EQ(MenuManager::activeMenu, "DailyReward");
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"CloseDailyReward", "ExitGame"}));
    for (int n = 1; n <= 6; ++n) {
      EXPECT_EQ(DayLit(n), n <= c.day) << "day " << n;
      EXPECT_EQ(Text("Body/Days/Day" + std::to_string(n) + "/NumberText")->text, std::to_string(10 * n));
    }

    ASSERT_TRUE(game->Tap(kCollectPath, nullptr));
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward", -1), c.storedAfter);
    EXPECT_EQ(StoredExitDate(), (LocalDateTime{2026, 3, 1, 0, 0, 0}));
    game->Seconds(2);
    EXPECT_EQ(Money()->text, std::to_string(10 * c.day));
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(MenuManager::bPopUpVisible);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ExitGame"}));
  }
}

TEST_F(DailyRewardsTest, OnlyTheFirstCollectCountsWhetherByButtonOrBackKey) {
  struct Presses {
    const char* what;
    bool firstBack, secondBack;
  };
  for (const Presses& p : {Presses{"collect, collect", false, false}, Presses{"collect, back", false, true},
                           Presses{"back, collect", true, false}}) {
    SCOPED_TRACE(p.what);
    Fresh();
    engine::Prefs().SetInt("LevelReward", 3);
    engine::Prefs().SetString("VremeIzlaska", ExitTime(1));
    ASSERT_TRUE(rewards->TestDailyRewards());
    rewards->ShowDailyReward();
    game->Seconds(1);

    auto press = [&](bool back) {
      if (back) {
        game->Back();
        game->Frames(1);
      } else {
        ASSERT_TRUE(game->Tap(kCollectPath, nullptr));
      }
    };
    press(p.firstBack);
    ASSERT_TRUE(rewards->bCollected);
    game->Frames(2);
    press(p.secondBack);  // while the coins are still counting
    game->Seconds(2);

    EXPECT_EQ(Money()->text, "40");
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), 4);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ExitGame"})) << "only the popup's own entry went";
  }
}

TEST_F(DailyRewardsTest, TheCountUpStepsFromTheNumberAlreadyShown) {
  struct Count {
    const char* what;
    int amount;
    std::vector<int> shown;
  };
  const Count counts[] = {
      {"day 4's forty in tens of steps", 40, {29, 33, 37, 41, 45, 49, 53, 57, 61, 65}},
      // Amounts the table does not use must still end on the sum and close the popup.
      {"an amount that is not a multiple of ten", 25, {27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 50}},
      {"an amount below ten", 3, {26, 27, 28}},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.what);
    Fresh();
    DailyRewards::LevelReward = 4;
    DailyRewards::DailyRewardAmount[3] = c.amount;
    rewards->ShowDailyReward();
    game->Seconds(1);
    Money()->text = "25";
    rewards->Collect();

    std::vector<int> shown;
    for (int frame = 0; frame < 240 && !Closed(); ++frame) {
      const int now = std::stoi(Money()->text);
      if (now != 25 && (shown.empty() || shown.back() != now)) shown.push_back(now);
      game->Frames(1);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(StackTopFirst(), (std::vector<std::string>{"ExitGame"}));
  }
}

TEST_F(DailyRewardsTest, LeavingTheGameTodayMakesTodayCountAsPlayed) {
  // Shown but never collected: the advance is lost, and the exit time written at quitting
  // leaves no reward for later today.
  engine::Prefs().SetInt("LevelReward", 2);
  engine::Prefs().SetString("VremeIzlaska", ExitTime(1));
  ASSERT_TRUE(rewards->TestDailyRewards());
  rewards->ShowDailyReward();
  game->Seconds(1);
  game->Quit();
  EXPECT_EQ(StoredExitDate(), (LocalDateTime{2026, 3, 1, 0, 0, 0}));
  EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), 2);
  EXPECT_FALSE(rewards->TestDailyRewards());
  EXPECT_EQ(DailyRewards::LevelReward, 2);
}

}  // namespace
