// The grown-up gate: the challenge's rules, the keypad on a scene, the back key, and how rarely
// random tapping gets through.
#include "game/popups/parental_gate.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "tests/game/popups/gate_helpers.hpp"

namespace {

using Answer = GateChallenge::Answer;

// Taps are written as right or wrong instead of as digits, because the challenge is drawn at
// random and is replaced after a strike.
TEST(GateChallengeTest, DigitsInOrderPassAWrongOneStrikesAndTheThirdStrikeCloses) {
  struct Case {
    const char* story;
    std::vector<int> taps;  ///< -1: the right digit now; -2: a wrong one; others as they are
    std::vector<Answer> answers;
  };
  const Case cases[] = {
      {"the right answer", {-1, -1, -1, -1}, {Answer::Next, Answer::Next, Answer::Next, Answer::Passed}},
      {"one slip, then right", {-1, -2, -1, -1, -1, -1},
       {Answer::Next, Answer::Wrong, Answer::Next, Answer::Next, Answer::Next, Answer::Passed}},
      {"three strikes", {-2, -2, -2}, {Answer::Wrong, Answer::Wrong, Answer::Closed}},
      {"no digit at all", {42}, {Answer::Wrong}},
      {"two strikes, then right", {-2, -1, -2, -1, -1, -1, -1},
       {Answer::Wrong, Answer::Next, Answer::Wrong, Answer::Next, Answer::Next, Answer::Next, Answer::Passed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // A fixed seed makes the draws repeatable. Draw and Press share this state, and drawing moves
    // it on.
    uint64_t state = 7;
    GateChallenge g = GateChallenge::Draw(state);
    for (size_t i = 0; i < c.taps.size(); ++i) {
      const auto before = g.digits;
      // Read anew for each tap, since a strike changes both the digits and the position. In "one
      // slip, then right" the strike comes at the second digit, and four right taps are then
      // needed again.
      const int right = g.digits[static_cast<size_t>(g.entered)];
      // Adding one modulo ten gives a digit that is never the right one: 4 becomes 5, and 9
      // becomes 0.
      const int tap = c.taps[i] == -1 ? right : c.taps[i] == -2 ? (right + 1) % 10 : c.taps[i];
      EXPECT_EQ(g.Press(tap, state), c.answers[i]) << "tap " << i;
      if (c.answers[i] == Answer::Wrong) {
        EXPECT_EQ(g.entered, 0);
        EXPECT_NE(g.digits, before) << "a fresh challenge after a strike";
      }
    }
  }
}

TEST(GateChallengeTest, ChallengesAreWordsAndVary) {
  uint64_t state = 1;
  const GateChallenge a = GateChallenge::Draw(state);
  const GateChallenge b = GateChallenge::Draw(state);
  // Both draws use the same state, so they differ only because the first one advanced it.
  EXPECT_NE(a.digits, b.digits);
  for (const GateChallenge& g : {a, b}) {
    const std::string words = g.Words();
    EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos) << words;  // no digit to copy
    // Neighbouring digits must differ, so no challenge asks for the same key twice in a row.
    for (size_t i = 1; i < g.digits.size(); ++i) EXPECT_NE(g.digits[i], g.digits[i - 1]);
  }
}

// One try at four digits succeeds about once in 10,000, and three strikes allow at most three
// tries. That is about 3 in 10,000, or some 300 passes in a million openings, well under the limit
// of 1,000.
TEST(GateChallengeTest, RandomTappingPassesFarLessThanOnceInAThousandOpenings) {
  // A million openings, each tapped at random until the gate passes or closes.
  std::mt19937_64 tapper(2026);
  constexpr int kOpenings = 1000000;
  int passed = 0;
  uint64_t state = 99;
  for (int i = 0; i < kOpenings; ++i) {
    GateChallenge g = GateChallenge::Draw(state);
    // The loop ends because a tap either advances towards the fourth digit or adds a strike, and
    // the third strike closes.
    for (;;) {
      const Answer a = g.Press(static_cast<int>(tapper() % 10), state);
      if (a == Answer::Passed) ++passed;
      if (a == Answer::Passed || a == Answer::Closed) break;
    }
  }
  std::printf("[ gate     ] random tapping passed %d of %d openings (%.5f %%)\n", passed, kOpenings,
              100.0 * passed / kOpenings);
  EXPECT_LT(passed, kOpenings / 1000);
}

constexpr const char* kScene = "GateTest";

// Builds the scene with the game's own popups, so the gate sits at the path the helpers search,
// and taps go through the real keypad.
class GateSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().RegisterScene(kScene, [] {
      scenes::MakeMainCamera({0, 0, 0, 1});
      engine::GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
      engine::GameObject* popups = scenes::BuildPopUps(canvas);
      scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage")});
      scenes::MakeBlockAll(canvas, false);
    });
    app::Headless::Options options;
    options.startScene = kScene;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
  }
  void TearDown() override {
    game.reset();
    engine::SetLogEcho(true);
  }
  std::unique_ptr<app::Headless> game;
  int opened = 0;
};

TEST_F(GateSceneTest, TheKeypadPassesAGrownUpAndNothingElse) {
  struct Case {
    const char* story;
    int wrongTaps;  ///< wrong digits tapped before the right ones
    bool back;      ///< the back key instead of any tap
    bool passes;
  };
  const Case cases[] = {
      {"a grown-up", 0, false, true},
      {"a slip first", 1, false, true},
      {"three strikes close it", 3, false, false},
      {"the back key closes it", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    opened = 0;
    ASSERT_TRUE(ParentalGate::Ask([this] { ++opened; }));
    // The gate takes no taps while it opens, so its opening has to finish first.
    game->Seconds(0.5);
    ASSERT_TRUE(gate_test::GateOpen());
    for (int i = 0; i < c.wrongTaps; ++i) {
      ParentalGate* gate = gate_test::Gate();
      // Computed for each tap because a strike draws new digits. Adding three modulo ten never
      // gives the right digit: 8 becomes 1.
      const int wrong = (gate->challenge.digits[static_cast<size_t>(gate->challenge.entered)] + 3) % 10;
      ASSERT_TRUE(gate_test::TapKey(*game, wrong));
    }
    if (c.back) {  // what the back key's handler sends for the popup on top of its stack
      ASSERT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ClosePopUpMenuEsc*PopUpGate");
      engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpGate"));
      game->Frames(2);
    }
    // After three strikes or the back key the gate no longer counts as open, so the right digits
    // are tapped only in the cases that should pass.
    if (gate_test::GateOpen()) {
      // A copy, so the loop does not depend on the gate's own digits while the taps act on it.
      const auto digits = gate_test::Gate()->challenge.digits;
      for (int d : digits) ASSERT_TRUE(gate_test::TapKey(*game, d));
    }
    EXPECT_EQ(opened, c.passes ? 1 : 0);
    // The cases share one scene, so the checks after this wait also make sure that the next Ask
    // starts with no gate, no recorded popup and an empty stack.
    game->Seconds(0.5);
    EXPECT_FALSE(gate_test::GateOpen());
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
  }
}

}  // namespace
