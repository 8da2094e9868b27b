// Scene after scene through the game's transitions: every load arrives, and (in the sanitizer
// build, with leak detection on at exit) nothing leaks.
#include <gtest/gtest.h>

#include "tests/e2e/run_headless.hpp"

namespace {

TEST(Soak, SceneAfterSceneThroughTheTransitions) {
  const e2e::ProcessRun r = e2e::RunHeadless("--soak 24");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("soak: 24 loads, RSS"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ERROR: LeakSanitizer"), std::string::npos) << r.output;
  // Each round passes the home screen, the workshop and the eating scene.
  for (const char* scene : {"Loaded scene Gameplay\n", "Loaded scene Gameplay2", "Loaded scene TransitionScene"}) {
    EXPECT_NE(r.output.find(scene), std::string::npos) << scene;
  }
}

TEST(Soak, RejectsWhatItCannotRun) {
  for (const char* args : {"--soak 0", "--soak many", "--soak 5 --frames 3", "--soak 5 --monkey 1"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(e2e::RunHeadless(args).status, 2);
  }
}

}  // namespace
