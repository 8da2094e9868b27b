// The candy shelf on the real game: opened from the home screen with none, one or many candies,
// stepped and swiped, its ends greyed, left by the back key and by Home, a candy that cannot be
// read among good ones, and the grown-ups' picture behind the gate.
#include "game/shelf/shelf_scene.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/harness/game_app.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/shelf/candy_pictures.hpp"
#include "game/utility/scroll_rect_snap_controller.hpp"
#include "tests/game/popups/gate_helpers.hpp"
#include "tests/game/shelf/shelf_fixture.hpp"

namespace {

using engine::Runtime;
using engine::Vec2;

class ShelfSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SetLogEcho(false); }
  void TearDown() override {
    game.reset();
    engine::SetLogEcho(true);
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    if (!picturesDir.empty()) {
      unsetenv("XDG_PICTURES_DIR");
      std::filesystem::remove_all(picturesDir);
    }
  }

  /// The game on the home screen over a shelf of `candies`, then the shelf opened by its button.
  void OpenShelf(int candies, int width = 1080, int height = 1920, bool render = false) {
    if (dataDir.empty()) {
      ASSERT_NO_FATAL_FAILURE(Fill(candies));
    }
    app::Headless::Options options;
    options.width = width;
    options.height = height;
    options.render = render;
    options.dataDir = dataDir;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    MenuManager::bFirstLoadMainScene = false;  // no start-up popup over the home screen
    game->Seconds(4);
    ASSERT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
    std::string error;
    ASSERT_TRUE(game->Tap("Canvas/ButtonShelf", &error)) << error;
    game->Seconds(3.5);  // the cover closes and opens again, and the shelf takes touches
    ASSERT_EQ(Runtime::Get().ActiveSceneName(), ShelfScene::kSceneName);
  }
  /// A data folder of this test's own with `candies` on its shelf.
  void Fill(int candies) {
    dataDir = shelf_test::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string why;
    ASSERT_TRUE(shelf_test::FillShelf(dataDir, candies, &why)) << why;
  }
  ShelfScene* Scene() {
    engine::GameObject* cam = engine::Find("Main Camera");
    return cam ? cam->GetComponent<ShelfScene>() : nullptr;
  }
  CandyPictures* Pictures() { return Scene() ? Scene()->pictures.Get() : nullptr; }
  /// Frames until the pictures the focus wants have come (at most 10 s of real time).
  void SettlePictures() {
    CandyPictures* p = Pictures();
    ASSERT_NE(p, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!p->Settled() && std::chrono::steady_clock::now() < until) {
      game->Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(p->Settled());
  }
  static bool Greyed(const std::string& path) {
    engine::GameObject* o = engine::Find(path);
    return o && !o->GetComponent<engine::Button>()->interactable && o->GetComponent<engine::UiImage>()->color.a == 0.3f;
  }
  static bool Lit(const std::string& path) {
    engine::GameObject* o = engine::Find(path);
    return o && o->GetComponent<engine::Button>()->interactable && o->GetComponent<engine::UiImage>()->color.a == 1.0f;
  }
  bool Tap(const std::string& path) {
    std::string error;
    const bool ok = game->Tap(path, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  Vec2 Centre(const std::string& path) { return engine::ComputeGeometry(engine::Find(path)).ScreenCenter(); }
  /// A finger drawn from `from` to `to` in half a second, resting there a moment before it lifts
  /// (so the list does not fly on).
  void SlowDrag(Vec2 from, Vec2 to) {
    auto& runtime = Runtime::Get();
    runtime.PushInput({engine::InputType::PointerDown, from});
    game->Frames(1);
    for (int i = 1; i <= 30; ++i) {
      runtime.PushInput({engine::InputType::PointerMove, from + (to - from) * (i / 30.0f)});
      game->Frames(1);
    }
    game->Seconds(0.3);
    runtime.PushInput({engine::InputType::PointerUp, to});
    game->Frames(1);
  }

  std::filesystem::path dataDir;
  std::filesystem::path picturesDir;  ///< the grown-ups' pictures folder, when a test sets one
  std::unique_ptr<app::Headless> game;
};

TEST_F(ShelfSceneTest, OpensFromTheHomeScreenWithNoneOneOrManyNewestFirst) {
  struct Case {
    int candies;
    bool backGreyed, forwardGreyed;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{12, true, false}}) {
    SCOPED_TRACE(c.candies);
    dataDir.clear();
    ASSERT_NO_FATAL_FAILURE(OpenShelf(c.candies));
    ShelfScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(static_cast<int>(scene->candies.size()), c.candies);
    EXPECT_EQ(engine::Find("Canvas/EmptyShelf") != nullptr, c.candies == 0);
    EXPECT_EQ(engine::Find("Canvas/ButtonSave") != nullptr, c.candies > 0);
    EXPECT_NE(engine::Find("Canvas/ButtonHome"), nullptr);
    if (c.candies == 0) {
      EXPECT_EQ(engine::Find("Canvas/Carousel"), nullptr);
      EXPECT_EQ(scene->Focused(), -1);
      // Its play button is the way to the first candy.
      EXPECT_TRUE(Tap("Canvas/ButtonPlay"));
      game->Seconds(3.5);
      EXPECT_EQ(Runtime::Get().ActiveSceneName(), "Gameplay");
    } else {
      EXPECT_EQ(engine::Find("Canvas/Carousel/Content")->ChildCount(), c.candies);
      // The newest first, in focus and at full size.
      for (size_t i = 1; i < scene->candies.size(); ++i) EXPECT_GT(scene->candies[i - 1].seq, scene->candies[i].seq);
      EXPECT_EQ(scene->Focused(), 0);
      EXPECT_EQ(Greyed("Canvas/ButtonBackward"), c.backGreyed);
      EXPECT_EQ(Greyed("Canvas/ButtonForward"), c.forwardGreyed);
      ASSERT_NO_FATAL_FAILURE(SettlePictures());
      EXPECT_EQ(Pictures()->ShownAt(0), CandyPictures::Shown::Large);
      EXPECT_FALSE(engine::Find("Canvas/Carousel/Content/Candy0")->Find("Face/Placeholder")->ActiveSelf());
    }
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
}

TEST_F(ShelfSceneTest, ArrowsStepOneCandyAtATimeSwipesBrowseAndTheEndsGreyOut) {
  ASSERT_NO_FATAL_FAILURE(OpenShelf(3));
  ShelfScene* scene = Scene();
  // Two presses within 0.4 s step once.
  ASSERT_TRUE(Tap("Canvas/ButtonForward"));
  game->Seconds(0.1);
  ASSERT_TRUE(Tap("Canvas/ButtonForward"));
  game->Seconds(1.5);
  EXPECT_EQ(scene->Focused(), 1);
  EXPECT_TRUE(Lit("Canvas/ButtonBackward"));
  EXPECT_TRUE(Lit("Canvas/ButtonForward"));
  ASSERT_TRUE(Tap("Canvas/ButtonForward"));
  game->Seconds(1.5);
  EXPECT_EQ(scene->Focused(), 2);
  EXPECT_TRUE(Greyed("Canvas/ButtonForward"));
  // A greyed arrow does nothing.
  ASSERT_TRUE(Tap("Canvas/ButtonForward"));
  game->Seconds(1);
  EXPECT_EQ(scene->Focused(), 2);
  // A finger drawn to the right brings back the newer one, and the list settles on it.
  const Vec2 middle = Centre("Canvas/Carousel");
  const auto& content = engine::Find("Canvas/Carousel/Content")->Rect();
  SlowDrag(middle - Vec2{200, 0}, middle + Vec2{200, 0});
  game->Seconds(2);
  EXPECT_EQ(scene->Focused(), 1);
  EXPECT_EQ(content.anchoredPosition.x, scene->carousel->snapPositions[1]);
  // A quick fling to the right flies on to the newest end and settles there, on the newest.
  game->Drag(middle - Vec2{300, 0}, middle + Vec2{300, 0}, 0.2);
  game->Seconds(3);
  EXPECT_EQ(scene->Focused(), 0);
  EXPECT_EQ(content.anchoredPosition.x, scene->carousel->snapPositions[0]);
  EXPECT_TRUE(Greyed("Canvas/ButtonBackward"));
  // Three drags to the left: the oldest, and no further.
  for (int i = 0; i < 3; ++i) {
    SlowDrag(middle + Vec2{200, 0}, middle - Vec2{200, 0});
    game->Seconds(2);
  }
  EXPECT_EQ(scene->Focused(), 2);
  EXPECT_EQ(content.anchoredPosition.x, scene->carousel->snapPositions[2]);
  EXPECT_TRUE(Greyed("Canvas/ButtonForward"));
  EXPECT_TRUE(Lit("Canvas/ButtonBackward"));
}

TEST_F(ShelfSceneTest, TheBackKeyAndTheHomeButtonGoHome) {
  for (const bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "home button");
    ASSERT_NO_FATAL_FAILURE(OpenShelf(2));
    if (backKey) {
      game->Back();
    } else {
      ASSERT_TRUE(Tap("Canvas/ButtonHome"));
    }
    game->Seconds(3.5);
    EXPECT_EQ(Runtime::Get().ActiveSceneName(), "HomeScene");
    game.reset();
  }
}

TEST_F(ShelfSceneTest, ACandyThatCannotBeReadKeepsItsPlaceholderAndTheOthersShow) {
  ASSERT_NO_FATAL_FAILURE(Fill(3));
  // The middle candy's file cut short: it starts as a good picture (so it is listed) but cannot
  // be read to its end.
  std::filesystem::path broken;
  for (const auto& f : std::filesystem::directory_iterator(shelf::ShelfFolder(dataDir))) {
    if (f.path().filename().string().rfind("candy-2-", 0) == 0) broken = f.path();
  }
  ASSERT_FALSE(broken.empty());
  std::filesystem::resize_file(broken, 200);
  ASSERT_NO_FATAL_FAILURE(OpenShelf(3));
  ASSERT_EQ(Scene()->candies.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(SettlePictures());
  CandyPictures* p = Pictures();
  EXPECT_TRUE(p->Unreadable(1));
  EXPECT_TRUE(engine::Find("Canvas/Carousel/Content/Candy1")->Find("Face/Placeholder")->ActiveSelf());
  EXPECT_FALSE(engine::Find("Canvas/Carousel/Content/Candy1")->Find("Face/Picture")->ActiveSelf());
  EXPECT_EQ(p->ShownAt(0), CandyPictures::Shown::Large);
  // Past it, to the oldest: it shows.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Tap("Canvas/ButtonForward"));
    game->Seconds(1.5);
  }
  EXPECT_EQ(Scene()->Focused(), 2);
  ASSERT_NO_FATAL_FAILURE(SettlePictures());
  EXPECT_EQ(p->ShownAt(2), CandyPictures::Shown::Large);
}

TEST_F(ShelfSceneTest, TheGrownUpsSaveTheFocusedCandyOnlyThroughTheGate) {
  picturesDir = shelf_test::FreshFolder("grown-ups-pictures");
  const std::filesystem::path pictures = picturesDir;
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenShelf(2));
  auto saved = [&] {
    int n = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(pictures)) ++n;
    return n;
  };
  // As the eating scene's end popup leaves it when its Home button leaves the scene.
  MenuManager::bPopUpVisible = true;
  // The gate closed: nothing is saved.
  ASSERT_TRUE(Tap("Canvas/ButtonSave"));
  game->Seconds(1);
  ASSERT_TRUE(gate_test::GateOpen());
  engine::SendMessage(engine::Find("Canvas"), "ClosePopUpMenuEsc", std::string("PopUpGate"));
  game->Seconds(1);
  EXPECT_EQ(saved(), 0);
  // Passed: the focused candy is saved and the message says where.
  ASSERT_TRUE(Tap("Canvas/ButtonSave"));
  ASSERT_TRUE(gate_test::PassGate(*game));
  // The picture is read and written on a worker: up to 10 s of real time on a busy machine.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (MenuManager::activeMenu != "PopUpMessage" && std::chrono::steady_clock::now() < until) {
    game->Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(MenuManager::activeMenu, "PopUpMessage");
  ASSERT_EQ(saved(), 1);
  const std::filesystem::path file = std::filesystem::directory_iterator(pictures)->path();
  const std::string body = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/";
  EXPECT_EQ(engine::Find(body + "HeaderHolder/TextHeader")->GetComponent<engine::Text>()->text, "Saved");
  EXPECT_NE(engine::Find(body + "ContentHolder/TextBG/TextMessage")->GetComponent<engine::Text>()->text.find(file.string()),
            std::string::npos);
}

// Screenshots for looking: the shelf empty, with one candy, with many, and mid-glide between two,
// at three screen shapes. Skipped unless SUGARSPIN_DUMP_SCREENS names a folder.
TEST_F(ShelfSceneTest, DumpForLooking) {
  const char* dir = std::getenv("SUGARSPIN_DUMP_SCREENS");
  if (!dir || !*dir) GTEST_SKIP() << "set SUGARSPIN_DUMP_SCREENS to a folder to save the screenshots";
  const std::filesystem::path out(dir);
  std::filesystem::create_directories(out);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1536, 2048}}) {
    const std::string name = "shelf-" + std::to_string(size.w) + "x" + std::to_string(size.h);
    std::string error;
    for (const int candies : {0, 1, 12}) {
      dataDir.clear();
      ASSERT_NO_FATAL_FAILURE(OpenShelf(candies, size.w, size.h, true));
      if (candies > 0) {
        ASSERT_NO_FATAL_FAILURE(SettlePictures());
      }
      const std::string shot = candies == 0 ? "-0-empty.png" : candies == 1 ? "-1-one.png" : "-2-many.png";
      ASSERT_TRUE(game->Screenshot(out / (name + shot), &error)) << error;
      if (candies == 12) {
        // Half-way from the newest to the next.
        ASSERT_TRUE(Tap("Canvas/ButtonForward"));
        for (int frame = 0; frame < 60; ++frame) {
          ScrollRectSnapController* c = Scene()->carousel.Get();
          const float x = engine::Find("Canvas/Carousel/Content")->Rect().anchoredPosition.x;
          if (x <= (c->snapPositions[0] + c->snapPositions[1]) * 0.5f) break;
          game->Frames(1);
        }
        ASSERT_TRUE(game->Screenshot(out / (name + "-3-mid-glide.png"), &error)) << error;
        game->Seconds(1.5);
        ASSERT_NO_FATAL_FAILURE(SettlePictures());
        ASSERT_TRUE(game->Screenshot(out / (name + "-4-second.png"), &error)) << error;
      }
      game.reset();
      std::filesystem::remove_all(dataDir);
    }
    // The home screen with its shelf button.
    dataDir.clear();
    ASSERT_NO_FATAL_FAILURE(Fill(0));
    app::Headless::Options options;
    options.width = size.w;
    options.height = size.h;
    options.render = true;
    options.dataDir = dataDir;
    game = std::make_unique<app::Headless>(options);
    ASSERT_TRUE(game->Boot());
    MenuManager::bFirstLoadMainScene = false;
    game->Seconds(4);
    ASSERT_TRUE(game->Screenshot(out / (name + "-5-home.png"), &error)) << error;
    game.reset();
  }
}

}  // namespace
