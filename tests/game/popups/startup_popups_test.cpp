// The home screen's once-per-run start-up popup: the rate request every sixth counted start
// until answered, otherwise the daily reward when one is due, with input held off meanwhile.
// The home scene here is a small stand-in with the real popups (the daily reward as a bare
// script: only whether it is asked and opened matters).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/daily_rewards.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/local_time_text.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/rate.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/rate_content.hpp"
#include "game/scenes/scene_kit.hpp"

namespace {

using engine::GameObject;
using engine::Runtime;

constexpr const char* kBlank = "StartUpBlank";

// The scene builder is registered as a function without arguments, so this global is how a test
// tells it whether to include the reward. It is read while the scene is built and must be set
// before `LoadHome`.
bool gWithDailyReward = true;

void BuildBlank() { scenes::MakeMainCamera({0, 0, 0, 1}); }

void BuildHomeStandIn() {
  scenes::MakeMainCamera({0, 0, 0, 1});
  GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  GameObject* popups = scenes::BuildPopUps(canvas);
  GameObject* rate = scenes::BuildRatePopUp(popups);
  if (gWithDailyReward) {
    GameObject* reward = engine::CreateObject("DailyReward", popups);
    reward->AddComponent<DailyRewards>();
  }
  scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage"), rate});
  scenes::MakeBlockAll(canvas, false);
}

// What the store and the scene say about the reward. `Due` writes no exit time at all, `NotDue`
// writes the present moment, `Garbled` writes text that is no time, and `NoPopUp` leaves the
// object out of the scene.
enum class Reward { Due, NotDue, Garbled, NoPopUp };

class StartUpPopUpsTest : public ::testing::Test {
 protected:
  // Starts in a blank scene so that a test can fill the store before the home scene is first
  // loaded. Booting straight into the home scene would make the choice before `Store` had run.
  void SetUp() override {
    engine::SetLogEcho(false);
    Rate::ResetStatics();
    DailyRewards::ResetStatics();
    gWithDailyReward = true;
    Runtime::Get().RegisterScene(kBlank, BuildBlank);
    app::Headless::Options options;
    options.startScene = kBlank;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    // Boot put the real home scene back; this run's home is the stand-in.
    Runtime::Get().RegisterScene("HomeScene", BuildHomeStandIn);
  }
  void TearDown() override {
    game.reset();
    Rate::ResetStatics();
    DailyRewards::ResetStatics();
    engine::SetLogEcho(true);
  }

  // An empty optional leaves its key absent, which is a different case from a stored 0. Call this
  // before `LoadHome`, because the start-up choice works from what is saved by then.
  void Store(const std::optional<int>& appStarted, const std::optional<int>& rated, Reward reward) {
    auto& prefs = engine::Prefs();
    if (appStarted) prefs.SetInt("appStartedNumber", *appStarted);
    if (rated) prefs.SetInt("alreadyRated", *rated);
    gWithDailyReward = reward != Reward::NoPopUp;
    // Formats the device's own clock with the user's locale, so that the stored text is in the
    // form the reward reads back and falls on the same day.
    if (reward == Reward::NotDue) prefs.SetString("VremeIzlaska", FormatLocalDateTime(engine::Dev().Now(), UserLocale()));
    if (reward == Reward::Garbled) prefs.SetString("VremeIzlaska", "\x01 not a time \xff");
  }
  void LoadHome() {
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("HomeScene"));
    // One frame lets the new scene's scripts start, so that the input hold can be seen at once.
    game->Frames(1);
  }
  bool Blocking() const { return engine::Find("Canvas/BlockAll")->GetComponent<engine::GroupFader>()->blocksInput; }
  // The popup is part of the scene from the start, and being found at all is what counts as open
  // here.
  bool RateOpen() const { return engine::Find("Canvas/PopUps/PopUpRate") != nullptr; }

  std::unique_ptr<app::Headless> game;
};

TEST_F(StartUpPopUpsTest, ChoosesAtMostOnePopUpFromTheSavedCounts) {
  struct Case {
    const char* name;
    std::optional<int> appStarted, rated;
    Reward reward;
    bool rate;
    std::optional<bool> dailyReward;  // nullopt: either is fine, only the sequence's end matters
    // The count expected in the store afterwards. Showing the rate request sets it back to 0, so 6
    // and 9 both end at 0, while a start that does not ask leaves it alone, as 5 stays 5.
    int storedAppStarted;
  };
  const std::vector<Case> cases = {
      {"sixth start, never answered: rate, not the due reward", 6, std::nullopt, Reward::Due, true, false, 0},
      {"later than the sixth", 9, 0, Reward::Due, true, false, 0},
      {"fifth start: the due reward", 5, std::nullopt, Reward::Due, false, true, 5},
      {"answered: the due reward", 6, 1, Reward::Due, false, true, 6},
      {"nothing stored: first run's reward", std::nullopt, std::nullopt, Reward::Due, false, true, 0},
      {"reward already taken today", 3, 0, Reward::NotDue, false, false, 3},
      {"answered, reward taken", 12, 1, Reward::NotDue, false, false, 12},
      {"no reward popup in the scene", 2, 0, Reward::NoPopUp, false, false, 2},
      {"rate on the sixth without a reward popup", 6, 0, Reward::NoPopUp, true, false, 0},
      {"unreadable exit time", 1, 1, Reward::Garbled, false, std::nullopt, 1},
      {"unreadable exit time on the sixth", 6, 0, Reward::Garbled, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand to give each case an app, statics and store of its own. The cases with
    // nothing stored depend on this. The first round replaces the app gtest's own call made, and
    // after the last round gtest tears down once more, which works because resetting an empty
    // pointer does nothing.
    SetUp();
    Store(c.appStarted, c.rated, c.reward);
    LoadHome();
    EXPECT_TRUE(Blocking()) << "input held from the start";
    EXPECT_TRUE(MenuManager::bFirstLoadMainScene);
    // Together with the single frame in `LoadHome` this stays just short of half a second, and the
    // 0.1 further down crosses it.
    game->Seconds(0.45);
    EXPECT_FALSE(RateOpen());
    EXPECT_EQ(MenuManager::activeMenu, "") << "nothing before half a second";

    game->Seconds(0.1);
    // The first-load flag falls when the choice is made, whichever way it goes, and that keeps
    // later home visits quiet.
    EXPECT_FALSE(MenuManager::bFirstLoadMainScene);
    EXPECT_EQ(RateOpen(), c.rate);
    EXPECT_EQ(MenuManager::activeMenu == "PopUpRate", c.rate);
    // Skipped for the unreadable time that is not covered by the rate request, where either result
    // is accepted.
    if (c.dailyReward) {
      EXPECT_EQ(MenuManager::activeMenu == "DailyReward", *c.dailyReward);
    }
    EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber", 0), c.storedAppStarted);
    EXPECT_EQ(Rate::appStartedNumber, c.storedAppStarted);
    if (c.rate) {
      EXPECT_FALSE(engine::Prefs().Dirty()) << "the reset count is flushed";
    }

    game->Seconds(1.1);
    EXPECT_FALSE(Blocking()) << "the sequence always gives input back";
    TearDown();
  }
}

TEST_F(StartUpPopUpsTest, LaterHomeVisitsInTheRunOfferNothingAndHoldNoInput) {
  Store(6, std::nullopt, Reward::Due);
  LoadHome();
  game->Seconds(0.6);
  ASSERT_TRUE(RateOpen());
  game->Seconds(1.1);
  EXPECT_FALSE(Blocking());

  // Puts the count back to six without an answer, so the store alone would call for the rate
  // request again. Just the lowered first-load flag stands against it.
  engine::Prefs().SetInt("appStartedNumber", 6);
  LoadHome();
  EXPECT_FALSE(Blocking());
  // Longer than the whole sequence of the first visit, so a late popup would be caught as well.
  game->Seconds(2);
  EXPECT_FALSE(RateOpen());
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_FALSE(Blocking());
}

TEST_F(StartUpPopUpsTest, AfterAShowingTheCountStartsOverAndTheSixthStartAsksAgain) {
  // Six runs after a showing that was closed with the back key (not answered).
  engine::Prefs().SetInt("appStartedNumber", 0);
  for (int start = 1; start <= 6; ++start) {
    SCOPED_TRACE(start);
    // Stands for a new start of the program: it raises the first-load flag again, while the store
    // keeps its values as it would between runs.
    MenuManager::ResetStatics();
    // The home scene does not count starts itself, so the test adds one as a start would. Starts
    // one to five leave the count below six and show no rate request. The sixth shows it and sets
    // the count to 0, which the last line checks.
    engine::Prefs().SetInt("appStartedNumber", engine::Prefs().GetInt("appStartedNumber") + 1);
    LoadHome();
    game->Seconds(0.6);
    EXPECT_EQ(RateOpen(), start == 6);
    game->Seconds(1.1);
    EXPECT_FALSE(Blocking());
  }
  EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), 0);
}

}  // namespace
