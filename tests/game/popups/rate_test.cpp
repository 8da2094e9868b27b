// The rate request on a small scene built like the home scene's popups: the stars, declining and
// the back key, and what each leaves in the saved data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/rate.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/rate_content.hpp"
#include "game/scenes/scene_kit.hpp"

#include "tests/game/popups/gate_helpers.hpp"

namespace {

using engine::GameObject;
using engine::Runtime;

constexpr const char* kScene = "RateTest";
// A path without its final digit: `StarButton(3)` completes it to `StarBG3`.
constexpr const char* kStars = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";
constexpr const char* kDecline = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks";

// Builds from the outside in: the popups need the canvas, and the menu manager is handed popups
// that must already exist. `Canvas`, `PopUpRate` and `BlockAll` are looked up by name in the
// fixture, so renaming them here breaks it.
void BuildRateTestScene() {
  scenes::MakeMainCamera({0, 0, 0, 1});
  GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  GameObject* popups = scenes::BuildPopUps(canvas);
  GameObject* rate = scenes::BuildRatePopUp(popups);
  scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage"), rate});
  scenes::MakeBlockAll(canvas, false);
}

std::string StarButton(int n) { return kStars + std::to_string(n); }

class RateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    // These values are static and outlive a test, so an answer given in one test would otherwise
    // still count in the next.
    Rate::ResetStatics();
    // Registered before `Boot`, because the options name this scene as the one to start in.
    Runtime::Get().RegisterScene(kScene, BuildRateTestScene);
    app::Headless::Options options;
    options.startScene = kScene;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
    canvas = engine::Find("Canvas");
    manager = canvas->GetComponent<MenuManager>();
    popUp = canvas->Find("PopUps/PopUpRate");
    ASSERT_NE(popUp, nullptr);
    rate = popUp->GetComponent<Rate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(popUp->ActiveSelf()) << "starts hidden";
    // Opened through the manager and not by activating the object, so that the active-menu record
    // and the back-key stack are filled as in play. `ExpectClosed` later checks that they were
    // emptied again.
    manager->ShowPopUpMenu(popUp);
    game->Seconds(0.5);  // the opening
  }
  void TearDown() override {
    game.reset();
    Rate::ResetStatics();
    engine::SetLogEcho(true);
  }

  // Looks at the lit star inside the numbered background, which is a separate object from the
  // background that takes the tap.
  bool StarLit(int n) const {
    const std::string i = std::to_string(n);
    return popUp->Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + i + "/Star" + i)->ActiveSelf();
  }
  bool Blocking() const { return canvas->Find("BlockAll")->GetComponent<engine::GroupFader>()->blocksInput; }
  /// The popup has gone: its closing played, the record and the back-key stack are clear.
  void ExpectClosed() {
    EXPECT_FALSE(popUp->ActiveSelf());
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(MenuManager::bPopUpVisible);
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    EXPECT_FALSE(Blocking());
  }

  std::unique_ptr<app::Headless> game;
  // The pointers from here down are borrowed from the scene that `game` runs. They hold while that
  // scene stays loaded, and no test in this fixture reloads it.
  GameObject* canvas = nullptr;
  MenuManager* manager = nullptr;
  GameObject* popUp = nullptr;
  Rate* rate = nullptr;
};

TEST_F(RateTest, StarTapLightsStarsClosesHalfASecondLaterAndTheStoreOpensOnlyThroughTheGate) {
  EXPECT_EQ(rate->rateURL, rate->rateUrlAndroid) << "taken from the scene setting at start";
  for (int n = 1; n <= 5; ++n) {
    EXPECT_GE(popUp->Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + std::to_string(n))->Rect().size.x,
              140.0f);
  }

  ASSERT_TRUE(game->Tap(StarButton(3), nullptr));
  EXPECT_TRUE(StarLit(1) && StarLit(2) && StarLit(3));
  EXPECT_FALSE(StarLit(4) || StarLit(5));
  // Read straight after the tap, while the popup is still up, so the answer is kept even if the
  // game ends during the half second that follows.
  EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1) << "answered from the tap on";
  EXPECT_FALSE(engine::Prefs().Dirty()) << "flushed";
  EXPECT_EQ(Rate::alreadyRated, 1);
  EXPECT_TRUE(game->Device().openedUrls.empty()) << "a child's star tap opens nothing by itself";

  // A second star while the first one's sequence runs changes nothing.
  ASSERT_TRUE(game->Tap(StarButton(5), nullptr));
  EXPECT_FALSE(StarLit(4) || StarLit(5));

  game->Seconds(0.3);
  // Together with the next step this brackets the delay: still open at 0.3 seconds, no longer
  // marked visible at 0.5.
  EXPECT_EQ(MenuManager::activeMenu, "PopUpRate") << "still up just before half a second";
  game->Seconds(0.2);
  EXPECT_FALSE(MenuManager::bPopUpVisible);
  EXPECT_FALSE(gate_test::GateOpen());
  // Once the popup has gone, the grown-up gate asks; passing it opens the store page once.
  ASSERT_TRUE(gate_test::PassGate(*game));
  // The gate stands between the star and the store page, so the list may fill just after
  // `PassGate`. The count is taken again half a second later to catch a second opening.
  ASSERT_EQ(game->Device().openedUrls.size(), 1u);
  EXPECT_EQ(game->Device().openedUrls[0], rate->rateUrlAndroid);
  game->Seconds(0.5);
  ExpectClosed();
  EXPECT_FALSE(gate_test::GateOpen());
  EXPECT_EQ(game->Device().openedUrls.size(), 1u);
}

TEST_F(RateTest, DeclineAnswersWithoutOpeningAnything) {
  ASSERT_TRUE(game->Tap(kDecline, nullptr));
  EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1);
  EXPECT_FALSE(engine::Prefs().Dirty());
  EXPECT_EQ(Rate::alreadyRated, 1);
  game->Seconds(0.5);
  ExpectClosed();
  EXPECT_TRUE(game->Device().openedUrls.empty());
}

TEST_F(RateTest, BackKeyClosesWithoutAnswering) {
  EXPECT_EQ(engine::SendMessage(canvas, "ClosePopUpMenuEsc", std::string("PopUpRate")), 1);
  game->Seconds(0.5);
  ExpectClosed();
  // Asks for the key itself, because a stored 0 would read the same as no answer at all.
  EXPECT_FALSE(engine::Prefs().HasKey("alreadyRated"));
  EXPECT_EQ(Rate::alreadyRated, 0);
  EXPECT_TRUE(game->Device().openedUrls.empty());
}

TEST_F(RateTest, OnlyWebAddressesAreOpenedButTheTapStillAnswersAndCloses) {
  for (const char* address : {"", "javascript:alert(1)", "file:///data/prefs", "intent://store", " https://x"}) {
    SCOPED_TRACE(address);
    // One popup serves the five rounds, so the flag left by the tap of the round before is lowered
    // by hand. Otherwise the new tap could be taken for a second star and ignored.
    rate->rateClicked = false;
    rate->rateURL = address;
    manager->ShowPopUpMenu(popUp);
    game->Seconds(0.5);
    ASSERT_TRUE(game->Tap(StarButton(1), nullptr));
    // Long enough for the half-second wait, the closing and the moment when the gate would have
    // appeared, so `ExpectClosed` sees the final state.
    game->Seconds(1.1);
    ExpectClosed();
    EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1);
  }
  // The device's list is not emptied between rounds, so one check after the loop covers all five
  // addresses.
  EXPECT_TRUE(game->Device().openedUrls.empty());
}

}  // namespace
