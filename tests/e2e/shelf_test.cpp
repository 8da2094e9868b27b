// The shelf kept by the real game: two candies played to the end are both there after a
// restart, and a game killed at any step of writing a candy starts again with every earlier one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/shelf/candy_shelf.hpp"
#include "tests/e2e/run_headless.hpp"


namespace {

namespace fs = std::filesystem;
using shelf::CandyEntry;
using shelf::CandyShelf;

fs::path TempDir(const std::string& name) {
  fs::path dir = fs::path(testing::TempDir()) / ("sugarspin-shelf-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}


std::vector<std::uint64_t> Seqs(const std::vector<CandyEntry>& list) {
  std::vector<std::uint64_t> seqs;
  for (const CandyEntry& e : list) seqs.push_back(e.seq);
  return seqs;
}

TEST(ShelfPlayed, TwoCandiesPlayedToTheEndAreOnTheShelfAfterARestart) {
  const fs::path data = TempDir("two");
  for (const char* run : {"--now \"2026-03-01 09:30\" --autoplay-seed 1", "--now \"2026-03-02 16:45\" --autoplay-seed 7"}) {
    const e2e::ProcessRun r = e2e::RunHeadless(std::string(run) + " --autoplay --data-dir " + data.string());
    ASSERT_EQ(r.status, 0) << r.output;
  }
  // The game starts again on the same data and plays on; the shelf is read afresh.
  ASSERT_EQ(e2e::RunHeadless("--frames 30 --data-dir " + data.string()).status, 0);
  engine::LogCapture log;
  CandyShelf kept(shelf::ShelfFolder(data));
  const auto list = kept.List();
  ASSERT_EQ(Seqs(list), (std::vector<std::uint64_t>{2, 1}));
  EXPECT_TRUE(log.Entries().empty());
  // Made when the candy was captured, a minute or two into each run.
  const engine::LocalDateTime second = shelf::FromLocalSeconds(list[0].madeAt);
  const engine::LocalDateTime first = shelf::FromLocalSeconds(list[1].madeAt);
  EXPECT_EQ(second.day, 2);
  EXPECT_EQ(second.hour, 16);
  EXPECT_EQ(first.day, 1);
  EXPECT_EQ(first.hour, 9);
  for (const CandyEntry& e : list) {
    const auto picture = kept.Load(e);
    ASSERT_TRUE(picture) << e.file;
    EXPECT_EQ(picture->width, shelf::kPictureWidth);
    EXPECT_EQ(picture->height, shelf::kPictureHeight);
    // Something of the candy is in it: logic runs keep the captured candy itself.
    int shown = 0;
    for (size_t i = 3; i < picture->pixels.size(); i += 4) shown += picture->pixels[i] > 200;
    EXPECT_GT(shown, shelf::kPictureWidth * shelf::kPictureHeight / 50) << e.file;
  }
  fs::remove_all(data);
}

TEST(ShelfPlayed, KilledAtAnyStepOfKeepingACandyTheGameStartsWithEveryEarlierOne) {
  const fs::path root = TempDir("kill");
  // A child who has one candy on the shelf already.
  const fs::path base = root / "base";
  ASSERT_EQ(e2e::RunHeadless("--autoplay --data-dir " + base.string()).status, 0);
  ASSERT_EQ(CandyShelf(shelf::ShelfFolder(base)).List().size(), 1u);

  // The second candy once, with every step of the shelf's durable writes listed (the picture's,
  // then the index's). Only the shelf's steps are counted, so the writer thread's numbers do not
  // shift with what the main thread writes meanwhile on a busy machine.
  const fs::path traced = root / "traced";
  fs::copy(base, traced, fs::copy_options::recursive);
  const e2e::ProcessRun run = e2e::RunHeadless("--autoplay --autoplay-seed 3 --steps-in shelf --trace-writes --data-dir " + traced.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::regex line(R"(durable step (\d+): (\S+) (\S+))");
  std::vector<std::pair<long, std::string>> shelfSteps;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
    const std::string file = (*it)[3];
    if (file.find("/shelf/") != std::string::npos) shelfSteps.emplace_back(std::stol((*it)[1]), (*it)[2].str() + " " + file);
  }
  ASSERT_GE(shelfSteps.size(), 12u) << run.output;

  int old = 0, added = 0;
  for (const auto& [step, what] : shelfSteps) {
    SCOPED_TRACE("killed before step " + std::to_string(step) + ": " + what);
    const fs::path dir = root / ("kill-" + std::to_string(step));
    fs::copy(base, dir, fs::copy_options::recursive);
    const int status = e2e::SpawnHeadless({"--now", "2026-01-01 10:00", "--autoplay", "--autoplay-seed", "3", "--steps-in", "shelf", "--kill-at-step",
                              std::to_string(step), "--data-dir", dir.string()});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Started again (now and then: a start is most of a kill's time): the earlier candy is there,
    // and the new one only whole.
    if ((old + added) % 4 == 0) {
      ASSERT_EQ(e2e::SpawnHeadless({"--now", "2026-01-01 11:00", "--frames", "30", "--data-dir", dir.string()}), 0);
    }
    engine::LogCapture log;
    CandyShelf kept(shelf::ShelfFolder(dir));
    const auto seqs = Seqs(kept.List());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    if (seqs.size() == 1) {
      ++old;
    } else {
      ++added;
      EXPECT_EQ(seqs, (std::vector<std::uint64_t>{2, 1}));
    }
    for (const CandyEntry& e : kept.List()) EXPECT_TRUE(kept.Load(e)) << e.file;
    fs::remove_all(dir);
  }
  // The kills fell both before and after the index's rename.
  EXPECT_GE(old, 1);
  EXPECT_GE(added, 1);
  fs::remove_all(root);
}

}  // namespace
