// Tests of the preferences store: values, the file format, damaged files, failures and crashes.
#include "engine/prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using Values = std::map<std::string, Preferences::Value>;
using namespace std::string_literals;

// Binary mode and raw stream buffer iterators keep NUL bytes, newlines and spaces as stored. A
// file that cannot be opened gives an empty string, the same result as an empty file.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns void because a failed ASSERT_TRUE does a plain return. That leaves this helper only, so
// the calling test goes on to its next statement.
void WriteBytes(const fs::path& file, const std::string& data) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  ASSERT_TRUE(out.good()) << file;
}

/// The names in `dir`, sorted.
std::vector<std::string> List(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code form a folder that cannot be opened gives an empty list instead of an
  // exception. Directory order is unspecified, so the sort below is what lets tests compare with a
  // fixed list.
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int CountLevel(const LogCapture& cap, LogLevel level) {
  // One local copy of the entries is used for both iterators, so begin and end belong to the same
  // container.
  const auto entries = cap.Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const engine::LogEntry& e) { return e.level == level; }));
}

class PrefsTest : public testing::Test {
 protected:
  // mkdtemp replaces the six X characters in place, so tmpl must be writable and holds the real
  // folder name afterwards. If it fails, m_dir stays empty and the test body is skipped.
  void SetUp() override {
    engine::SetLogEcho(false);
    std::string tmpl = testing::TempDir() + "/prefs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(m_dir, ec);
    engine::SetLogEcho(true);
  }
  fs::path m_dir;
};

// ------------------------------------------------------------------------------------------
// Values

TEST_F(PrefsTest, AwkwardKeysAndValuesRoundTripThroughTheFile) {
  std::string huge(10 * 1024 * 1024, '\0');
  // The low byte of i * 131 runs through all 256 values in each block of 256, and i >> 9 alters
  // the pattern every 512 bytes. For example i = 0 gives 0 while i = 512 gives 1, so a shifted or
  // repeated block would show up.
  for (size_t i = 0; i < huge.size(); ++i) huge[i] = static_cast<char>((i * 131) ^ (i >> 9));
  // The s suffix keeps embedded NULs: without it "nul\0key" would end up as "nul". Some entries
  // imitate the header and record lines of the format, which would mislead a reader that searches
  // for text. Keys must stay unique across this list and ints, because the size check below adds
  // the two sizes.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"plain", "value"},
      {"quote\"key'", "say \"hi\" and 'bye'"},
      {"new\nline", "line1\nline2\r\n\n"},
      {"semi;colon", ";;;"},
      {"equals=sign", "a=b=c"},
      {"nul\0key"s, "nul\0value\0"s},
      {"\0"s, "\0\0\0"s},
      {"utf8 ключ 🍭", "сахарная вата 🍬 ✓"},
      {"", "empty key"},
      {"empty value", ""},
      {"looks like a header", "SUGARSPIN PREFS\nversion 1\ncount 9\ncrc32 00000000\n"},
      {"s 3 4\n", "i 1 1\nx1\n"},
      {"bytes \xff\xfe\x80", "\x01\x02\xff"},
      {"huge", huge},
  };
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"zero", 0},           {"one", 1},           {"minus", -1},
      {"max", INT32_MAX},    {"min", INT32_MIN},   {"int\nnew;line=\"\0"s, 12345},
  };

  Preferences out;
  const fs::path file = m_dir / "sub" / "folder" / "prefs.dat";  // the folders do not exist yet
  out.Open(file);
  for (const auto& [k, v] : strings) out.SetString(k, v);
  for (const auto& [k, v] : ints) out.SetInt(k, v);
  ASSERT_EQ(out.Values().size(), strings.size() + ints.size());
  EXPECT_TRUE(out.Dirty());

  // The capture covers both the Flush that creates the folders and the later Open, and the check
  // that it is empty demands that neither logs a thing.
  LogCapture cap;
  ASSERT_TRUE(out.Flush());
  EXPECT_FALSE(out.Dirty());
  EXPECT_EQ(List(file.parent_path()), std::vector<std::string>{"prefs.dat"});  // no temp left
  EXPECT_EQ(ReadBytes(file), out.Serialize());

  Preferences in;
  in.Open(file);
  EXPECT_FALSE(in.Dirty());
  EXPECT_EQ(in.File(), file);
  EXPECT_TRUE(in.Values() == out.Values());
  for (const auto& [k, v] : strings) {
    EXPECT_TRUE(in.HasKey(k));
    // The fallbacks "default" here and 77 below occur nowhere in the stored values, so a lookup
    // that missed cannot pass for a hit.
    EXPECT_EQ(in.GetString(k, "default"), v) << k.substr(0, 40);
  }
  for (const auto& [k, v] : ints) EXPECT_EQ(in.GetInt(k, 77), v) << k;
  EXPECT_TRUE(cap.Entries().empty());

  // Parses the serialized bytes directly, which checks the format apart from the file handling.
  Values parsed;
  ASSERT_TRUE(Preferences::Parse(out.Serialize(), parsed));
  EXPECT_TRUE(parsed == out.Values());
}

TEST_F(PrefsTest, TypeMismatchAndAbsentKeysGiveTheDefault) {
  Preferences p;
  // The string looks like a number on purpose: GetInt must give its default 42 and not convert the
  // text to 7.
  p.SetString("name", "7");
  p.SetInt("count", 5);
  EXPECT_EQ(p.GetInt("name", 42), 42);
  EXPECT_EQ(p.GetString("count", "def"), "def");
  EXPECT_EQ(p.GetInt("absent", -3), -3);
  EXPECT_EQ(p.GetString("absent", "x"), "x");
  EXPECT_EQ(p.GetInt("absent"), 0);
  EXPECT_EQ(p.GetString("absent"), "");
  EXPECT_TRUE(p.HasKey("name"));
  EXPECT_TRUE(p.HasKey("count"));
  EXPECT_FALSE(p.HasKey("absent"));

  p.SetInt("name", 9);  // a Set replaces the type too
  EXPECT_EQ(p.GetInt("name", 42), 9);
  EXPECT_EQ(p.GetString("name", "def"), "def");
}

TEST_F(PrefsTest, DirtyDeleteResetAndInMemoryStore) {
  Preferences p;
  EXPECT_FALSE(p.Dirty());
  p.SetInt("a", 1);
  p.SetString("b", "x");
  EXPECT_TRUE(p.Dirty());
  EXPECT_TRUE(p.Flush());  // no file: nothing written, success
  EXPECT_FALSE(p.Dirty());
  EXPECT_TRUE(List(m_dir).empty());

  // This check depends on the Flush above having cleared the dirty flag. Setting an equal value
  // and deleting an absent key must both leave it clear.
  p.SetInt("a", 1);  // same value: no change
  EXPECT_FALSE(p.Dirty());
  p.DeleteKey("absent");
  EXPECT_FALSE(p.Dirty());
  p.DeleteKey("a");
  EXPECT_TRUE(p.Dirty());
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_TRUE(p.HasKey("b"));
  p.DeleteAll();
  EXPECT_TRUE(p.Values().empty());

  const fs::path file = m_dir / "prefs.dat";
  p.Open(file);
  p.SetInt("kept", 3);
  ASSERT_TRUE(p.Flush());
  p.Reset();
  EXPECT_TRUE(p.File().empty());
  EXPECT_TRUE(p.Values().empty());
  EXPECT_FALSE(p.Dirty());
  p.SetInt("kept", 4);
  EXPECT_TRUE(p.Flush());  // in memory again: the file is not touched
  // A fresh store reads what is really on disk: 3 comes from the Flush made while the file was
  // open, and 4 would mean that the Flush after Reset still reached it.
  Preferences q;
  q.Open(file);
  EXPECT_EQ(q.GetInt("kept"), 3);
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreWithoutWarning) {
  LogCapture cap;
  Preferences p;
  // The parent folder is absent as well, so neither a missing folder nor a missing file may count
  // as damage.
  p.Open(m_dir / "nothing" / "prefs.dat");
  EXPECT_TRUE(p.Values().empty());
  EXPECT_FALSE(p.Dirty());
  EXPECT_TRUE(cap.Entries().empty());
  EXPECT_TRUE(List(m_dir).empty());  // Open creates nothing
}

// ------------------------------------------------------------------------------------------
// Damaged files

std::string ValidFile() {
  // This store has no file; it only serves to produce bytes in the real format. It holds four
  // entries, a number the parse test checks, among them a negative integer and a string with a
  // newline.
  Preferences p;
  p.SetInt("level", 12);
  p.SetInt("coins", -5);
  p.SetString("name", "Mia");
  p.SetString("flavor", "strawberry\nvanilla");
  return p.Serialize();
}

TEST_F(PrefsTest, ParseRejectsEveryTruncationAndEverySingleByteChange) {
  const std::string good = ValidFile();
  Values v;
  ASSERT_TRUE(Preferences::Parse(good, v));
  ASSERT_EQ(v.size(), 4u);
  // Takes each proper prefix, from the empty string up to one byte short of the whole.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(Preferences::Parse(good.substr(0, n), v)) << "truncated to " << n;
  }
  for (size_t i = 0; i < good.size(); ++i) {
    // No mask is zero, so each XOR really changes the byte. 0x20 switches the case of an ASCII
    // letter, turning 'a' into 'A', so a parser that accepts either case anywhere in the file
    // would fail here.
    for (unsigned char x : {0x01, 0x20, 0x80, 0xff}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ x);
      EXPECT_FALSE(Preferences::Parse(bad, v)) << "byte " << i << " ^ " << int(x);
    }
  }
  // Extra bytes after a complete file must be rejected too, even when they form a second valid
  // file.
  EXPECT_FALSE(Preferences::Parse(good + "x", v));
  EXPECT_FALSE(Preferences::Parse(good + good, v));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
  const std::string good = ValidFile();
  // The fixed seed gives the same garbage on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x04;
  std::string wrong_magic = good;
  wrong_magic[0] = 'X';

  // Each pair is a label and the file's bytes. The cut of 15 bytes equals the length of a line
  // such as "crc32 00000000" with its newline, while the shorter cuts end inside other parts of
  // the file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"truncated to 1 byte", good.substr(0, 1)},
      {"truncated in the header", good.substr(0, 20)},
      {"truncated in the middle", good.substr(0, good.size() / 2)},
      {"truncated before the checksum", good.substr(0, good.size() - 15)},
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"one flipped byte", flipped},
      {"wrong magic", wrong_magic},
      {"random garbage", garbage},
      {"text garbage", "level=12\nname=Mia\n"},
  };
  int index = 0;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Each case gets its own numbered folder, so the listing below sees only the files of that
    // case.
    const fs::path dir = m_dir / std::to_string(index++);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.dat";
    WriteBytes(file, bytes);

    LogCapture cap;
    Preferences p;
    p.Open(file);
    EXPECT_TRUE(p.Values().empty());
    EXPECT_FALSE(p.Dirty());
    EXPECT_FALSE(fs::exists(file));
    const std::vector<std::string> names = List(dir);
    // Must be an ASSERT, since names[0] is read right after it.
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // name is left open because it varies from run to run.
    EXPECT_EQ(names[0].rfind("prefs.dat.bad-", 0), 0u) << names[0];
    EXPECT_EQ(ReadBytes(dir / names[0]), bytes);  // the original bytes are kept
    ASSERT_EQ(cap.Entries().size(), 1u);
    EXPECT_EQ(cap.Entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(cap.Contains(file.string()));
    EXPECT_TRUE(cap.Contains((dir / names[0]).string()));  // says where the file went

    // The next start finds nothing bad, and saving works again.
    cap.Clear();
    Preferences again;
    again.Open(file);
    EXPECT_TRUE(again.Values().empty());
    EXPECT_TRUE(cap.Entries().empty());
    // The listing must be unchanged: the second Open neither moves another file aside nor removes
    // the one kept from the first.
    EXPECT_EQ(List(dir), names);
    again.SetInt("level", 1);
    ASSERT_TRUE(again.Flush());
    Preferences third;
    third.Open(file);
    EXPECT_EQ(third.GetInt("level"), 1);
    EXPECT_TRUE(cap.Entries().empty());
  }
}

TEST_F(PrefsTest, SecondDamagedFileDoesNotOverwriteTheFirstOneMovedAside) {
  const fs::path file = m_dir / "prefs.dat";
  WriteBytes(file, "first garbage");
  Preferences p;
  p.Open(file);
  // The first Open has moved the file away, so this creates a new one under the same name and the
  // second Open has to find another free name.
  WriteBytes(file, "second garbage");
  p.Open(file);  // usually within the same second: the name gets a counter
  std::vector<std::string> contents;
  // Compares contents and not names, because the names depend on the time of the run. Two entries
  // with both texts prove that nothing was lost.
  for (const auto& name : List(m_dir)) contents.push_back(ReadBytes(m_dir / name));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PrefsTest, StaleTempFilesOfAnInterruptedFlushAreRemoved) {
  const fs::path file = m_dir / "prefs.dat";
  WriteBytes(file, ValidFile());
  // Both forms of temporary name must go, the plain suffix and the one with extra characters. The
  // file below them has the same ending but another base name, so it must survive.
  WriteBytes(m_dir / "prefs.dat.tmp", "half a fi");
  WriteBytes(m_dir / "prefs.dat.tmp.Ab12Cd", "SUGARSPIN PREFS\nver");
  WriteBytes(m_dir / "other.dat.tmp.Ab12Cd", "not ours");
  LogCapture cap;
  Preferences p;
  p.Open(file);
  EXPECT_EQ(p.GetString("name"), "Mia");
  // Only warnings and errors are ruled out, so the cleanup may still log at a lower level.
  EXPECT_EQ(CountLevel(cap, LogLevel::Warning), 0);
  EXPECT_EQ(CountLevel(cap, LogLevel::Error), 0);
  EXPECT_EQ(List(m_dir), (std::vector<std::string>{"other.dat.tmp.Ab12Cd", "prefs.dat"}));
}

// ------------------------------------------------------------------------------------------
// Flush failures

TEST_F(PrefsTest, FlushFailsWhenTheFolderCannotBeCreated) {
  // A folder cannot be created below a regular file whatever the user's rights are, so the failure
  // also happens when the tests run as root.
  const fs::path blocker = m_dir / "blocker";  // a regular file where the folder should be
  WriteBytes(blocker, "x");
  LogCapture cap;
  Preferences p;
  p.Open(blocker / "prefs.dat");
  EXPECT_TRUE(cap.Entries().empty());
  p.SetInt("level", 3);
  EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(p.Dirty());  // still unsaved
  ASSERT_EQ(cap.Entries().size(), 1u);
  EXPECT_EQ(cap.Entries()[0].level, LogLevel::Error);
  EXPECT_TRUE(cap.Contains((blocker / "prefs.dat").string()));
  EXPECT_EQ(ReadBytes(blocker), "x");
  EXPECT_EQ(List(m_dir), std::vector<std::string>{"blocker"});
}

TEST_F(PrefsTest, FailedWriteLeavesTheOldFileUntouchedAndNoTempFile) {
  const fs::path file = m_dir / "prefs.dat";
  Preferences p;
  p.Open(file);
  p.SetString("name", "Mia");
  ASSERT_TRUE(p.Flush());
  const std::string old_bytes = ReadBytes(file);

  p.SetString("big", std::string(1 << 20, 'b'));  // larger than the file size limit below
  LogCapture cap;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Lowers only the soft limit. The hard limit stays as it was, which is what allows an
  // unprivileged process to raise the soft one back afterwards.
  limited.rlim_cur = 64 * 1024;
  // The default action of SIGXFSZ ends the process, so it must be ignored before the limit takes
  // effect.
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is stored and checked later because the limit holds for the whole process. A check
  // that failed and returned here would leave it in force for the tests that follow.
  const bool ok = p.Flush();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(p.Dirty());
  EXPECT_EQ(CountLevel(cap, LogLevel::Error), 1);
  EXPECT_TRUE(cap.Contains(file.string()));
  EXPECT_EQ(ReadBytes(file), old_bytes);
  // The file the flush meant to replace was kept as the backup first.
  EXPECT_EQ(List(m_dir), (std::vector<std::string>{"prefs.dat", "prefs.dat.bak"}));
  // Only one Flush had succeeded before, so the file and its backup hold the same bytes.
  EXPECT_EQ(ReadBytes(m_dir / "prefs.dat.bak"), old_bytes);
}

// ------------------------------------------------------------------------------------------
// A file that cannot be read, the backup, and flushes with nothing to write

TEST_F(PrefsTest, FileThatCannotBeReadStaysWhereItIsAndIsNeverOverwritten) {
  // Reading /proc/self/mem at offset 0 fails with an I/O error: a real unreadable file, even
  // for root (who reads any file whatever its permissions).
  const fs::path file = m_dir / "prefs.dat";
  fs::create_symlink("/proc/self/mem", file);
  LogCapture cap;
  Preferences p;
  p.Open(file);
  EXPECT_TRUE(p.Values().empty());
  EXPECT_EQ(CountLevel(cap, LogLevel::Warning), 1);
  EXPECT_TRUE(cap.Contains("cannot be read"));
  p.SetInt("level", 3);  // the game plays on in memory
  EXPECT_EQ(p.GetInt("level"), 3);
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.Flush());
  // The one entry is the warning from Open; the two failed flushes add none.
  EXPECT_EQ(cap.Entries().size(), 1u);  // said once
  // Renaming a new file into place would replace the link itself, so finding the link intact shows
  // that no write took place.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
  EXPECT_EQ(List(m_dir), std::vector<std::string>{"prefs.dat"});
}

TEST_F(PrefsTest, DamagedFileFallsBackToTheLastGoodOne) {
  const fs::path file = m_dir / "prefs.dat";
  const fs::path backup = m_dir / "prefs.dat.bak";
  struct Case {
    const char* what;
    bool damageBackup;
    int expected;  // the value read back, 0 for defaults
  };
  // With a good backup the value read is 1 and not 2, because the backup is one Flush behind the
  // main file. With both damaged the store is empty and GetInt falls back to 0.
  for (const Case& c : {Case{"backup good", false, 1}, Case{"backup damaged too", true, 0}}) {
    SCOPED_TRACE(c.what);
    // Both cases use the same paths, so the folder is emptied to keep the first case's backup and
    // moved files out of the second.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    {
      Preferences p;
      p.Open(file);
      p.SetInt("unlocks", 1);
      ASSERT_TRUE(p.Flush());
      // The second Flush is needed to get a backup at all: it keeps the file with 1 as
      // prefs.dat.bak and then writes 2.
      p.SetInt("unlocks", 2);
      ASSERT_TRUE(p.Flush());
    }
    ASSERT_TRUE(fs::exists(backup));
    std::string bytes = ReadBytes(file);
    bytes[bytes.size() / 2] ^= 0x01;  // one flipped bit
    WriteBytes(file, bytes);
    if (c.damageBackup) WriteBytes(backup, "garbage");

    LogCapture cap;
    Preferences p;
    p.Open(file);
    EXPECT_EQ(p.GetInt("unlocks"), c.expected);
    EXPECT_EQ(CountLevel(cap, LogLevel::Warning), 1);
    // The single warning must mention the backup exactly when the values were restored from it.
    EXPECT_EQ(cap.Contains("backup"), !c.damageBackup);
    EXPECT_EQ(p.Dirty(), !c.damageBackup);  // the restored values go back into the file
    // When values were restored this writes them to the main file. When both files were damaged
    // the store is not dirty, so the Flush succeeds and the next Open again gives 0.
    ASSERT_TRUE(p.Flush());
    Preferences again;
    again.Open(file);
    EXPECT_EQ(again.GetInt("unlocks"), c.expected);
  }
}

TEST_F(PrefsTest, FlushWithNothingChangedWritesNothing) {
  const fs::path file = m_dir / "prefs.dat";
  {
    Preferences p;
    p.Open(file);
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Flush());
  }
  // Gives 0 when the file is missing.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  Preferences p;
  p.Open(file);
  ASSERT_TRUE(p.Flush());  // opened, nothing changed
  p.SetInt("a", 1);        // the same value again
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(inode(), before);  // a write renames a new file into place
  // The absence of a backup is a second sign that nothing was written, since replacing an existing
  // file would have left one.
  EXPECT_EQ(List(m_dir), std::vector<std::string>{"prefs.dat"});
  // A real change must give a different inode, which shows that the comparison above is able to
  // notice a write.
  p.SetInt("a", 2);
  ASSERT_TRUE(p.Flush());
  EXPECT_NE(inode(), before);
}

// ------------------------------------------------------------------------------------------
// Crash test: SIGKILL at random instants while a child process saves, again and again.

/// Two complete, distinguishable states. Mixing them in any way gives a map equal to neither.
Values CrashState(int which) {
  // The store has no file and only collects the map. Both states share 200 key names with
  // different values, and each adds one key of its own, which makes 201 entries.
  Preferences p;
  const std::string tag = which == 0 ? "A" : "B";
  for (int i = 0; i < 200; ++i) {
    const std::string key = "key/" + std::to_string(i);
    if (i % 3 == 0) {
      // The extra -1 keeps the states apart at i = 0, where plain negation would give 0 in both.
      // Key 0 holds 0 in one state and -1 in the other, key 3 holds 3 and -4.
      p.SetInt(key, which == 0 ? i : -i - 1);
    } else {
      // The length grows with i, so entries differ in size as well as in text. For i = 1 the first
      // state stores "A1" followed by 101 letters A.
      p.SetString(key, tag + std::to_string(i) + std::string(static_cast<size_t>(100 + i), tag[0]));
    }
  }
  p.SetString(which == 0 ? "only-a" : "only-b", tag);
  return p.Values();
}

/// What the killed child had done, in memory shared with the parent.
struct CrashShared {
  std::atomic<int> last_done;  // state of the last completed Flush, -1 for none
  std::atomic<int> flushing;   // state being flushed now, -1 when not inside Flush
  std::atomic<int> flushes;    // Flush calls completed by this child
};
// Parent and child are separate processes, and the child can die at any instruction. A lock hidden
// inside the atomic could stay held forever after the kill, so only lock-free atomics will do.
static_assert(std::atomic<int>::is_always_lock_free);

// Loops until it is killed and must not return, or the child would carry on with the parent's
// test. A failed Flush leaves through _exit, which skips the exit handlers and buffered output
// inherited from the parent.
[[noreturn]] void CrashChild(const fs::path& file, CrashShared* shared, const Values* states) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  engine::SetLogEcho(false);
  Preferences p;
  p.Open(file);
  // Starts with the state the file does not hold, so the first completed Flush changes it. A
  // last_done of 0 gives 1, while 1 or -1 gives 0.
  int which = shared->last_done.load() == 0 ? 1 : 0;
  for (;;) {
    // Needed to drop the other state's own key; without it the map would equal neither state.
    p.DeleteAll();
    for (const auto& [key, value] : states[which]) {
      if (const int32_t* n = std::get_if<int32_t>(&value)) {
        p.SetInt(key, *n);
      } else {
        p.SetString(key, std::get<std::string>(value));
      }
    }
    // The order of these stores matters. flushing is set before the Flush and cleared only after
    // last_done is updated, so at each instant at least one of them names the state on disk. If it
    // were cleared first, a kill just before last_done changed would leave a new file that neither
    // value explains.
    shared->flushing = which;
    if (!p.Flush()) ::_exit(3);
    shared->last_done = which;
    shared->flushes++;
    shared->flushing = -1;
    which ^= 1;
  }
}

TEST_F(PrefsTest, KilledDuringFlushLeavesEitherTheOldOrTheNewFile) {
  // Built before the first fork, so each child reads its own inherited copy and needs no set-up
  // time.
  const Values states[2] = {CrashState(0), CrashState(1)};
  const fs::path file = m_dir / "prefs.dat";
  // A shared anonymous mapping stays common to parent and child after fork, so the parent can read
  // the child's last stores after its death. Ordinary memory would be copied instead.
  void* mem = ::mmap(nullptr, sizeof(CrashShared), PROT_READ | PROT_WRITE,
                     MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* shared = new (mem) CrashShared{{-1}, {-1}, {0}};

  const unsigned seed = std::random_device{}();
  // The seed differs on each run, so the trace adds it to any failure message.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // At least 100 kills; on a loaded machine, where a child may finish a whole flush between
  // two kills more often, more until the kills have really landed inside flushes.
  constexpr int kKills = 100;
  constexpr int kMaxKills = 600;
  // Kept apart from the loop counter because the checks and the report after the loop need the
  // number of kills really made.
  int kills = 0;
  int verified = -1;  // the state the file holds, -1 while there is no file
  int kills_in_flush = 0;
  int temps_left = 0;
  int total_flushes = 0;
  int changes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kMaxKills; ++kill) {
    // Ends the loop once there is enough evidence. After 100 kills that means at least 25 of them
    // inside a flush, 3 temporary files seen and 5 state changes; otherwise it goes on up to 600.
    if (kill >= kKills && kills_in_flush >= kill / 4 && temps_left >= 3 && changes >= 5) break;
    kills = kill + 1;
    // Starting from the state found in the last round means that a child killed before its first
    // Flush is expected to leave exactly that state.
    shared->last_done = verified;
    shared->flushing = -1;
    shared->flushes = 0;
    // Mostly short delays (a few flushes), some long ones; a few immediate kills.
    const int delay_us = kill % 10 == 0 ? 0
                         : kill % 3 == 0 ? std::uniform_int_distribution<int>(0, 30000)(rng)
                                         : std::uniform_int_distribution<int>(0, 6000)(rng);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) CrashChild(file, shared, states);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is gone before its shared values and the folder are
    // examined, and it leaves no zombie behind.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A normal exit, such as the _exit(3) after a failed Flush, does not count as a kill and stops
    // the test.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself (a Flush failed?), status " << status;

    const int last_done = shared->last_done;
    const int flushing = shared->flushing;
    total_flushes += shared->flushes;
    if (flushing != -1) ++kills_in_flush;
    // Must come before the Open below, which removes the leftover temporary files that are counted
    // here.
    for (const auto& name : List(m_dir)) {
      // The main file's temporary or the backup's: a kill inside either write.
      if (name.rfind("prefs.dat.tmp", 0) == 0 || name.rfind("prefs.dat.bak.tmp", 0) == 0) ++temps_left;
    }

    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay_us) +
                 " us, last done " + std::to_string(last_done) + ", flushing " +
                 std::to_string(flushing));
    LogCapture cap;
    Preferences p;
    p.Open(file);
    EXPECT_EQ(CountLevel(cap, LogLevel::Warning), 0);
    EXPECT_EQ(CountLevel(cap, LogLevel::Error), 0);
    int found = -1;
    if (p.Values() == states[0]) {
      found = 0;
    } else if (p.Values() == states[1]) {
      found = 1;
    } else {
      // An empty store is acceptable only when there is no main file, as after a kill before the
      // first save was complete.
      ASSERT_TRUE(p.Values().empty()) << "a mix of states: " << p.Values().size() << " keys";
      ASSERT_FALSE(fs::exists(file)) << "the file exists but holds no state";
    }
    // Exactly the last completed state, or the one whose Flush was cut.
    const bool allowed = found == last_done || (flushing != -1 && found == flushing);
    // With last_done 0 and flushing 1 the file may hold either state. With flushing -1 it must
    // match last_done, so a completed save that went missing fails here.
    ASSERT_TRUE(allowed) << "found state " << found;
    std::vector<std::string> names = List(m_dir);
    // The backup may or may not exist at this point, so it is taken out before the exact
    // comparison. That comparison also proves that Open removed the temporary files.
    std::erase(names, "prefs.dat.bak");
    EXPECT_EQ(names, found == -1 ? std::vector<std::string>{} : std::vector<std::string>{"prefs.dat"});
    if (fs::exists(m_dir / "prefs.dat.bak")) {  // the backup is always a whole state too
      Values backup;
      // Parsed directly and not through Open, so the backup is judged on its own bytes.
      ASSERT_TRUE(Preferences::Parse(ReadBytes(m_dir / "prefs.dat.bak"), backup));
      EXPECT_TRUE(backup == states[0] || backup == states[1]);
    }
    // A child can complete an even number of flushes and end where it began: from state 0 it
    // writes 1, then 0, and this round adds no change.
    if (found != verified) ++changes;
    verified = found;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::munmap(mem, sizeof(CrashShared));
  std::printf("[ crash    ] %d kills in %.2f s: %d inside Flush, %d left a temp file, "
              "%d flushes completed, the state changed %d times\n",
              kills, seconds, kills_in_flush, temps_left, total_flushes, changes);
  // The kills must really land inside flushes, and the file must really change between them.
  EXPECT_GE(kills_in_flush, kills / 4);
  EXPECT_GE(temps_left, 3);
  EXPECT_GE(changes, 5);
}

// ------------------------------------------------------------------------------------------
// The process-wide store and the data folder

TEST(PrefsGlobalTest, PrefsIsOneProcessWideStore) {
  // Compares addresses, so two equal but separate stores would fail.
  EXPECT_EQ(&engine::Prefs(), &engine::Prefs());
  EXPECT_TRUE(engine::Prefs().File().empty());  // in memory until a program opens a file
}

// Puts an environment variable back when the scope ends, also when a failed assertion returns
// early, so that later tests see the original value.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : m_name(name) {
    // The text is copied because a later setenv may invalidate the pointer from getenv. An unset
    // variable leaves m_old without a value, which differs from a variable set to an empty string,
    // and the destructor restores each case as it was.
    if (const char* v = std::getenv(name)) m_old = v;
  }
  ~EnvGuard() {
    if (m_old) {
      ::setenv(m_name, m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name);
    }
  }

 private:
  // Not owned: the name must outlive the guard, as the string literals used below do.
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(PrefsGlobalTest, DefaultDataDirFollowsXdgThenHome) {
  // Both guards must exist before the first setenv, since they record the values present when they
  // are constructed.
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  ::setenv("HOME", "/home/kid", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(engine::DefaultDataDir(), fs::path("/data/xdg/sugarspin"));
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty variable counts as unset, so the path comes from HOME.
  EXPECT_EQ(engine::DefaultDataDir(), fs::path("/home/kid/.local/share/sugarspin"));
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_EQ(engine::DefaultDataDir(), fs::path("/home/kid/.local/share/sugarspin"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::DefaultDataDir(), fs::path("/home/kid/.local/share/sugarspin"));
  ::unsetenv("HOME");
  // With neither variable set the result is relative, so it depends on the current working folder.
  EXPECT_EQ(engine::DefaultDataDir(), fs::path("./sugarspin-data"));
}

}  // namespace
