// The game played by the headless program: the autoplay bot from the first scene through the
// workshop and the eating scene back home, and scripts that wind the stick with drag-path and
// check the phase.
#include <gtest/gtest.h>

#include "tests/e2e/run_headless.hpp"

#include "engine/render/renderer.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2e::ProcessRun;
using e2e::RunHeadless;

fs::path TempDir(const std::string& name) {
  fs::path dir = fs::path(testing::TempDir()) / ("sugarspin-workshop-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

/// Expects each of `lines` in the output, in this order.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << output;
    at = found + line.size();
  }
}

TEST(WorkshopAutoplay, PlaysTheWholeRoadOnFreshDataAndAgainOnTheSavedData) {
  const fs::path data = TempDir("autoplay");
  const std::string args = "--autoplay --now \"2024-05-06 10:00\" --data-dir " + data.string();

  const ProcessRun first = RunHeadless(args);
  EXPECT_EQ(first.status, 0) << first.output;
  ExpectInOrder(first.output, {"[autoplay] start: seed 1", "[autoplay] tap collect on the daily reward", "[autoplay] tap play",
                               "Loaded scene Gameplay", "[autoplay] tap shape ", "[autoplay] tap stick ",
                               "[autoplay] tap flavour ", "[autoplay] tap the machine's start button",
                               "[autoplay] wind the stick over the bowl", "[autoplay] the candy is wound",
                               "[autoplay] tap group 1", "[autoplay] tap one of the pearls", "[autoplay] tap group 2",
                               "[autoplay] tap group 3",
                               "[autoplay] drag one of the hearts and flowers against the candy's edge",
                               "[autoplay] one of the hearts and flowers stopped at the candy's edge at (",
                               "[autoplay] turn and grow one of the hearts and flowers with the handle",
                               "[autoplay] one of the hearts and flowers turned from ", "[autoplay] tap one more of the hearts",
                               "[autoplay] tap delete on the tool",
                               "[autoplay] deleted the last heart or flower: the decorations went from 4 to 3",
                               "[autoplay] hold the strip's arrow", "[autoplay] tap locked item",
                               "[autoplay] the video was watched", "[autoplay] tap next: the second decorating page",
                               "[autoplay] tap group 4", "[autoplay] tap group 5", "[autoplay] tap group 7",
                               "[autoplay] tap a toy", "[autoplay] drag the toy to the right",
                               "[autoplay] the toy stopped at the toys' edge at (1.", "[autoplay] decorated both pages",
                               "[autoplay] tap next: the snapshot and the eating",
                               "Loaded scene Gameplay2", "[autoplay] tap tap to eat", "[autoplay] bite 1, ",
                               "[autoplay] the candy is eaten, in ", "[autoplay] tap home on the end popup",
                               "Loaded scene HomeScene", "[autoplay] done after"});
  EXPECT_NE(first.output.find("home again"), std::string::npos) << first.output;

  // The handle's drag turned the heart by the bot's 35 degrees and grew it by a fifth of the frame.
  const std::string turned = "one of the hearts and flowers turned from ";
  const size_t turnAt = first.output.find(turned);
  ASSERT_NE(turnAt, std::string::npos) << first.output;
  float turnFrom = 0, turnTo = 0, sizeFrom = 0, sizeTo = 0;
  ASSERT_EQ(std::sscanf(first.output.c_str() + turnAt + turned.size(), "%f to %f degrees and grew from %f to %f", &turnFrom,
                        &turnTo, &sizeFrom, &sizeTo),
            4)
      << first.output.substr(turnAt, 160);
  EXPECT_NEAR(turnTo - turnFrom, 35, 1);
  EXPECT_NEAR(sizeFrom, 160, 0.5) << "a fresh decoration";
  EXPECT_NEAR(sizeTo, 180 * 1.2f - 20, 2);

  // The heart it paid for with the video is saved at once and is there for the next run.
  const std::string watched = "the video was watched: item ";
  const size_t at = first.output.find(watched);
  ASSERT_NE(at, std::string::npos) << first.output;
  const int unlocked = std::atoi(first.output.c_str() + at + watched.size()) - 1;
  std::string hearts;
  for (int i = 0; i < 24; ++i) {
    if (i % 2 == 0 || i == unlocked) hearts += (hearts.empty() ? "" : ";") + std::to_string(i);
  }
  const fs::path check = data / "check.txt";
  std::ofstream(check) << "expect-pref Data3 " << hearts << "\n";
  const ProcessRun saved = RunHeadless("--script " + check.string() + " --data-dir " + data.string());
  EXPECT_EQ(saved.status, 0) << saved.output;

  // The second run finds the reward taken and the tutorials seen, and picks with another seed.
  const ProcessRun second = RunHeadless(args + " --autoplay-seed 7");
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output.find("daily reward"), std::string::npos) << second.output;
  ExpectInOrder(second.output, {"[autoplay] start: seed 7", "[autoplay] tap play", "[autoplay] tap shape ",
                                "[autoplay] wind the stick over the bowl", "[autoplay] the video was watched",
                                "[autoplay] done after"});
  EXPECT_EQ(second.output.find(watched + std::to_string(unlocked + 1) + " "), std::string::npos)
      << "the heart unlocked in the first run is not asked for again\n"
      << second.output;
  fs::remove_all(data);
}

// The whole road drawn, small: every milestone saved, the captured candy among them with its
// shape in the alpha (nothing in the corners, candy in the middle).
TEST(WorkshopAutoplay, SavesTheMilestonesAndTheCapturedPicturesOfTheWholeRoad) {
#if defined(__SANITIZE_ADDRESS__)
  // Drawing the splash screen leaves two small blocks of the GL driver's, which SDL unloads at
  // quit, so the leak check can neither name nor suppress them; the undrawn road above runs here.
  GTEST_SKIP() << "drawn runs are checked in the plain build";
#endif
  const fs::path dir = TempDir("shots");
  const ProcessRun r = RunHeadless("--autoplay --size 270x480 --screenshot-dir " + dir.string());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* name : {"11-candy-done", "18-captured-candy", "19-captured-toys", "20-wrapped", "21-unwrapped",
                           "22-half-eaten", "24-end-popup", "25-home-again"}) {
    EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".png"))) << name;
  }
  std::string error;
  const engine::Image candy = engine::LoadImageFile(dir / "18-captured-candy.png", 0, 0, &error);
  ASSERT_EQ(candy.width, 270) << error;
  ASSERT_EQ(candy.height, 480);
  auto alpha = [&](int x, int y) { return candy.pixels[(static_cast<size_t>(y) * candy.width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(2, 2), 0);
  EXPECT_EQ(alpha(267, 477), 0);
  int candyPixels = 0;
  for (int y = 0; y < candy.height; ++y) {
    for (int x = 0; x < candy.width; ++x) candyPixels += alpha(x, y) > 200;
  }
  EXPECT_GT(candyPixels, 270 * 480 / 50) << "the captured candy is nearly empty";
  fs::remove_all(dir);
}

TEST(WorkshopAutoplay, FailsWithTheStepItWasOnWhenTimeRunsOut) {
  const ProcessRun r = RunHeadless("--autoplay --autoplay-limit 12");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("autoplay did not play the candy to the end: the time limit of 12.0 s ran out waiting for"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("[autoplay] done"), std::string::npos) << r.output;
}

TEST(WorkshopAutoplay, RejectsOptionsThatDoNotGoTogether) {
  for (const char* args : {"--autoplay --script steps.txt", "--autoplay --seconds 5", "--autoplay-seed -1",
                           "--autoplay-seed x", "--autoplay-limit 0", "--screenshot-dir shots"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunHeadless(args).status, 2);
  }
  const ProcessRun help = RunHeadless("--help");
  EXPECT_NE(help.output.find("--autoplay"), std::string::npos);
  EXPECT_NE(help.output.find("--screenshot-dir DIR"), std::string::npos);
}

// From the workshop's start to the machine and its stick, at 1080 x 1920: the head of a stick held
// at (x, 200) is over the bowl for x from about 220 to 700.
constexpr const char* kToTheStick =
    "expect-phase 1\n"
    "wait 1.5\n"
    "tap Canvas/ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton2\n"
    "expect-phase 2\n"
    "wait 4\n"
    "tap Canvas/StickScreen/StickShelf/Stick3\n"
    "expect-phase 3\n"
    "wait 5.5\n"
    "tap Canvas/FlavorScreen/FlavorShelf/Flavor8\n"
    "wait-phase 6 15\n"
    "wait 9\n"
    "tap Canvas/MachineScreen/MachineHolder/Machine/Frame/ButtonMachineOn\n"
    "wait 5\n";
constexpr const char* kGrip = "Canvas/CandyArea/StickHolder/CottonStick/Stick";

TEST(WorkshopScripts, DragPathWindsTheStickAndPhasesAreChecked) {
  const fs::path dir = TempDir("script");
  const std::string toStick = kToTheStick;
  const std::string grip = kGrip;
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* output;  ///< expected in the output
  };
  const Case cases[] = {
      {"ten seconds over the bowl wind the candy", toStick + "drag-path " + grip + " 300 200 630 200 10\nexpect-phase 6\nwait-phase 10 8\n",
       0, ""},
      {"five seconds are not enough", toStick + "drag-path " + grip + " 300 200 630 200 5\nwait-phase 10 8\n", 1,
       ":15: expected phase 10 within 8 s, found 6"},
      {"a stick held still winds nothing", toStick + "drag-path " + grip + " 463 200 463 200 10\nwait-phase 10 8\n", 1,
       ":15: expected phase 10 within 8 s, found 6"},
      {"the wrong phase", "wait 0.5\nexpect-phase 2\n", 1, ":2: expected phase 2, found 1"},
      {"a phase that does not come", "wait-phase 3 2\n", 1, ":1: expected phase 3 within 2 s, found 1"},
      {"a drag on nothing", "drag-path Canvas/Nothing 1 2 3 4 1\n", 1, ":1: drag-path: no active object at Canvas/Nothing"},
      {"a drag with a number missing", "drag-path " + grip + " 1 2 3 4\n", 1, ":1: drag-path needs PATH X1 Y1 X2 Y2 SECONDS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "steps.txt";
    std::ofstream(file) << c.script;
    const ProcessRun r = RunHeadless("--start Gameplay --script " + file.string());
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
  }
  // Outside the workshop there is no phase to check.
  std::ofstream(dir / "home.txt") << "wait 3\nexpect-phase 1\n";
  const ProcessRun home = RunHeadless("--script " + (dir / "home.txt").string());
  EXPECT_EQ(home.status, 1);
  EXPECT_NE(home.output.find(":2: expect-phase: no workshop controller on \"Main Camera\" (scene HomeScene)"), std::string::npos)
      << home.output;
  fs::remove_all(dir);
}

}  // namespace
