// The click blocker, the scene-change cover and the splash loader, on the real scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/anim/animator.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/level_transition.hpp"

namespace {

using engine::Runtime;

/// Lines "Loaded scene X" in the order they were logged.
std::vector<std::string> LoadedScenes(const engine::LogCapture& log) {
  std::vector<std::string> names;
  for (const auto& e : log.Entries()) {
    if (e.text.rfind("Loaded scene ", 0) == 0) names.push_back(e.text.substr(13));
  }
  return names;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLogEcho(false); }
  void TearDown() override { engine::SetLogEcho(true); }

  /// The game started at `scene`, its saved data in memory.
  std::unique_ptr<app::Headless> Start(const std::string& scene = "") {
    app::Headless::Options options;
    options.startScene = scene;
    auto game = std::make_unique<app::Headless>(options);
    EXPECT_TRUE(game->Boot());
    return game;
  }
};

// ---- Click blocker ----

/// A scene with only a canvas, its overlay (passing) and the blocker.
void BuildBlockerScene() {
  engine::GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  scenes::MakeBlockAll(canvas, false);
}

struct BlockCase {
  const char* name;
  // Calls at given times: (time, delayed?, delay, value).
  struct Call {
    double at;
    bool delayed;
    float delay;
    bool value;
  };
  std::vector<Call> calls;
  // Expected overlay flag at given times.
  std::vector<std::pair<double, bool>> expect;
};

TEST_F(ShellTest, ClickBlockerTimingFollowsTheLatestDelayedSet) {
  const std::vector<BlockCase> cases = {
      {"block then release after 1 s", {{0, false, 0, true}, {0, true, 1.0f, false}}, {{0.5, true}, {0.98, true}, {1.02, false}}},
      {"a second delayed set replaces the first",
       {{0, true, 3.0f, false}, {1.0, true, 1.0f, false}},
       {{1.5, false}, {1.98, false}, {2.02, false}, {3.5, false}}},
      {"an immediate set leaves the delayed set running",
       {{0, true, 1.0f, false}, {0.5, false, 0, true}},
       {{0.4, false}, {0.6, true}, {0.98, true}, {1.02, false}}},
      {"a delayed block applies after its wait", {{0, true, 3.0f, true}, {1.0, true, 1.0f, true}}, {{1.5, false}, {2.02, true}, {3.5, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().RegisterScene("BlockerTest", BuildBlockerScene);
    auto game = Start("BlockerTest");
    BlockClicks* blocker = BlockClicks::Instance.Get();
    ASSERT_NE(blocker, nullptr);
    ASSERT_FALSE(blocker->IsBlocking());
    // Walk the clock frame by frame, making each call in the first frame at or after its time.
    size_t nextCall = 0, nextExpect = 0;
    for (int frame = 0; frame < 60 * 5 && nextExpect < c.expect.size(); ++frame) {
      const double now = engine::Time::Now();
      while (nextCall < c.calls.size() && c.calls[nextCall].at <= now + 1e-9) {
        const auto& call = c.calls[nextCall++];
        if (call.delayed) {
          blocker->SetBlockAllDelay(call.delay, call.value);
        } else {
          blocker->SetBlockAll(call.value);
        }
      }
      while (nextExpect < c.expect.size() && c.expect[nextExpect].first <= now + 1e-9) {
        EXPECT_EQ(blocker->IsBlocking(), c.expect[nextExpect].second) << "at " << now << " s";
        ++nextExpect;
      }
      game->Frames(1);
    }
    EXPECT_EQ(nextExpect, c.expect.size());
  }
}

TEST_F(ShellTest, ClickBlockerFindsTheOverlayOfANewScene) {
  // One blocker that survives loads: after a scene change its overlay reference is empty, and the
  // next call finds the new scene's "BlockAll" by name.
  Runtime::Get().RegisterScene("OverlayOnly", [] {
    engine::GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
    engine::GameObject* overlay = engine::CreateObject("BlockAll", canvas);
    scenes::Stretch(overlay);
    overlay->AddComponent<engine::GroupFader>()->blocksInput = false;
  });
  auto game = Start("OverlayOnly");
  engine::GameObject* keeper = engine::CreateObject("Keeper");
  auto* blocker = keeper->AddComponent<BlockClicks>();
  Runtime::Get().DontDestroyOnLoad(keeper);
  blocker->SetBlockAll(true);
  engine::Ref<engine::GroupFader> first = blocker->BlockAll;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->blocksInput);

  Runtime::Get().LoadScene("OverlayOnly");
  game->Frames(1);
  EXPECT_TRUE(blocker->BlockAll.Missing());
  blocker->SetBlockAll(true);
  EXPECT_FALSE(first) << "the old overlay went with its scene";
  engine::GroupFader* second = blocker->BlockAll.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->blocksInput);
}

TEST_F(ShellTest, BlockingOverlaySwallowsTapsUntilReleased) {
  auto game = Start("HomeScene");
  MenuManager::bFirstLoadMainScene = false;  // no start-up popup over the play button
  int clicks = 0;
  engine::GameObject* play = engine::Find("Canvas/ButtonPlay");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->listeners.push_back([&] { ++clicks; });
  // The home screen ignores taps for its first second.
  game->Seconds(0.5);
  ASSERT_TRUE(game->Tap("Canvas/ButtonPlay", nullptr));
  EXPECT_EQ(clicks, 0);
  game->Seconds(0.6);
  ASSERT_TRUE(game->Tap("Canvas/ButtonPlay", nullptr));
  EXPECT_EQ(clicks, 1);
}

// ---- Scene transitions ----

TEST_F(ShellTest, TwoRequestsWithinTheCoverTimeLoadTheDestinationOnceThroughTheRelay) {
  auto game = Start();
  game->Seconds(3);  // intro, splash, home
  ASSERT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
  LevelTransition* transition = LevelTransition::Instance.Get();
  ASSERT_NE(transition, nullptr);
  engine::Animator* cover = transition->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->GetBool("bClose"));

  engine::LogCapture log;
  transition->HideSceneAndLoadNext("Gameplay");
  EXPECT_TRUE(cover->GetBool("bClose"));
  EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
  game->Seconds(0.6);
  transition->HideSceneAndLoadNext("HomeScene");  // dropped: a change is under way
  EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay");

  // The relay loads at 1.2 s and forwards at once; the cover stays closed across it.
  for (int i = 0; i < 40 && Runtime::Get().ActiveSceneName() != "Gameplay"; ++i) game->Frames(1);
  ASSERT_EQ(Runtime::Get().ActiveSceneName(), "Gameplay");
  game->Frames(2);  // the destination's start opens the cover
  EXPECT_FALSE(cover->GetBool("bClose"));
  game->Seconds(2);
  EXPECT_EQ(LoadedScenes(log), (std::vector<std::string>{"TransitionScene", "Gameplay"}));
  // Exactly one controller survives, and it is still the first one.
  EXPECT_EQ(LevelTransition::Instance.Get(), transition);
  int controllers = 0;
  for (engine::GameObject* root : Runtime::Get().Roots()) {
    controllers += root->GetComponentInChildren<LevelTransition>(true) ? 1 : 0;
  }
  EXPECT_EQ(controllers, 1);
}

TEST_F(ShellTest, CoverStaysClosedFromRequestUntilTheDestinationStarts) {
  auto game = Start("HomeScene");
  game->Seconds(1.5);
  LevelTransition* transition = LevelTransition::Instance.Get();
  ASSERT_EQ(transition, nullptr) << "the home scene alone carries no controller";

  // Started from the first scene, the controller exists; follow one change frame by frame.
  auto full = Start();
  full->Seconds(3);
  transition = LevelTransition::Instance.Get();
  ASSERT_NE(transition, nullptr);
  engine::Animator* cover = transition->gameObject()->GetComponent<engine::Animator>();
  transition->HideSceneAndLoadNext("Gameplay");
  std::string lastScene = Runtime::Get().ActiveSceneName();
  for (int i = 0; i < 90; ++i) {
    full->Frames(1);
    const std::string& scene = Runtime::Get().ActiveSceneName();
    if (scene != "Gameplay") {
      EXPECT_TRUE(cover->GetBool("bClose")) << "open too early in " << scene;
    }
    lastScene = scene;
  }
  EXPECT_EQ(lastScene, "Gameplay");
  EXPECT_FALSE(cover->GetBool("bClose"));
  EXPECT_FALSE(transition->bLoadScene);
}

TEST_F(ShellTest, ReloadingTheCurrentSceneGoesThroughTheRelay) {
  auto game = Start();
  game->Seconds(3);
  LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
  engine::LogCapture log;
  game->Seconds(2);
  EXPECT_EQ(LoadedScenes(log), (std::vector<std::string>{"TransitionScene", "HomeScene"}));
}

TEST_F(ShellTest, ASceneWithItsOwnControllerDestroysItAndTheSurvivorOpens) {
  Runtime::Get().RegisterScene("OwnController", [] {
    engine::GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
    scenes::MakeBlockAll(canvas, true);
    engine::CreateObject("LevelTransition")->AddComponent<LevelTransition>();
    struct Opener : engine::Script {
      void Start() override { LevelTransition::Instance->ShowScene(); }
    };
    scenes::MakeMainCamera({0, 0, 0, 1})->AddComponent<Opener>();
  });
  auto game = Start();
  game->Seconds(3);
  LevelTransition* survivor = LevelTransition::Instance.Get();
  survivor->HideSceneAndLoadNext("OwnController");
  game->Seconds(1.5);
  ASSERT_EQ(Runtime::Get().ActiveSceneName(), "OwnController");
  EXPECT_EQ(LevelTransition::Instance.Get(), survivor);
  int controllers = 0;
  for (engine::GameObject* root : Runtime::Get().Roots()) {
    controllers += root->GetComponentInChildren<LevelTransition>(true) ? 1 : 0;
  }
  EXPECT_EQ(controllers, 1);
  EXPECT_FALSE(survivor->gameObject()->GetComponent<engine::Animator>()->GetBool("bClose"));
}

// ---- Splash ----

TEST_F(ShellTest, SplashCountsStartsAndLoadsHomeOnceAfterTwentySteps) {
  struct Case {
    const char* name;
    bool stored;
    int value;
    int expected;
  };
  const std::vector<Case> cases = {{"first start", false, 0, 1}, {"sixth start", true, 5, 6}, {"huge count", true, INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app::Headless::Options options;
    options.startScene = "Splash";
    app::Headless game(options);
    // The store is reset by Boot; set the stored count through a scene-less boot first.
    ASSERT_TRUE(game.Boot());
    engine::Prefs().DeleteAll();
    if (c.stored) engine::Prefs().SetInt("appStartedNumber", c.value);
    engine::LogCapture log;
    Runtime::Get().LoadSceneNow("Splash");
    EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber", -1), c.stored ? c.value : -1) << "counted before start";
    int homeFrame = -1;
    for (int frame = 1; frame <= 90; ++frame) {
      game.Frames(1);
      if (homeFrame < 0 && Runtime::Get().ActiveSceneName() == "HomeScene") homeFrame = frame;
    }
    EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), c.expected);
    // Start runs in frame 1; twenty waits of 0.05 s (three frames each) end in frame 61.
    EXPECT_EQ(homeFrame, 61);
    EXPECT_EQ(LoadedScenes(log), (std::vector<std::string>{"Splash", "HomeScene"}));
  }
}

TEST_F(ShellTest, SplashBarFillsInTwentySteps) {
  auto game = Start("Splash");
  engine::GameObject* bar = engine::Find("ProgressBar");
  ASSERT_NE(bar, nullptr);
  auto* image = bar->GetComponent<engine::UiImage>();
  std::vector<float> fills;
  float last = image->fillAmount;
  for (int i = 0; i < 70 && Runtime::Get().ActiveSceneName() == "Splash"; ++i) {
    game->Frames(1);
    if (Runtime::Get().ActiveSceneName() != "Splash") break;
    if (image->fillAmount != last) fills.push_back(last = image->fillAmount);
  }
  ASSERT_EQ(fills.size(), 20u);
  EXPECT_NEAR(fills.front(), 0.05f, 1e-6);
  EXPECT_GT(fills.back(), 1.0f);
}

}  // namespace
