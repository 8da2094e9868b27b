/*
 * Checks how the player's unlocked items move between static arrays in memory and texts in the
 * saved preferences. Loading merges the numbers in a text such as `0;2;5` into the array that
 * belongs to its key, adding unlocks without taking away any of the starting ones. Saving writes
 * the indices of the unlocked entries and flushes them to disk at once. The arrays and the
 * preferences are shared by the whole process, so both are reset around each test, and a test that
 * wants to prove something came from the store resets the arrays before loading. The last tests go
 * through a real file, one of them in a child process that is killed.
 */
#include "game/progress/game_data.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// Turns the flags into a list of positions, so a failed comparison prints the indices that differ.
// The flags true, false, true give 0 and 2.
std::vector<int> UnlockedIndices(std::span<const bool> items) {
  std::vector<int> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]) out.push_back(static_cast<int>(i));
  }
  return out;
}

// The starting unlocks of the first seven keys: size 8 gives 0, 2, 4, 6.
std::vector<int> Evens(int size) {
  std::vector<int> out;
  for (int i = 0; i < size; i += 2) out.push_back(i);
  return out;
}

const std::vector<int> kStartingSticksAndFlavors = {0, 2, 5, 7, 8, 10};

// Every key with its array's size and the entries a new player owns.
struct KeyCase {
  // Serves both as the argument of `ArrayForKey` and as the number in the store key, so 8 stands
  // for `Data8`.
  int dataNo;
  std::size_t size;
  std::vector<int> unlocked;
};
const std::vector<KeyCase> kFirstRun = {
    {1, 16, Evens(16)}, {2, 16, Evens(16)}, {3, 24, Evens(24)},
    {4, 16, Evens(16)}, {5, 8, Evens(8)},   {6, 16, Evens(16)},
    {7, 16, Evens(16)}, {8, 12, kStartingSticksAndFlavors},
    {9, 12, kStartingSticksAndFlavors},
};

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    // The store is emptied as well as the arrays, because `Init` would otherwise load what an
    // earlier test saved.
    engine::Prefs().Reset();
    GameData::ResetToInitialState();
    // The process id and the test's name keep runs side by side from sharing a folder. The path is
    // worked out once and kept, so a forked child uses its parent's folder.
    m_dir = fs::temp_directory_path() /
            ("sugarspin_game_data_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    engine::Prefs().Reset();
    GameData::ResetToInitialState();
    std::error_code ec;
    // The form with an error code does not throw, so a folder that cannot be removed does not turn
    // a finished test into a failure.
    fs::remove_all(m_dir, ec);
    engine::SetLogEcho(true);
  }
  fs::path PrefsFile() const { return m_dir / "prefs.dat"; }

  fs::path m_dir;
};

TEST_F(GameDataTest, FirstRunKeepsTheStartingUnlocksAndNoChoices) {
  // These two changes give the reset something to undo. Bow 1 is not among the starting unlocks,
  // so it would show up below if it were left over.
  GameData::SelectedShape = 2;
  GameData::UnlockedBows[1] = true;
  GameData::ResetToInitialState();  // must match what a fresh program starts with
  GameData::Init();
  for (const KeyCase& c : kFirstRun) {
    SCOPED_TRACE("Data" + std::to_string(c.dataNo));
    std::span<bool> items = GameData::ArrayForKey(c.dataNo);
    EXPECT_EQ(items.size(), c.size);
    EXPECT_EQ(UnlockedIndices(items), c.unlocked);
  }
  EXPECT_EQ(GameData::SelectedShape, 0);
  EXPECT_EQ(GameData::SelectedStick, 0);
  EXPECT_EQ(GameData::SelectedFlavor, 0);
  EXPECT_FALSE(engine::Prefs().Dirty());  // loading writes nothing
}

TEST_F(GameDataTest, KeysMapToTheirArrays) {
  // Compares addresses and not contents, since several arrays have the same size and the same
  // starting entries and could be swapped unnoticed.
  EXPECT_EQ(GameData::ArrayForKey(1).data(), GameData::UnlockedPearls.data());
  EXPECT_EQ(GameData::ArrayForKey(2).data(), GameData::UnlockedFruitsCakes.data());
  EXPECT_EQ(GameData::ArrayForKey(3).data(), GameData::UnlockedHeartsFlowers.data());
  EXPECT_EQ(GameData::ArrayForKey(4).data(), GameData::UnlockedCottonBags.data());
  EXPECT_EQ(GameData::ArrayForKey(5).data(), GameData::UnlockedBows.data());
  EXPECT_EQ(GameData::ArrayForKey(6).data(), GameData::UnlockedToys.data());
  EXPECT_EQ(GameData::ArrayForKey(7).data(), GameData::UnlockedBackgrounds.data());
  EXPECT_EQ(GameData::ArrayForKey(8).data(), GameData::UnlockedSticks.data());
  EXPECT_EQ(GameData::ArrayForKey(9).data(), GameData::UnlockedFlavors.data());
  // Keys run from 1 to 9, and a number outside that range gives an empty span instead of an error.
  EXPECT_TRUE(GameData::ArrayForKey(0).empty());
  EXPECT_TRUE(GameData::ArrayForKey(10).empty());
}

// Each saved key reaches its own array and no other.
TEST_F(GameDataTest, LoadingReadsEachKeyIntoItsArray) {
  for (int key = 1; key <= 9; ++key) {
    SCOPED_TRACE("Data" + std::to_string(key));
    // Both resets are needed in each round. Loading just adds unlocks, so entry 1 from the key
    // before would stay set and look like a misplaced load.
    engine::Prefs().Reset();
    GameData::ResetToInitialState();
    engine::Prefs().SetString("Data" + std::to_string(key), "1");
    GameData::Init();
    for (int other = 1; other <= 9; ++other) {
      // Entry 1 is locked in each starting set, so it can be true just where the saved text `1`
      // arrived.
      EXPECT_EQ(GameData::ArrayForKey(other)[1], other == key) << "array of Data" << other;
    }
  }
}

TEST_F(GameDataTest, SavedSticksAreMergedWithTheStartingOnes) {
  engine::Prefs().SetString("Data8", "0;1;2;5;7;8;10");
  engine::Prefs().SetString("Data1", "1");  // lacks the free even entries: they stay unlocked
  engine::Prefs().SetInt("Data9", 3);       // not a text: reads as missing
  GameData::Init();
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedSticks), (std::vector<int>{0, 1, 2, 5, 7, 8, 10}));
  std::vector<int> pearls = Evens(16);
  // Puts 1 between 0 and 2, because the expected list has to be in rising order like the one
  // `UnlockedIndices` returns.
  pearls.insert(pearls.begin() + 1, 1);
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedPearls), pearls);
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedFlavors), kStartingSticksAndFlavors);
}

TEST_F(GameDataTest, InitAgainChangesNothing) {
  // 23 is the last of 24 entries and 99 lies past the end, so it is dropped. In the next text `x`
  // and the empty piece count as 0, which is unlocked already.
  engine::Prefs().SetString("Data3", "1;23;99");
  engine::Prefs().SetString("Data8", "3;x;;11");
  GameData::Init();
  // Copies, not references, so the second `Init` is compared with the state before it.
  const auto hearts = GameData::UnlockedHeartsFlowers;
  const auto sticks = GameData::UnlockedSticks;
  EXPECT_TRUE(hearts[23]);
  EXPECT_TRUE(sticks[11]);
  GameData::Init();
  EXPECT_EQ(GameData::UnlockedHeartsFlowers, hearts);
  EXPECT_EQ(GameData::UnlockedSticks, sticks);
}

// Merging into an all-locked 16-entry array shows exactly which indices a text names: a piece
// that is not a plain in-range int32 counts as 0.
struct MergeCase {
  const char* name;
  // A std::string and not a C string, because one case holds a NUL byte in the middle of its text.
  std::string text;
  std::vector<int> unlocked;
};

TEST_F(GameDataTest, MergingSavedTexts) {
  // Two kinds of bad number must be kept apart. A valid int32 outside the array is dropped, so 16
  // and 2147483647 unlock nothing. A piece that is no int32 counts as 0 and unlocks entry 0, so
  // 2147483648 does that although it is just one larger.
  const std::vector<MergeCase> cases = {
      {"empty text", "", {}},
      {"saved list", "0;1;2;5;7;8;10", {0, 1, 2, 5, 7, 8, 10}},
      {"unordered and repeated", "9;3;9", {3, 9}},
      {"single index", "1", {1}},
      {"beyond the array", "20", {}},
      {"last entry and one past", "15;16", {15}},
      {"empty piece", "3;;5", {0, 3, 5}},
      {"trailing separator", "3;", {0, 3}},
      {"separator only", ";", {0}},
      {"not a number", "3;abc;5", {0, 3, 5}},
      {"negative", "-1;4", {4}},
      {"int32 minimum", "-2147483648", {}},
      {"int32 maximum", "2147483647", {}},
      {"just above int32", "2147483648;6", {0, 6}},
      {"just below int32", "-2147483649", {0}},
      {"twenty digits", "99999999999999999999", {0}},
      {"leading space", " 3", {0}},
      {"trailing space", "3 ", {0}},
      {"newline", "3\n", {0}},
      {"plus sign", "+3", {0}},
      {"trailing garbage", "3x", {0}},
      {"hex", "0x3", {0}},
      {"fraction", "1.5", {0}},
      {"lone minus", "-", {0}},
      {"minus zero", "-0", {0}},
      {"leading zeros", "007", {7}},
      {"embedded NUL", std::string("3\0", 2) + ";4", {0, 4}},
      {"other separator", "3,4", {0}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces set the flags to false. Starting from a new player's array would hide the cases
    // where a piece counts as 0.
    std::array<bool, 16> items{};
    GameData::SetUnlockedFromString(items, c.text);
    EXPECT_EQ(UnlockedIndices(items), c.unlocked);
    GameData::SetUnlockedFromString(items, c.text);  // merging again gives the same result
    EXPECT_EQ(UnlockedIndices(items), c.unlocked);
  }
}

TEST_F(GameDataTest, MergingHugeTexts) {
  // Three shapes of the same size: about five million short pieces, one number far too long for an
  // int32, and nothing but empty pieces.
  const std::size_t tenMegabytes = 10 * 1024 * 1024;
  std::string ones;
  ones.reserve(tenMegabytes);
  while (ones.size() < tenMegabytes) ones += "1;";
  std::string digits(tenMegabytes, '9');
  std::string separators(tenMegabytes, ';');

  std::array<bool, 16> items{};
  GameData::SetUnlockedFromString(items, ones);
  EXPECT_EQ(UnlockedIndices(items), (std::vector<int>{0, 1}));  // trailing ";" is one empty piece

  // Locks the entries again, since merging does not clear what the text before unlocked.
  items = {};
  GameData::SetUnlockedFromString(items, digits);
  EXPECT_EQ(UnlockedIndices(items), (std::vector<int>{0}));

  items = {};
  GameData::SetUnlockedFromString(items, separators);
  EXPECT_EQ(UnlockedIndices(items), (std::vector<int>{0}));

  // Through the store as well: a huge saved text loads and locks nothing.
  engine::Prefs().SetString("Data6", ones);
  GameData::Init();
  std::vector<int> toys = Evens(16);
  toys.insert(toys.begin() + 1, 1);
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedToys), toys);
}

TEST_F(GameDataTest, SavingWritesTheUnlockedIndices) {
  GameData::UnlockedBows[5] = true;
  // The number and the array are passed separately, so the caller has to keep them matched. Bows
  // start with 0, 2, 4 and 6, and with 5 added the text becomes `0;2;4;5;6`.
  GameData::SaveUnlocekedItemsToPP(5, GameData::UnlockedBows);
  EXPECT_EQ(engine::Prefs().GetString("Data5"), "0;2;4;5;6");

  GameData::UnlockedPearls[3] = true;
  GameData::SaveUnlocekedItemsToPP(1, GameData::UnlockedPearls);
  EXPECT_EQ(engine::Prefs().GetString("Data1"), "0;2;3;4;6;8;10;12;14");

  GameData::UnlockedHeartsFlowers[23] = true;
  GameData::SaveUnlocekedItemsToPP(3, GameData::UnlockedHeartsFlowers);
  EXPECT_EQ(engine::Prefs().GetString("Data3"), "0;2;4;6;8;10;12;14;16;18;20;22;23");

  // An array with nothing unlocked is saved as an empty text, not cut short.
  const std::array<bool, 4> none{};
  GameData::SaveUnlocekedItemsToPP(9, none);
  EXPECT_TRUE(engine::Prefs().HasKey("Data9"));
  EXPECT_EQ(engine::Prefs().GetString("Data9"), "");

  // Loading the saved texts into a fresh run gives the same arrays back.
  const auto bows = GameData::UnlockedBows;
  const auto hearts = GameData::UnlockedHeartsFlowers;
  // Wipes the arrays but not the store, so the added entries can come back just from the saved
  // texts.
  GameData::ResetToInitialState();
  GameData::Init();
  EXPECT_EQ(GameData::UnlockedBows, bows);
  EXPECT_EQ(GameData::UnlockedHeartsFlowers, hearts);
  // Key 9 was saved with nothing unlocked, yet its starting entries are there again, because
  // loading adds to them and does not replace them.
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedFlavors), kStartingSticksAndFlavors);
}

TEST_F(GameDataTest, SavingPutsTheUnlockOnDiskAtOnce) {
  // From here on the store is backed by a file. The other tests above work on the store without
  // opening one.
  engine::Prefs().Open(PrefsFile());
  GameData::Init();
  GameData::UnlockedFlavors[3] = true;
  GameData::SaveUnlocekedItemsToPP(9, GameData::UnlockedFlavors);
  EXPECT_FALSE(engine::Prefs().Dirty());

  // A second, independent store reads the file afresh, so the text it returns must have reached
  // the disk and not just the memory of the first.
  engine::Preferences reopened;
  reopened.Open(PrefsFile());
  EXPECT_EQ(reopened.GetString("Data9"), "0;2;3;5;7;8;10");
}

// A crash straight after the video's reward must not lose the stick the player paid for.
TEST_F(GameDataTest, UnlockSurvivesAKillRightAfterSaving) {
  const fs::path file = PrefsFile();
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child works on its own copy of memory and makes no gtest checks. It reports through the
  // way it ends: if the kill signal failed, it would exit with 3 and the parent's check for a
  // signal would fail.
  if (child == 0) {
    engine::Prefs().Open(file);
    GameData::Init();
    GameData::UnlockedSticks[1] = true;
    GameData::SaveUnlocekedItemsToPP(8, GameData::UnlockedSticks);
    ::raise(SIGKILL);  // no clean exit, no destructors, no later flush
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  // The parent's arrays and store never saw the child's change, so stick 1 can reach them just
  // through the file.
  engine::Prefs().Open(file);
  GameData::Init();
  EXPECT_TRUE(GameData::UnlockedSticks[1]);
  EXPECT_EQ(UnlockedIndices(GameData::UnlockedSticks), (std::vector<int>{0, 1, 2, 5, 7, 8, 10}));
}

}  // namespace
