/*
 * Runs the file helpers against the real file system and checks both what they return and what
 * they leave on disk. The fixture gives each of its tests a fresh temporary folder, so entry
 * counts and leftovers can be checked exactly. The folder lookups need no such folder; the cache
 * one rewrites environment variables under guards that put them back. The checksum tests at the
 * end touch no files.
 */
#include "engine/file_system.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/crc32.hpp"

namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "file_system_test.XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and `tmpl` holds the
    // real folder name only after the call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code, a failed removal is ignored instead of throwing out of the teardown.
    fs::remove_all(dir, ec);
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int Entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(FileSystemTest, ReadWholeTellsFilesFromEverythingElse) {
  // The explicit length keeps the zero byte; a plain literal would end at "a".
  std::ofstream(dir / "small", std::ios::binary) << std::string("a\0b", 3);
  std::ofstream(dir / "big", std::ios::binary) << std::string(100, 'x');
  fs::create_directory(dir / "folder");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // must not block
  struct Case {
    const char* name;
    int error;
    bool regular;
    std::string content;
  };
  // The limit is 50 bytes, so the 100-byte file gives EFBIG. A folder or a pipe gives error 0 with
  // `regular` false, so a zero result alone doesn't mean that `out` holds a file's content.
  for (const Case& c : {Case{"small", 0, true, std::string("a\0b", 3)}, Case{"big", EFBIG, true, ""},
                        Case{"absent", ENOENT, true, ""}, Case{"folder", 0, false, ""},
                        Case{"fifo", 0, false, ""}}) {
    std::string out;
    bool regular = true;
    EXPECT_EQ(files::ReadWhole(dir / c.name, out, regular, 50), c.error) << c.name;
    EXPECT_EQ(regular, c.regular) << c.name;
    if (c.error == 0 && c.regular) {
      EXPECT_EQ(out, c.content) << c.name;
    }
  }
}

TEST_F(FileSystemTest, WriteAtomicallyReplacesTheFileAndLeavesNoTemporary) {
  for (files::Durability d : {files::Durability::kSynced, files::Durability::kReplaceOnly}) {
    const fs::path file = dir / "sub" / "folder" / "data.bin";  // folders made on the way
    ASSERT_TRUE(files::WriteAtomically(file, "old", d));
    ASSERT_TRUE(files::WriteAtomically(file, std::string("n\0ew", 4), d));
    EXPECT_EQ(Slurp(file), std::string("n\0ew", 4));
    // The only entry must be data.bin; a leftover temporary beside it would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // Makes the second durability mode start without the folders too.
    fs::remove_all(dir / "sub");
  }
}

TEST_F(FileSystemTest, AFailedWriteNamesItsStepAndKeepsTheOldFile) {
  const fs::path file = dir / "data.bin";
  ASSERT_TRUE(files::WriteAtomically(file, "old", files::Durability::kSynced));
  fs::create_directory(dir / "taken");  // a folder cannot be renamed over by a file
  files::WriteFailure failure;
  EXPECT_FALSE(files::WriteAtomically(dir / "taken", "new", files::Durability::kSynced, &failure));
  EXPECT_NE(failure.step.find("cannot rename"), std::string::npos) << failure.step;
  EXPECT_EQ(failure.error, EISDIR);
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(files::WriteAtomically(dir / "plain" / "inside", "new", files::Durability::kReplaceOnly, &failure));
  EXPECT_NE(failure.step.find("cannot create the folder"), std::string::npos) << failure.step;
  EXPECT_EQ(Slurp(file), "old");
  EXPECT_EQ(Entries(), 3);  // data.bin, taken, plain: no temporary left
}

TEST_F(FileSystemTest, RenameNoReplaceNeverOverwrites) {
  std::ofstream(dir / "a") << "a";
  std::ofstream(dir / "b") << "b";
  // The link's target doesn't exist, so a check that follows links would call the name free; the
  // rename must still refuse it.
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  EXPECT_EQ(files::RenameNoReplace(dir / "a", dir / "b"), EEXIST);
  EXPECT_EQ(files::RenameNoReplace(dir / "a", dir / "dangling"), EEXIST);
  EXPECT_EQ(files::RenameNoReplace(dir / "absent", dir / "c"), ENOENT);
  // Works only if the two refused renames left "a" in place.
  EXPECT_EQ(files::RenameNoReplace(dir / "a", dir / "c"), 0);
  EXPECT_EQ(Slurp(dir / "c"), "a");
  EXPECT_EQ(Slurp(dir / "b"), "b");
}

// Restores one environment variable when it goes out of scope. The value is copied, since later
// setenv calls may invalidate getenv's pointer, and an empty optional means unset, as opposed to
// set but empty. The name is kept as a pointer and must outlive the guard.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : m_name(name) {
    if (const char* v = std::getenv(name)) m_old = v;
  }
  ~EnvGuard() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(FileSystemFolders, CacheFolderFollowsXdgThenHome) {
  EnvGuard xdg("XDG_CACHE_HOME");
  EnvGuard home("HOME");
  struct Case {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* folder;
  };
  // An empty or relative XDG value counts as unset, and an empty HOME falls through to the working
  // directory.
  for (const Case& c : {Case{"/c/xdg", "/home/kid", "/c/xdg/game"}, Case{"", "/home/kid", "/home/kid/.cache/game"},
                        Case{"rel/dir", "/home/kid", "/home/kid/.cache/game"},
                        Case{nullptr, "/home/kid", "/home/kid/.cache/game"}, Case{nullptr, nullptr, "./game-cache"},
                        Case{nullptr, "", "./game-cache"}}) {
    c.xdg ? ::setenv("XDG_CACHE_HOME", c.xdg, 1) : ::unsetenv("XDG_CACHE_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(files::CacheFolder("game"), fs::path(c.folder)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(FileSystemFolders, ProgramFolderHoldsTheRunningProgram) {
  const fs::path folder = files::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::exists(folder / "sugarspin_tests"));
}

TEST(Crc32Test, MatchesTheStandardCheckValueInOneGoAndInPieces) {
  EXPECT_EQ(engine::Crc32(""), 0u);
  EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);
  const std::string text = "The quick brown fox jumps over the lazy dog, and then some more bytes.";
  EXPECT_EQ(engine::Crc32(text.substr(0, 9)), 0x5F7E3064u);  // "The quick"
  // The first piece's checksum seeds the second. Cuts at 0 and at the full length make one piece
  // empty, which must leave the running value unchanged.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{8}, size_t{17}, text.size()}) {
    const uint32_t first = engine::Crc32(0, text.data(), cut);
    EXPECT_EQ(engine::Crc32(first, text.data() + cut, text.size() - cut), engine::Crc32(text)) << cut;
  }
}

}  // namespace
