// The headless program as a player's run and as a script runner: whole processes.
#include <gtest/gtest.h>

#include "tests/e2e/run_headless.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;

using e2e::ProcessRun;
using e2e::RunHeadless;

// The search resumes one character after each hit, so overlapping hits count separately: "aa" in
// "aaa" gives 2.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// The process id keeps test programs running side by side out of each other's folders. Within one
// process nothing else tells folders apart, so two tests must not share a name: the second call
// would delete the first one's files.
fs::path TempDir(const std::string& name) {
  fs::path dir = fs::path(testing::TempDir()) / ("sugarspin-e2e-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(Headless, ARunReachesHomeAndCountsEachStart) {
  const fs::path data = TempDir("starts");
  // Both turns use the same data folder, so the second run starts on what the first one saved and
  // the stored count must go from 1 to 2.
  for (int start = 1; start <= 2; ++start) {
    const ProcessRun r = RunHeadless("--seconds 4 --data-dir " + data.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "Loaded scene Splash"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "Loaded scene HomeScene"), 1) << r.output;
    // A missing HomeScene line would give npos, the largest value, and pass here; the counts above
    // are what catch that case.
    EXPECT_LT(r.output.find("Loaded scene Splash"), r.output.find("Loaded scene HomeScene"));
    // A new store opened after the process has ended, so the number comes from the file and not
    // from memory.
    engine::Preferences prefs;
    prefs.Open(data / "preferences.dat");
    EXPECT_EQ(prefs.GetInt("appStartedNumber"), start);
  }
  fs::remove_all(data);
}

TEST(Headless, ScriptsCheckWhatTheyExpectAndReportTheLine) {
  const fs::path dir = TempDir("script");
  struct Case {
    const char* name;
    const char* script;
    int status;
    const char* output;  ///< expected in the output
  };
  const Case cases[] = {
      {"a passing script",
       "# from the first scene to home\nwait 3\nexpect-scene HomeScene\nexpect-active Canvas/ButtonPlay\n"
       "expect-inactive Canvas/NoSuchThing\nexpect-pref appStartedNumber 1\nexpect-log Loaded scene Splash\n",
       0, ""},
      {"a wrong scene", "wait 0.1\nexpect-scene HomeScene\n", 1, ":2: expected scene HomeScene, found Boot"},
      {"an unknown step", "wait 0.1\n\nfly away\n", 1, ":3: unknown step \"fly\""},
      {"a tap on nothing", "tap Canvas/Nothing\n", 1, ":1: tap: no active object at Canvas/Nothing"},
      {"a missing pref", "expect-pref TUTORIAL 1\n", 1, "found no such key"},
      {"the first visit's gift, then play",
       "wait 3\nexpect-active Canvas/PopUps/DailyReward/Body/ButtonCollect\ntap Canvas/PopUps/DailyReward/Body/ButtonCollect\n"
       "wait 3\nexpect-pref LevelReward 1\ntap Canvas/ButtonPlay\nwait 2.5\nexpect-scene Gameplay\n",
       0, ""},
      {"texts and named messages",
       "wait 3\nexpect-text Canvas/Title Sugarspin\nsend \"Main Camera\" btnPlayClick\nwait 2.5\nexpect-scene Gameplay\n", 0,
       ""},
      {"a wrong text", "wait 3\nexpect-text Canvas/Title Candy\n", 1, "expected text \"Candy\" at Canvas/Title, found \"Sugarspin\""},
      {"a message nobody handles", "wait 3\nsend Canvas NoSuchThing\n", 1, ":2: send: nothing on Canvas handles NoSuchThing"},
      {"a number that is no amount", "wait nan\n", 1, ":1: wait needs a number of seconds"},
      {"an endless drag", "drag 100 100 900 100 inf\n", 1, ":1: drag"},
      // The gift is closed with the first back, the second leaves the game from home.
      {"steps left when the game quit", "wait 3\nback\nwait 3\nback\nwait 3\n\n# done\nexpect-scene HomeScene\n", 1,
       ":5: the game quit before this step ran"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "steps.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program opens it. Opening it also empties the file of the previous case's steps.
    std::ofstream(file) << c.script;
    const ProcessRun r = RunHeadless("--script " + file.string());
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
  }
  fs::remove_all(dir);
}

TEST(Headless, RejectsBadOptions) {
  // RunHeadless puts its own clock in front of arguments that have no --now, so the closing
  // "--data-dir" really is the last word and lacks its value.
  for (const char* args : {"--size 12", "--now tomorrow", "--now \"2026-02-30 10:00\"", "--now \"2025-02-29 10:00\"",
                           "--now \"-2147483648-01-01 10:00\"", "--now \"2026-13-01 10:00\"", "--frames -3", "--bogus",
                           "--data-dir"}) {
    SCOPED_TRACE(args);
    // Status 2 means the options were refused, as opposed to 1 for a script whose step failed.
    EXPECT_EQ(RunHeadless(args).status, 2);
  }
  const ProcessRun help = RunHeadless("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
  EXPECT_EQ(RunHeadless("--now \"2028-02-29 23:59\" --frames 1").status, 0);  // a leap day is a day
}

TEST(Headless, ScreenshotsGoIntoFoldersThatDoNotExistYet) {
  const fs::path dir = TempDir("shots");
  // Only the outer folder exists at this point; "a" and "b" are left for the program to create.
  const fs::path shot = dir / "a" / "b" / "home.png";
  std::ofstream(dir / "steps.txt") << "wait 0.5\nscreenshot " << shot.string() << "\n";
  const ProcessRun r = RunHeadless("--size 108x192 --script " + (dir / "steps.txt").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(shot));
  // A file where a folder should be is reported, not a crash.
  std::ofstream(dir / "file") << "x";
  std::ofstream(dir / "steps2.txt") << "wait 0.5\nscreenshot " << (dir / "file" / "home.png").string() << "\n";
  const ProcessRun blocked = RunHeadless("--size 108x192 --script " + (dir / "steps2.txt").string());
  // A crash would not show up as 1: RunHeadless gives -1 when the shell itself dies of a signal,
  // and a shell reports a killed child as 128 plus the signal number.
  EXPECT_EQ(blocked.status, 1) << blocked.output;
  EXPECT_NE(blocked.output.find(":2: screenshot: could not create the folder"), std::string::npos) << blocked.output;
  fs::remove_all(dir);
}

}  // namespace
