// The candy shelf: kept pictures across reopening, the cap, damaged and foreign files, a damaged
// index, writes cut short at every step, a full disk, the writer thread, and the grown-ups' copy.
#include "game/shelf/candy_shelf.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_system.hpp"
#include "engine/log.hpp"
#include "engine/render/png.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Image;
using shelf::CandyEntry;
using shelf::CandyShelf;

// Checks that a shelf of candy pictures stays whole on disk. Tests add pictures through one
// CandyShelf and often open a second on the same folder, so that what they compare was read from
// disk and not from memory. A file name carries the candy's number and time (candy-2-200.png), and
// a text index lists the files. Some tests spoil these files, or stop a forked child partway
// through an Add. The later ones use the game's shared shelf, whose writer must be finished before
// its list is read, and the export, which depends on environment variables.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& data) {
  // Truncating means an existing file is replaced whole; writing an empty string leaves an empty
  // file, not a missing one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  // With the error code, a folder that cannot be opened gives an empty list and no exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted to be compared with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

/// A small picture that differs for every `n`: a gradient with soft transparent corners.
Image Picture(int n, int w = 18, int h = 32) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(n * 37 + x * 5);
      p[1] = static_cast<uint8_t>(n * 11 + y * 3);
      // Blue alone tells the pictures apart, since it is the same all over one picture: 199 for n
      // = 1, 99 for n = 101. Red and green may wrap past 255.
      p[2] = static_cast<uint8_t>(200 - n);
      // Every seventh diagonal is fully transparent, beginning with the top left pixel. Its colour
      // is kept, so the exact comparisons also cover colour stored under zero alpha.
      p[3] = static_cast<uint8_t>((x + y) % 7 == 0 ? 0 : 255);
    }
  }
  return img;
}

/// Noise: a picture that compresses badly, for filling a disk.
Image Noise(int w, int h) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  uint32_t s = 12345;
  // The seed is fixed, so every run gets the same picture. The 32-bit product wraps, and the top
  // byte is used because the low bits of such a generator repeat quickly.
  for (auto& b : img.pixels) b = static_cast<uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
  return img;
}

// Keeps the list's order, so one comparison checks both which candies are there and how they are
// sorted.
std::vector<std::uint64_t> Seqs(const std::vector<CandyEntry>& list) {
  std::vector<std::uint64_t> seqs;
  for (const CandyEntry& e : list) seqs.push_back(e.seq);
  return seqs;
}

class CandyShelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "candy-shelf-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the string itself becomes the
    // folder's path.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    // Only the path is set; the folder is left for the shelf to make at its first Add.
    m_shelf = m_dir / "shelf";
    engine::SetLogEcho(false);
  }
  void TearDown() override {
    engine::SetLogEcho(true);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  /// Three candies made at 100, 200, 300.
  void AddThree() {
    CandyShelf s(m_shelf);
    // A failed ASSERT leaves only this helper; the calling test would go on.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(s.Add(Picture(n), n * 100));
  }
  fs::path m_dir, m_shelf;
};

TEST_F(CandyShelfTest, KeepsCandiesNewestFirstAcrossReopeningOnDiskAndInMemory) {
  for (const bool onDisk : {true, false}) {
    SCOPED_TRACE(onDisk ? "on disk" : "in memory");
    // An empty path asks for a shelf held in memory, which must behave the same apart from the
    // files.
    const fs::path folder = onDisk ? m_shelf : fs::path();
    CandyShelf s(folder);
    EXPECT_TRUE(s.List().empty());
    // Only the difference is checked, one per Add, so the starting value may be anything.
    const std::uint64_t before = s.Revision();
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(s.Add(Picture(n), 1000 + n));
    EXPECT_EQ(s.Revision(), before + 3);
    const auto list = s.List();
    ASSERT_EQ(Seqs(list), (std::vector<std::uint64_t>{3, 2, 1}));
    EXPECT_EQ(list[0].madeAt, 1003);
    EXPECT_EQ(list[0].file, "candy-3-1003.png");
    for (const CandyEntry& e : list) {
      const auto img = s.Load(e);
      ASSERT_TRUE(img);
      // The candies were added in order to an empty shelf, so a candy's number is also the n its
      // picture was made from.
      EXPECT_EQ(img->pixels, Picture(static_cast<int>(e.seq)).pixels) << e.file;
    }
    // An entry that is not the shelf's own (another folder's file name) loads nothing.
    EXPECT_FALSE(s.Load({1, 1001, "../shelf/candy-1-1001.png"}));
    // A well-formed name is not enough either: the shelf has no candy 9.
    EXPECT_FALSE(s.Load({9, 1, "candy-9-1.png"}));
    if (onDisk) {
      CandyShelf again(folder);
      EXPECT_EQ(again.List(), list);
      EXPECT_EQ(again.Load(list[2])->pixels, Picture(1).pixels);
      EXPECT_EQ(Names(folder), (std::vector<std::string>{"candy-1-1001.png", "candy-2-1002.png", "candy-3-1003.png",
                                                          "index"}));
    }
  }
}

TEST_F(CandyShelfTest, TheHundredAndFirstCandyDropsTheOldestFile) {
  CandyShelf s(m_shelf);
  // Pictures of 4 x 4 keep a hundred and one writes quick.
  for (int n = 1; n <= shelf::kMaxCandies; ++n) ASSERT_TRUE(s.Add(Picture(n, 4, 4), n));
  EXPECT_TRUE(fs::exists(m_shelf / "candy-1-1.png"));
  ASSERT_TRUE(s.Add(Picture(101, 4, 4), 101));
  const auto list = s.List();
  ASSERT_EQ(list.size(), static_cast<size_t>(shelf::kMaxCandies));
  // Numbers go on past the cap and are not reused: after 101 Adds the list runs from 101 down to
  // 2.
  EXPECT_EQ(list.front().seq, 101u);
  EXPECT_EQ(list.back().seq, 2u);
  EXPECT_FALSE(fs::exists(m_shelf / "candy-1-1.png"));
  EXPECT_EQ(Names(m_shelf).size(), static_cast<size_t>(shelf::kMaxCandies) + 1);  // and the index
  EXPECT_EQ(CandyShelf(m_shelf).List(), list);
}

TEST_F(CandyShelfTest, DamagedMissingAndForeignFilesAreSkipped) {
  struct Case {
    const char* what;
    void (*harm)(const fs::path& candy2);
    bool listed;  ///< still listed after reopening (the damage lies past the file's head)
  };
  const Case cases[] = {
      {"missing", [](const fs::path& f) { fs::remove(f); }, false},
      {"emptied", [](const fs::path& f) { WriteBytes(f, ""); }, false},
      {"not a picture", [](const fs::path& f) { WriteBytes(f, std::string(500, 'x')); }, false},
      {"a folder in its place", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, false},
      {"cut short", [](const fs::path& f) { WriteBytes(f, ReadBytes(f).substr(0, 80)); }, true},
      {"bytes changed", [](const fs::path& f) {
         std::string b = ReadBytes(f);
         // Leaves the first 60 bytes and the last 12 as they were. In a PNG those hold the
         // signature with the header (33 bytes) and the closing chunk, so the file still looks
         // like a picture from its head and only decoding finds the damage.
         for (size_t i = 60; i < b.size() - 12; i += 7) b[i] = static_cast<char>(b[i] ^ 0x5a);
         WriteBytes(f, b);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_shelf);
    AddThree();
    c.harm(m_shelf / "candy-2-200.png");
    // Foreign things in the folder: never read, never removed.
    WriteBytes(m_shelf / "notes.txt", "hello");
    // The bytes are a good picture, so it is the name alone, with no number for its time, that
    // keeps this file off the shelf.
    WriteBytes(m_shelf / "candy-7-x.png", ReadBytes(m_shelf / "candy-1-100.png"));
    engine::LogCapture cap;
    CandyShelf s(m_shelf);
    const auto list = s.List();
    // Opening lists a candy by its file's head. The first 80 bytes of a cut file still hold that,
    // so it stays listed, while an empty or foreign file is dropped.
    EXPECT_EQ(Seqs(list), c.listed ? (std::vector<std::uint64_t>{3, 2, 1}) : (std::vector<std::uint64_t>{3, 1}));
    // Listed or not, the damaged candy gives no picture, and its neighbours still load.
    for (const CandyEntry& e : list) EXPECT_EQ(s.Load(e).has_value(), e.seq != 2) << e.file;
    // The entry is written by hand because in some cases the list no longer has it.
    EXPECT_FALSE(s.LoadThumbnail({2, 200, "candy-2-200.png"}, 10));
    ASSERT_TRUE(s.Add(Picture(4), 400));
    // The new candy follows the highest number; the gap left at 2 is not filled.
    EXPECT_EQ(s.List().front().seq, 4u);
    EXPECT_TRUE(fs::exists(m_shelf / "notes.txt"));
    EXPECT_TRUE(fs::exists(m_shelf / "candy-7-x.png"));
  }
}

TEST_F(CandyShelfTest, ADamagedIndexIsSetAsideAndTheShelfMadeAgainFromItsPictures) {
  const std::string good = [&] {
    AddThree();
    return ReadBytes(m_shelf / "index");
  }();
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    // The searched text has to occur in the index: if find fails, replace throws out_of_range.
    return s.replace(s.find(from), from.size(), to);
  };
  struct Case {
    const char* what;
    std::string index;
  };
  // The index starts with a format line, then has a line for each candy with number, time and file
  // name, and closes with "end", the count and a check sum. Each case breaks one of these rules
  // while the pictures stay good, so the list can always be made again from them.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 10)},
      {"another format", replace(good, "sugarspin-shelf 1", "sugarspin-shelf 2")},
      {"a changed number", replace(good, "2 200 candy-2-200.png", "2 201 candy-2-200.png")},
      {"a changed check sum", replace(good, "end 3 ", "end 3 0")},
      {"a path out of the folder", replace(good, "candy-2-200.png", "../candy-2-200.png")},
      {"leading zeros", replace(good, "2 200", "02 200")},
      {"text after the end", good + "more\n"},
      {"not text at all", std::string("\0\x01\x02\xff", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before set aside, so that exactly one such file can be expected below.
    for (const auto& name : Names(m_shelf)) {
      if (name.starts_with("index.bad-")) fs::remove(m_shelf / name);
    }
    WriteBytes(m_shelf / "index", c.index);
    engine::LogCapture cap;
    CandyShelf s(m_shelf);
    EXPECT_EQ(Seqs(s.List()), (std::vector<std::uint64_t>{3, 2, 1}));
    EXPECT_EQ(cap.Count("index"), 1);
    const auto names = Names(m_shelf);
    ASSERT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("index.bad-"); }),
              1);
    // The bad index was moved, not copied, and opening alone writes no new one; that waits for the
    // next Add.
    EXPECT_FALSE(fs::exists(m_shelf / "index"));
    // The next candy writes a good index again, with every candy in it.
    ASSERT_TRUE(s.Add(Picture(4), 400));
    EXPECT_EQ(Seqs(CandyShelf(m_shelf).List()), (std::vector<std::uint64_t>{4, 3, 2, 1}));
    // The next case builds its list from the pictures it finds, so candy 4 would turn up there if
    // it stayed.
    fs::remove(m_shelf / "candy-4-400.png");
    WriteBytes(m_shelf / "index", good);
  }
}

// ---- Writes cut short -------------------------------------------------------------------------

int g_stopAtStep = 0;
// Counted in the child process only. Each fork copies the parent's 0, so every run counts from the
// start.
int g_steps = 0;

void StopAtStep(const char*, const fs::path&) {
  // 42 differs from the child's own results, 0 for a kept candy and 1 for a failed Add.
  if (++g_steps == g_stopAtStep) ::_exit(42);  // as sudden as a crash: no destructor, no flush
}

TEST_F(CandyShelfTest, ACrashAtAnyStepOfAnAddLeavesTheOldShelfOrTheNewOne) {
  AddThree();
  const fs::path saved = m_dir / "saved";
  fs::copy(m_shelf, saved);
  int completed = 0, old = 0, added = 0, strays = 0;
  // Each round stops one step later. Once stop is past the last step the child finishes its Add
  // and exits with 0, which ends the loop; 100 is only a bound.
  for (int stop = 1; stop < 100 && completed == 0; ++stop) {
    SCOPED_TRACE("stopped before step " + std::to_string(stop));
    fs::remove_all(m_shelf);
    fs::copy(saved, m_shelf);
    // The stop ends the whole process, so the Add runs in a child while the parent examines the
    // folder it leaves.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      g_stopAtStep = stop;
      engine::files::SetDurableStepHook(StopAtStep);
      CandyShelf s(m_shelf);
      ::_exit(s.Add(Picture(4), 400) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 1) << "the Add failed";
    if (WEXITSTATUS(status) == 0) ++completed;

    engine::LogCapture cap;
    CandyShelf s(m_shelf);
    const auto seqs = Seqs(s.List());
    // An Add cut short is no damage and must not be logged as such. The message after << is
    // evaluated only on failure, when there is a first entry to read.
    EXPECT_TRUE(cap.Entries().empty()) << cap.Entries().front().text;
    for (const CandyEntry& e : s.List()) EXPECT_TRUE(s.Load(e)) << e.file;
    // Four candies mean the new index was already in place when the child stopped; anything else
    // must be exactly the old three.
    if (seqs.size() == 4) {
      EXPECT_EQ(seqs, (std::vector<std::uint64_t>{4, 3, 2, 1}));
      ++added;
      continue;
    }
    ASSERT_EQ(seqs, (std::vector<std::uint64_t>{3, 2, 1}));
    ++old;
    // The next candy is kept as usual and sweeps the picture the cut-short Add left.
    const bool stray = fs::exists(m_shelf / "candy-4-400.png");
    strays += stray;
    // The time differs from the cut-short Add's, so the new file cannot itself be named
    // candy-4-400.png, whatever number it gets.
    ASSERT_TRUE(s.Add(Picture(5), 500));
    EXPECT_EQ(s.List().size(), 4u);
    EXPECT_FALSE(fs::exists(m_shelf / "candy-4-400.png"));
    EXPECT_EQ(s.Load(s.List().front())->pixels, Picture(5).pixels);
  }
  EXPECT_EQ(completed, 1);
  EXPECT_GE(old, 6);    // every step up to the index's rename
  EXPECT_GE(added, 2);  // the index's folder sync, and the whole Add
  // At least one stop has to fall after the picture was in place and before the index named it, or
  // the sweep above was never tried.
  EXPECT_GE(strays, 1);
}

TEST_F(CandyShelfTest, AFullDiskLeavesTheShelfAsItWas) {
  AddThree();
  const auto before = Names(m_shelf);
  const std::string index = ReadBytes(m_shelf / "index");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // 64 KiB is far less than the noise picture needs: 200 x 200 x 4 is 160000 bytes, and they
  // hardly compress. Only the soft limit is lowered, so it can be raised again.
  limited.rlim_cur = 64 * 1024;
  // By default this signal ends the process.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  CandyShelf s(m_shelf);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string why;
  // The result is kept and the limit lifted before anything is checked, so that a failing check
  // cannot leave the later tests with the limit.
  const bool ok = s.Add(Noise(200, 200), 400, &why);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find("write"), std::string::npos) << why;
  EXPECT_EQ(Seqs(s.List()), (std::vector<std::uint64_t>{3, 2, 1}));
  // The same names as before also mean that no half-written file was left behind.
  EXPECT_EQ(Names(m_shelf), before);
  EXPECT_EQ(ReadBytes(m_shelf / "index"), index);
  // Room again: the next candy is kept.
  ASSERT_TRUE(s.Add(Picture(4), 400));
  EXPECT_EQ(Seqs(CandyShelf(m_shelf).List()), (std::vector<std::uint64_t>{4, 3, 2, 1}));
  // An image without pixels is refused.
  EXPECT_FALSE(s.Add(Image{}, 1, &why));
}

TEST_F(CandyShelfTest, ThumbnailsFitTheirBoxAndKeepTheShape) {
  CandyShelf s(m_shelf);
  ASSERT_TRUE(s.Add(Picture(1, 54, 96), 1));
  const CandyEntry e = s.List().front();
  // The longer side is brought down to maxSide and the other is rounded: for 10, 54 * 10 / 96 =
  // 5.6 gives 6. A box of 500 does not enlarge the picture, and no side falls below 1.
  const struct {
    int maxSide, w, h;
  } cases[] = {{96, 54, 96}, {500, 54, 96}, {48, 27, 48}, {10, 6, 10}, {1, 1, 1}};
  for (const auto& c : cases) {
    const auto t = s.LoadThumbnail(e, c.maxSide);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, c.w) << c.maxSide;
    EXPECT_EQ(t->height, c.h) << c.maxSide;
  }
  // A shrunk opaque area keeps its colour; a transparent one stays transparent.
  Image halves{4, 2, {}};
  for (int i = 0; i < 8; ++i) {
    // i % 4 is the column: the two left columns are opaque, the two right ones transparent but
    // still with green and blue in them.
    const bool left = i % 4 < 2;
    for (uint8_t b : {uint8_t(left ? 250 : 0), uint8_t(10), uint8_t(20), uint8_t(left ? 255 : 0)}) halves.pixels.push_back(b);
  }
  ASSERT_TRUE(s.Add(halves, 2));
  const auto t = s.LoadThumbnail(s.List().front(), 2);
  ASSERT_TRUE(t);
  // Each result pixel comes from a 2 x 2 block. The right one is all zero, so colour under zero
  // alpha does not count in the shrinking.
  EXPECT_EQ(t->pixels, (std::vector<uint8_t>{250, 10, 20, 255, 0, 0, 0, 0}));
}

TEST_F(CandyShelfTest, TheWriterKeepsCandiesAtTheKeptSizeAndFinishesBeforeQuitting) {
  shelf::OpenGameShelf(m_dir);
  EXPECT_EQ(shelf::GameShelf()->Folder(), m_dir / "shelf");
  // A capture of a wider screen: the middle 9:16 is kept, scaled to the kept size.
  Image wide{1440, 1920, std::vector<uint8_t>(1440u * 1920 * 4, 0)};
  for (int y = 0; y < 1920; ++y) {
    for (int x = 0; x < 1440; ++x) {
      uint8_t* p = &wide.pixels[(static_cast<size_t>(y) * 1440 + x) * 4];
      // 1920 * 9 / 16 is 1080, which leaves (1440 - 1080) / 2 = 180 columns to cut on each side.
      const bool middle = x >= 180 && x < 1260;
      p[0] = middle ? 200 : 0;
      p[1] = middle ? 0 : 200;
      p[3] = 255;
    }
  }
  shelf::KeepCandy(wide, 77);
  shelf::KeepCandy(Picture(2, 540, 960), 78);
  // Candies are written on another thread, so the list is complete only after this returns.
  shelf::FinishKeeping();
  const auto list = shelf::GameShelf()->List();
  ASSERT_EQ(Seqs(list), (std::vector<std::uint64_t>{2, 1}));
  // The newest comes first, so index 1 is the wide capture.
  const auto kept = shelf::GameShelf()->Load(list[1]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, shelf::kPictureWidth);
  EXPECT_EQ(kept->height, shelf::kPictureHeight);
  // Looks at both ends of the middle row. Had the whole width been squeezed in, the edges would
  // have red 0.
  for (int x : {0, 539}) EXPECT_EQ(kept->pixels[static_cast<size_t>(480 * 540 + x) * 4], 200) << x;  // no green side
  EXPECT_EQ(CandyShelf(m_dir / "shelf").List(), list);
  // Without a data folder the game's shelf is in memory: nothing on disk.
  shelf::OpenGameShelf("");
  EXPECT_TRUE(shelf::GameShelf()->Folder().empty());
  shelf::KeepCandy(Picture(3), 79);
  shelf::FinishKeeping();
  // One candy, not three: opening the game's shelf again replaced the earlier one.
  EXPECT_EQ(shelf::GameShelf()->List().size(), 1u);
}

TEST(ShelfTime, LocalSecondsCountTheCalendar) {
  // The date is counted as it stands, with no time zone: 29 February 2000 is day 11016, and 11016
  // * 86400 + 45015 for 12:30:15 gives 951827415.
  const struct {
    engine::LocalDateTime when;
    std::int64_t seconds;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1970, 1, 2, 0, 0, 1}, 86401},
      {{2000, 2, 29, 12, 30, 15}, 951827415},
      {{2026, 12, 25, 3, 34, 1}, 1798169641},
      {{1969, 12, 31, 23, 59, 59}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shelf::LocalSeconds(c.when), c.seconds);
    // Times before 1970 need the day rounded down: -1 is the last second of the day before, not a
    // negative time on day 0.
    EXPECT_EQ(shelf::FromLocalSeconds(c.seconds), c.when) << c.seconds;
  }
}

// ---- The grown-ups' copy ----------------------------------------------------------------------

class ExportTest : public CandyShelfTest {
 protected:
  void SetUp() override {
    // The base makes m_dir, which the new HOME lies in.
    CandyShelfTest::SetUp();
    for (const char* v : {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"}) {
      const char* value = std::getenv(v);
      // Copied into a string, because setenv below may invalidate the pointer. An unset variable
      // is kept apart from an empty one, so TearDown can unset it again.
      m_saved.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", (m_dir / "home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
    // WriteBytes makes no folders, so the one for user-dirs.dirs has to be there.
    fs::create_directories(m_dir / "home" / ".config");
  }
  void TearDown() override {
    for (const auto& [name, value] : m_saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    CandyShelfTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(ExportTest, ThePicturesFolderComesFromTheEnvironmentOrAStrictlyReadUserDirsFile) {
  const fs::path home = m_dir / "home";
  // Only a quoted value that is absolute or starts with $HOME/ counts, and a slash at its end is
  // dropped. Parent steps, other variables, commands, escapes and comment lines all fall back to
  // Pictures in the home folder.
  const struct {
    const char* line;
    fs::path expected;
  } cases[] = {
      {nullptr, home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pics/\"", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/\"", home / "Pictures"},  // switched off
      {"XDG_PICTURES_DIR=\"$HOME/../../etc\"", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOMEDIR/x\"", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/$(rm -rf x)\"", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\"", home / "Pictures"},
      {"XDG_PICTURES_DIR=$HOME/Bilder", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"relative/x\"", home / "Pictures"},
      {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Pictures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no file");
    fs::remove(home / ".config" / "user-dirs.dirs");
    // The line stands among a comment and another folder's entry, so the reader has to pick out
    // the right key.
    if (c.line) WriteBytes(home / ".config" / "user-dirs.dirs", "# written by a test\nXDG_MUSIC_DIR=\"$HOME/M\"\n" + std::string(c.line) + "\n");
    EXPECT_EQ(engine::files::PicturesFolder(), c.expected);
  }
  // The environment's own folder wins over the file; a relative one doesn't count.
  ::setenv("XDG_PICTURES_DIR", "/elsewhere/pictures", 1);
  EXPECT_EQ(engine::files::PicturesFolder(), fs::path("/elsewhere/pictures"));
  ::setenv("XDG_PICTURES_DIR", "pictures", 1);
  // The file of the last case is still there, but its entry is commented out, so the default is
  // what remains.
  EXPECT_EQ(engine::files::PicturesFolder(), home / "Pictures");
}

TEST_F(ExportTest, SavesIntoThePicturesFolderAndNeverOverwrites) {
  // The folder does not exist yet, so the export has to make it; the space in its name must do no
  // harm.
  const fs::path pictures = m_dir / "my pictures";
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  const std::int64_t madeAt = shelf::LocalSeconds({2026, 12, 25, 9, 5, 7});
  const auto first = shelf::ExportForGrownUps(Picture(1), madeAt);
  ASSERT_TRUE(first.Ok()) << first.why;
  // The name is the local date and time with each part padded, so 9:05:07 becomes 090507.
  EXPECT_EQ(first.file, pictures / "sugarspin-candy-20261225-090507.png");
  EXPECT_EQ(engine::png::Decode(ReadBytes(first.file), 1 << 20)->pixels, Picture(1).pixels);
  // A file already there keeps its bytes; the next picture takes the next name.
  WriteBytes(pictures / "sugarspin-candy-20261225-090507-2.png", "someone's own picture");
  const auto second = shelf::ExportForGrownUps(Picture(2), madeAt);
  ASSERT_TRUE(second.Ok()) << second.why;
  // The plain name and -2 are both taken, so the search goes on to -3.
  EXPECT_EQ(second.file, pictures / "sugarspin-candy-20261225-090507-3.png");
  EXPECT_EQ(ReadBytes(pictures / "sugarspin-candy-20261225-090507-2.png"), "someone's own picture");
  EXPECT_EQ(engine::png::Decode(ReadBytes(first.file), 1 << 20)->pixels, Picture(1).pixels);
  // The first copy, the foreign file and the second copy.
  EXPECT_EQ(Names(pictures).size(), 3u);  // no part file left
  // A folder that cannot be made: a reason, no file.
  WriteBytes(m_dir / "plain-file", "x");
  ::setenv("XDG_PICTURES_DIR", (m_dir / "plain-file" / "pics").c_str(), 1);
  // The parent of the wanted folder is a plain file, so no folder can be made in it.
  const auto failed = shelf::ExportForGrownUps(Picture(3), madeAt);
  EXPECT_FALSE(failed.Ok());
  EXPECT_FALSE(failed.why.empty());
  EXPECT_FALSE(shelf::ExportForGrownUps(Image{}, madeAt).Ok());
}

}  // namespace
