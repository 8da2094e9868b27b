// The game killed at every step of every durable write of a real play (the daily gift, two
// sticks unlocked by videos: the file and its backup written again and again), then started
// again: what it reads back is the saved data from just before or just after that write, never a
// mix, never empty, never reset, and nothing is set aside as damaged.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "tests/e2e/run_headless.hpp"


namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::Preferences::Value>;

constexpr const char* kNow = "--now \"2026-01-01 10:00\"";

// The gift, then two sticks behind videos: three flushes that keep a backup each.
constexpr const char* kUnlocks =
    "wait 3\n"
    "tap Canvas/PopUps/DailyReward/Body/ButtonCollect\n"
    "wait 3\n"
    "tap Canvas/ButtonPlay\n"
    "wait 2.5\n"
    "expect-phase 1\n"
    "wait 1.5\n"
    "tap Canvas/ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton1\n"
    "expect-phase 2\n"
    "wait 4\n"
    "tap Canvas/StickScreen/StickShelf/Stick2\n"
    "wait 4\n"
    "tap Canvas/StickScreen/StickShelf/Stick4\n"
    "wait 4\n"
    "expect-pref Data8 0;1;2;3;5;7;8;10\n";


struct Read {
  Values values;
  bool warned = false;  ///< the store logged a warning (something damaged or unreadable)
  bool setAside = false;  ///< a ".bad-" file appeared
  bool backupGood = true;  ///< the backup, when there is one, is a complete file
};

Read ReadBack(const fs::path& dir) {
  engine::LogCapture log;
  engine::Preferences prefs;
  prefs.Open(dir / "preferences.dat");
  Read r;
  r.values = prefs.Values();
  r.warned = log.Contains("Preferences:") && (log.Contains("damaged") || log.Contains("cannot be read"));
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".bad-") != std::string::npos) r.setAside = true;
  }
  if (fs::exists(dir / "preferences.dat.bak")) {
    std::ifstream in(dir / "preferences.dat.bak", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Values backup;
    r.backupGood = engine::Preferences::Parse(text.str(), backup);
  }
  return r;
}

std::string Describe(const Values& v) {
  std::string out;
  for (const auto& [key, value] : v) {
    out += key + "=" + (std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value)) : std::get<std::string>(value)) + " ";
  }
  return out;
}

TEST(KilledWhileSaving, EveryStepOfEveryWriteLeavesTheOldOrTheNewData) {
  const fs::path root = fs::path(testing::TempDir()) / ("sugarspin-kill-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path script = root / "unlocks.txt";
  std::ofstream(script) << kUnlocks;

  // A player who has played before: a file and its backup already there.
  const fs::path base = root / "base";
  ASSERT_EQ(e2e::RunHeadless(std::string(kNow) + " --data-dir " + base.string() + " --frames 60").status, 0);
  ASSERT_EQ(e2e::RunHeadless(std::string(kNow) + " --data-dir " + base.string() + " --frames 60").status, 0);
  ASSERT_TRUE(fs::exists(base / "preferences.dat.bak"));
  const Values before = ReadBack(base).values;
  ASSERT_EQ(std::get<int32_t>(before.at("appStartedNumber")), 2);

  // The whole play once, each step of its durable writes listed.
  const fs::path traced = root / "traced";
  fs::copy(base, traced);
  const e2e::ProcessRun run = e2e::RunHeadless(std::string(kNow) + " --data-dir " + traced.string() +
                                               " --trace-writes --script " + script.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const Values after = ReadBack(traced).values;
  const std::regex line(R"(durable step (\d+): (\S+) (\S+))");
  struct Step {
    std::string what, file;
  };
  std::vector<Step> steps;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
    ASSERT_EQ(std::stoul((*it)[1]), steps.size() + 1);
    steps.push_back({(*it)[2], fs::path((*it)[3]).filename().string()});
  }
  int mainWrites = 0, backupWrites = 0;
  for (const Step& s : steps) {
    if (s.what == "rename") ++(s.file == "preferences.dat" ? mainWrites : backupWrites);
  }
  // The start, the gift and two unlocks; each after the first keeps a backup.
  ASSERT_GE(mainWrites, 4) << run.output;
  ASSERT_GE(backupWrites, 3) << run.output;

  // Killed just before each step; the data read back, and the state expected from the steps:
  // the file's content changes at the rename of the main file and nowhere else.
  std::vector<Values> states{before};  // states[j]: after j renames of the main file
  std::vector<std::pair<size_t, Values>> reads;
  for (size_t n = 1; n <= steps.size(); ++n) {
    const fs::path dir = root / ("kill-" + std::to_string(n));
    fs::copy(base, dir);
    const int status = e2e::SpawnHeadless({"--now", "2026-01-01 10:00", "--data-dir", dir.string(), "--kill-at-step",
                              std::to_string(n), "--script", script.string()});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << n << ": status " << status;
    const Read r = ReadBack(dir);
    SCOPED_TRACE("killed before step " + std::to_string(n) + " (" + steps[n - 1].what + " " + steps[n - 1].file + ")");
    EXPECT_FALSE(r.warned);
    EXPECT_FALSE(r.setAside);
    EXPECT_TRUE(r.backupGood);
    reads.emplace_back(n, r.values);
    // The first kill after each rename of the main file shows what that write stored.
    if (n >= 2 && steps[n - 2].what == "rename" && steps[n - 2].file == "preferences.dat") states.push_back(r.values);
    // And the game starts again on it.
    if (n % 7 == 0) {
      EXPECT_EQ(e2e::SpawnHeadless({"--now", "2026-01-01 10:00", "--data-dir", dir.string(), "--frames", "2"}), 0);
    }
    fs::remove_all(dir);
  }
  ASSERT_EQ(states.size(), static_cast<size_t>(mainWrites) + 1);
  EXPECT_EQ(states.back(), after);
  int renames = 0;
  for (const auto& [n, values] : reads) {
    SCOPED_TRACE("killed before step " + std::to_string(n));
    EXPECT_EQ(values, states[static_cast<size_t>(renames)]) << Describe(values) << "\nexpected " << Describe(states[renames]);
    if (steps[n - 1].what == "rename" && steps[n - 1].file == "preferences.dat") ++renames;
  }
  // Never reset, and the play's own unlocks really are among the states.
  for (const Values& v : states) EXPECT_GE(std::get<int32_t>(v.at("appStartedNumber")), 2) << Describe(v);
  EXPECT_EQ(std::get<std::string>(after.at("Data8")), "0;1;2;3;5;7;8;10");
  fs::remove_all(root);
}

}  // namespace
