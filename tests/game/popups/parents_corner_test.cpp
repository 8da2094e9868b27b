// The parents' corner on the real home screen: the held corner button, the gate before it, its
// switches kept in the store, "start again" with its question, the privacy page, the back key;
// and the grown-ups' options where they act (larger buttons, calmer popups).
#include "game/popups/parents_corner.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/parent_options.hpp"
#include "game/services/sound_manager.hpp"
#include "tests/game/popups/gate_helpers.hpp"

namespace {

using engine::Runtime;
using engine::Vec2;

constexpr const char* kButton = "Canvas/ButtonParents";
constexpr const char* kCorner = "Canvas/PopUps/PopUpParents";
// Ends with a slash so that `Tap` can append a path relative to the popup's body, such as
// `Bottom/ButtonPrivacy`.
constexpr const char* kBody = "Canvas/PopUps/PopUpParents/AnimationHolder/Body/";

// Each test boots the app itself through `StartHome`, so that it can pick its own screen size and
// rendering. A failed ASSERT inside a void helper leaves just that helper, which is why the tests
// wrap these calls in ASSERT_NO_FATAL_FAILURE: without it a test would run on against a screen
// that is not there.
class ParentsCornerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLogEcho(false); }
  // The app is destroyed while the log echo is still off, so anything it logs on the way out stays
  // quiet too.
  void TearDown() override {
    game.reset();
    engine::SetLogEcho(true);
  }

  void StartHome(int width = 1080, int height = 1920, bool render = false) {
    app::Headless::Options options;
    options.width = width;
    options.height = height;
    options.render = render;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    // Must be lowered after `Boot` and before time moves on. A home screen that loads with this
    // flag still up runs its start-up popup and holds input, which would swallow the presses these
    // tests make.
    MenuManager::bFirstLoadMainScene = false;  // a bare home screen
    game->Seconds(3);
    ASSERT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
    game->Seconds(1.5);  // the home screen takes touches a second after it shows
  }
  /// Builds the home screen again, so options read at building take effect.
  void ReloadHome() {
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("HomeScene"));
    game->Seconds(1.5);
  }
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
  // missing object therefore marks the test as failed and yields a zero point, and the caller
  // carries on.
  Vec2 Centre(const std::string& path) {
    engine::GameObject* o = engine::Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? engine::ComputeGeometry(o).ScreenCenter() : Vec2{};
  }
  /// A finger resting on the corner button for `seconds`.
  void HoldCorner(double seconds) {
    const Vec2 at = Centre(kButton);
    // A drag whose start and end are the same point keeps the finger down for the given time
    // without moving it.
    game->Drag(at, at, seconds);
  }
  // Both halves are needed: the menu manager's record must name the corner, and its object must be
  // found. These tests count on `engine::Find` returning null for a hidden object.
  bool CornerOpen() { return MenuManager::activeMenu == "PopUpParents" && engine::Find(kCorner) != nullptr; }
  /// Held, gate passed, corner open and settled.
  void OpenCorner() {
    // 2.2 seconds leaves a margin over the hold the button asks for, which lies between the 1.8
    // that fails and the 2.1 that works in the first test.
    HoldCorner(2.2);
    ASSERT_TRUE(gate_test::PassGate(*game));
    game->Seconds(1.0);
    ASSERT_TRUE(CornerOpen());
  }
  // Records the harness's own error text on failure and also returns the result, so a caller can
  // stop with ASSERT_TRUE. The two frames afterwards let the press take effect before the caller
  // looks at the store or the scene.
  bool Tap(const std::string& inBody) {
    std::string error;
    const bool ok = game->Tap(kBody + inBody, &error);
    EXPECT_TRUE(ok) << error;
    game->Frames(2);
    return ok;
  }

  std::unique_ptr<app::Headless> game;
};

TEST_F(ParentsCornerTest, OnlyAHeldPressOpensTheGateAndOnlyThePassedGateOpensTheCorner) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  struct Case {
    const char* story;
    double seconds;  ///< 0: a plain tap
    bool gate;
  };
  // The order matters: the three presses that are too short come first, while the gate is still
  // closed, and the last case leaves the gate open for the checks after the loop.
  const Case cases[] = {
      {"a tap", 0, false},
      {"a short press", 0.5, false},
      {"almost long enough", 1.8, false},
      {"held two seconds", 2.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    if (c.seconds == 0) {
      ASSERT_TRUE(game->Tap(kButton, nullptr));
    } else {
      HoldCorner(c.seconds);
    }
    game->Seconds(0.6);
    EXPECT_EQ(gate_test::GateOpen(), c.gate);
    EXPECT_FALSE(CornerOpen());
  }
  // Closing the gate opens nothing; passing it opens the corner.
  ASSERT_TRUE(gate_test::GateOpen());
  // Sends the close message directly, with the popup's name as its argument, instead of going
  // through the key. The hold in `OpenCorner` below then also shows that a gate closed without
  // passing can be asked for again.
  engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpGate"));
  game->Seconds(1);
  EXPECT_FALSE(CornerOpen());
  ASSERT_NO_FATAL_FAILURE(OpenCorner());
  // The back key closes it like any popup.
  ASSERT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ClosePopUpMenuEsc*PopUpParents");
  // The entry on the back-key stack joins a method name and its argument with a star. Here the
  // same pair is sent by hand: `ClosePopUpMenuEsc` with `PopUpParents`.
  engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpParents"));
  game->Seconds(1);
  EXPECT_FALSE(CornerOpen());
  EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(ParentsCornerTest, APopupLeftOpenInTheSceneBeforeDoesNotKeepTheCornerShut) {
  // The eating scene's end popup is left by its Home button without closing, so the run-wide
  // "a popup is open" flag can still be set when the home screen comes back.
  ASSERT_NO_FATAL_FAILURE(StartHome());
  // Raised while no popup is showing, then carried over the reload, which gives the same state as
  // a scene left with its popup still open. The test fixes the outcome alone: the held button must
  // still bring up the gate.
  MenuManager::bPopUpVisible = true;
  ASSERT_NO_FATAL_FAILURE(ReloadHome());
  HoldCorner(2.2);
  game->Seconds(0.6);
  EXPECT_TRUE(gate_test::GateOpen());
}

TEST_F(ParentsCornerTest, SwitchesFlipTheirSettingInTheStoreAndShowIt) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  auto& prefs = engine::Prefs();
  // Checked before any switch is touched, because switching an option on and off again leaves a
  // stored 0 and not an absent key.
  for (progress::ParentOption o : {progress::ParentOption::HoldToWind, progress::ParentOption::LargeTargets,
                                   progress::ParentOption::ReducedMotion}) {
    EXPECT_FALSE(prefs.HasKey(progress::ParentOptionKey(o))) << "absent on a fresh install: off";
  }
  ASSERT_NO_FATAL_FAILURE(OpenCorner());
  struct Case {
    const char* row;
    const char* key;
    int before, after;
  };
  const Case cases[] = {
      {"HoldToWind", "ParentHoldToWind", 0, 1},
      {"LargeTargets", "ParentLargeTargets", 0, 1},
      {"ReducedMotion", "ParentReducedMotion", 0, 1},
      {"Music", "MusicOn", 1, 0},
      {"Effects", "SoundOn", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string sw = std::string("Rows/") + c.row + "/Switch";
    // The default equals the expected starting value, so a key that is still absent passes as
    // well. The reads after the taps use -1 instead, which proves that the value was really
    // written.
    EXPECT_EQ(prefs.GetInt(c.key, c.before == 1 ? 1 : 0), c.before);
    // The `On` picture is found just while the switch is on. For Music that means found at 1, gone
    // after the first tap stores 0, and back after the second tap stores 1.
    EXPECT_EQ(engine::Find(std::string(kBody) + sw + "/On") != nullptr, c.before == 1);
    ASSERT_TRUE(Tap(sw));
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.after);
    EXPECT_EQ(engine::Find(std::string(kBody) + sw + "/On") != nullptr, c.after == 1);
    ASSERT_TRUE(Tap(sw));
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.before);
  }
}

TEST_F(ParentsCornerTest, StartAgainForgetsTheProgressOnlyAfterTheSecondYesAndKeepsTheSettings) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  auto& prefs = engine::Prefs();
  // Fills the store with five progress entries and two settings whose values differ from their
  // defaults, so that a setting put back to its default would be noticed.
  auto seed = [&] {
    prefs.SetString("Data1", "0;1;2;3");
    prefs.SetInt("TUTORIAL", 2);
    prefs.SetInt("LevelReward", 3);
    prefs.SetInt("alreadyRated", 1);
    prefs.SetInt("appStartedNumber", 5);
    prefs.SetInt("MusicOn", 0);
    prefs.SetInt("ParentHoldToWind", 1);
  };
  seed();
  ASSERT_NO_FATAL_FAILURE(OpenCorner());
  ASSERT_TRUE(Tap("Bottom/ButtonStartAgain"));
  EXPECT_TRUE(prefs.HasKey("Data1")) << "the first press only asks";
  ASSERT_NE(engine::Find(std::string(kBody) + "Question"), nullptr);
  ASSERT_TRUE(Tap("Question/ButtonKeep"));
  EXPECT_TRUE(prefs.HasKey("Data1"));
  EXPECT_EQ(engine::Find(std::string(kBody) + "Question"), nullptr);

  ASSERT_TRUE(Tap("Bottom/ButtonStartAgain"));
  ASSERT_TRUE(Tap("Question/ButtonConfirm"));
  // Walks the game's own list of progress keys, so a key added to that list is checked here
  // without touching the test.
  for (const char* key : progress::ProgressKeys()) EXPECT_FALSE(prefs.HasKey(key)) << key;
  // With -1 as the default, an erased setting cannot be mistaken for a stored 0.
  EXPECT_EQ(prefs.GetInt("MusicOn", -1), 0) << "the settings stay";
  EXPECT_EQ(prefs.GetInt("ParentHoldToWind", -1), 1);
  // Gives whatever the confirmation sets off time to finish before the scene and the popup are
  // checked.
  game->Seconds(4);
  EXPECT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
  EXPECT_FALSE(CornerOpen());
}

TEST_F(ParentsCornerTest, ThePrivacyPageOpensFromTheCornerWithoutASecondGate) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  ASSERT_NO_FATAL_FAILURE(OpenCorner());
  // Emptied first so that the count below concerns this one tap.
  game->Device().openedUrls.clear();
  ASSERT_TRUE(Tap("Bottom/ButtonPrivacy"));
  ASSERT_EQ(game->Device().openedUrls.size(), 1u);
  // Searching backwards from position 0 can match just at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(game->Device().openedUrls[0].rfind("https://", 0), 0u);
  EXPECT_FALSE(gate_test::GateOpen());
}

TEST_F(ParentsCornerTest, LargerButtonsTakeTouchesAroundTheSoundButtonOnlyWhenOn) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "larger buttons" : "as always");
    // The option is read while the scene is built, so it has to be stored before the reload.
    progress::SetOption(progress::ParentOption::LargeTargets, on);
    ASSERT_NO_FATAL_FAILURE(ReloadHome());
    // Looked up again in each round, because the reload builds new objects and a pointer from the
    // round before would dangle.
    engine::GameObject* sound = engine::Find("Canvas/ButtonSound");
    ASSERT_NE(sound, nullptr);
    const engine::UiGeometry g = engine::ComputeGeometry(sound);
    // 30 canvas units below the picture's lower edge (the screen is 1 pixel a unit here).
    const Vec2 below{g.ScreenCenter().x, g.ScreenCenter().y - 100 - 30};
    // The tap lands 130 pixels below the centre: 100 for half the picture and 30 beyond its edge.
    // With the option off the sound setting must stay as it was, and with it on the setting must
    // flip.
    const int before = SoundManager::soundOn;
    game->TapAt(below);
    game->Frames(2);
    EXPECT_EQ(SoundManager::soundOn != before, on);
    game->Seconds(0.5);
  }
}

TEST_F(ParentsCornerTest, CalmerMotionOpensPopupsWithoutTheirBounce) {
  ASSERT_NO_FATAL_FAILURE(StartHome());
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "calmer motion" : "as always");
    progress::SetOption(progress::ParentOption::ReducedMotion, on);
    ASSERT_NO_FATAL_FAILURE(ReloadHome());
    ASSERT_TRUE(gate_test::GateOpen() == false);
    HoldCorner(2.1);
    // Keeps the widest scale seen over 40 single frames, since a bounce lasts too briefly to be
    // caught by one look at the end. It starts at 0, so the check that the gate is open is what
    // rules out a pass where no holder was ever found.
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
      game->Frames(1);
      if (engine::GameObject* h = engine::Find(std::string(gate_test::kGate) + "/AnimationHolder")) {
        largest = std::max(largest, h->transform.scale.x);
      }
    }
    ASSERT_TRUE(gate_test::GateOpen());
    if (on) {
      // The small allowance absorbs float rounding at full size.
      EXPECT_LE(largest, 1.0f + 1e-4f);
    } else {
      EXPECT_GT(largest, 1.02f) << "the bounce past full size";
    }
    engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpGate"));
    game->Seconds(1);
  }
}

// Screenshots for looking: the gate, the corner, its question and the message popup with its
// picture, at three screen shapes. Skipped unless SUGARSPIN_DUMP_SCREENS names a folder.
TEST_F(ParentsCornerTest, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SCREENS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SCREENS to a folder to save the screenshots";
  const std::filesystem::path out(dir);
  std::filesystem::create_directories(out);
  struct Size {
    int w, h;
  };
  // The first two sizes share the 9:16 shape at different resolutions, and the third is 3:4.
  for (const Size s : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}}) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    ASSERT_NO_FATAL_FAILURE(StartHome(s.w, s.h, true));
    std::string error;
    ASSERT_TRUE(game->Screenshot(out / ("corner-" + size + "-0-home.png"), &error)) << error;
    HoldCorner(2.2);
    game->Seconds(1);
    ASSERT_TRUE(game->Screenshot(out / ("corner-" + size + "-1-gate.png"), &error)) << error;
    ASSERT_TRUE(gate_test::PassGate(*game));
    game->Seconds(1);
    ASSERT_TRUE(game->Screenshot(out / ("corner-" + size + "-2-corner.png"), &error)) << error;
    ASSERT_TRUE(Tap("Bottom/ButtonStartAgain"));
    game->Seconds(0.2);
    ASSERT_TRUE(game->Screenshot(out / ("corner-" + size + "-3-start-again.png"), &error)) << error;
    // The question has to be answered before the corner is closed, so that the message popup is
    // photographed without it.
    ASSERT_TRUE(Tap("Question/ButtonKeep"));
    engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpParents"));
    game->Seconds(1);
    engine::GameObject* canvas = engine::Find("Canvas");
    // Title and text travel as two separate messages to the canvas.
    engine::SendMessage(canvas, "ShowPopUpDialogTitleText", std::string("Video not available"));
    engine::SendMessage(canvas, "ShowPopUpDialogCustomMessageText",
                        std::string("Video is not available at this moment. Thank you for understanding."));
    game->Seconds(1);
    ASSERT_TRUE(game->Screenshot(out / ("corner-" + size + "-4-message.png"), &error)) << error;
    // Ends this run before the next one is made. Assigning a new app straight over the old one
    // would construct the second while the first was still alive.
    game.reset();
  }
}

}  // namespace
