// Candy after candy through the game's transitions: every load arrives, the soak goes through the
// decorating and the eating, and (in the sanitizer build, with leak detection on at exit) nothing
// leaks. A scene whose pictures were released while the player was elsewhere looks the same when
// it comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/random.hpp"
#include "engine/render/assets.hpp"
#include "engine/runtime.hpp"
#include "tests/e2e/run_headless.hpp"

namespace {

TEST(Soak, CandyAfterCandyThroughTheTransitions) {
  const e2e::ProcessRun r = e2e::RunHeadless("--soak 6");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("soak: 6 loads, RSS"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ERROR: LeakSanitizer"), std::string::npos) << r.output;
  // Each round passes the workshop with its decorating and capture, the eating scene and home.
  for (const char* line : {"[autoplay] decorated both pages", "soak: Gameplay loaded 2 times", "soak: Gameplay2 loaded 2 times",
                           "soak: HomeScene loaded 2 times", "soak: TransitionScene loaded 6 times"}) {
    EXPECT_NE(r.output.find(line), std::string::npos) << line;
  }
}

TEST(Soak, RejectsWhatItCannotRun) {
  for (const char* args : {"--soak 0", "--soak many", "--soak 5 --frames 3", "--soak 5 --monkey 1", "--texture-budget -1"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(e2e::RunHeadless(args).status, 2);
  }
}

// The workshop's shapes drawn on a first visit and again after the home screen, with nothing kept
// beyond what is in use in between, so that every picture of the workshop was released and is
// read back from the disk cache: the same pixels.
TEST(ScenePictures, AWorkshopReenteredAfterItsPicturesWereReleasedLooksTheSame) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver leaves two small blocks of its own behind after drawing the game's scenes,
  // which the leak check can neither name nor suppress (see WorkshopAutoplay).
  GTEST_SKIP() << "drawn scenes are checked in the plain build";
#endif
  namespace fs = std::filesystem;
  const fs::path cache = fs::temp_directory_path() / ("sugarspin-reentry-" + std::to_string(::getpid()));
  fs::remove_all(cache);
  engine::Assets::SetCacheDir(cache);
  const int64_t budget = engine::Assets::TextureBudget();
  engine::Assets::SetTextureBudget(0);
  app::Headless::Options options;
  options.width = 270;
  options.height = 480;
  options.render = true;
  options.startScene = "HomeScene";
  options.now = engine::LocalDateTime{2026, 12, 20, 10, 0, 0};
  {
    app::Headless game(options);
    ASSERT_TRUE(game.Boot());
    auto& runtime = engine::Runtime::Get();
    auto visitWorkshop = [&] {
      engine::Random::Restart();
      EXPECT_TRUE(runtime.LoadScene("Gameplay"));
      game.Frames(150);  // the shapes have arrived
      return game.GetRenderer()->ReadPixels();
    };
    const engine::Image first = visitWorkshop();
    const int64_t released = engine::Assets::CacheStats().released;
    EXPECT_TRUE(runtime.LoadScene("HomeScene"));
    game.Frames(2);
    EXPECT_GT(engine::Assets::CacheStats().released, released + 50) << "the workshop's pictures went at the home screen";
    const engine::Image again = visitWorkshop();
    ASSERT_EQ(again.pixels.size(), first.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i) differ += first.pixels[i] != again.pixels[i];
    EXPECT_EQ(differ, 0);
  }
  engine::Assets::SetTextureBudget(budget);
  engine::Assets::SetCacheDir({});
  fs::remove_all(cache);
}

}  // namespace
