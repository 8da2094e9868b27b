// The back key on the real home screen: popups first, then leaving the game, with the lockout.
#include <gtest/gtest.h>

#include "app/harness/game_app.hpp"
#include "engine/device.hpp"
#include "engine/runtime.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"

namespace {

using engine::Runtime;

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    game = std::make_unique<app::Headless>(app::Headless::Options{});
    ASSERT_TRUE(game->Boot());
    MenuManager::bFirstLoadMainScene = false;  // no start-up popup: these cases start on a bare home screen
    game->Seconds(3);  // intro, splash, home
    ASSERT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
  }
  void TearDown() override {
    // The game goes first, then the quit request is cleared: it is engine-wide, so a case that
    // ended in a quit would otherwise leave QuitRequested() true for the next one.
    game.reset();
    engine::ClearQuitRequest();
    engine::SetLogEcho(true);
  }

  MenuManager* Manager() { return engine::Find("Canvas")->GetComponent<MenuManager>(); }
  bool MessageOpen() { return engine::Find("Canvas/PopUps/PopUpMessage") != nullptr; }
  // Reads the static stack directly, so it counts the home screen's own "ExitGame" entry as well
  // as those of open popups.
  size_t Entries() { return EscapeButtonManager::EscapeButonFunctionStack.size(); }

  std::unique_ptr<app::Headless> game;
};

TEST_F(BackKeyTest, WithNothingOpenTheBackKeyLeavesTheGameOnce) {
  ASSERT_EQ(Entries(), 1u);
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ExitGame");
  game->Back();
  EXPECT_TRUE(engine::QuitRequested());
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(BackKeyTest, AnOpenPopupClosesFirstAndPressesInTheLockoutAreDropped) {
  Manager()->ShowPopUpMessage("Sorry", "Try again later");
  game->Seconds(1);
  ASSERT_TRUE(MessageOpen());
  // "ExitGame" lies at the bottom with the popup's entry above it, so the next press reaches the
  // popup first.
  ASSERT_EQ(Entries(), 2u);

  game->Back();
  game->Seconds(0.5);
  // Were this press taken, it would reach "ExitGame" and request the quit.
  game->Back();  // within the 2-second lockout: dropped
  game->Seconds(1);
  EXPECT_FALSE(MessageOpen());
  EXPECT_FALSE(engine::QuitRequested());
  EXPECT_EQ(Entries(), 1u) << "the popup's entry went when it closed";

  // 0.5 + 1 + 1 = 2.5 seconds since the first press, so the lockout is over.
  game->Seconds(1);
  game->Back();
  EXPECT_TRUE(engine::QuitRequested());
}

TEST_F(BackKeyTest, ASceneLoadDiscardsEveryEntry) {
  Manager()->ShowPopUpMessage("Sorry", "Try again later");
  game->Seconds(1);
  ASSERT_EQ(Entries(), 2u);
  Runtime::Get().LoadScene("Gameplay");
  game->Frames(1);
  EXPECT_EQ(Entries(), 0u);
  // With the stack empty, the press has nothing to run and must not quit.
  game->Back();
  EXPECT_FALSE(engine::QuitRequested());
  Runtime::Get().LoadScene("HomeScene");
  game->Frames(1);
  // One entry, not three: the home scene adds its own again and the discarded ones stay gone.
  ASSERT_EQ(Entries(), 1u);
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ExitGame");
}

}  // namespace
