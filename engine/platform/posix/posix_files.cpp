// engine::files on POSIX systems: open/read without blocking on odd files, mkostemp, fsync of the
// file and of its folder, rename, the XDG folders and /proc/self/exe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/file_system.hpp"

namespace engine::files {
namespace {

// A bare name such as "save.dat" has an empty parent path, which the system calls cannot open; "."
// names the same folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

/// Writes all of `data` to `fd`, calling `beforeWrite` before each write call; false with errno
/// set on failure.
template <class BeforeWrite>
bool WriteAll(int fd, std::string_view data, BeforeWrite beforeWrite) {
  // write() may take fewer bytes than offered: of 10 bytes with 4 taken, the next round offers the
  // remaining 6. Empty data makes no call at all and succeeds.
  while (!data.empty()) {
    beforeWrite();
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // Interrupted by a signal before anything was written: the same bytes are offered again, and
      // beforeWrite runs again too.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

/// $<variable>/<app> when the variable is absolute, else $HOME/<below>/<app>, else ./<app>-<tail>.
std::filesystem::path UserFolder(const char* variable, const char* below, std::string_view app, const char* tail) {
  const char* xdg = std::getenv(variable);
  // A relative value is passed over and HOME decides.
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / app;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / below / app;
  return std::filesystem::path(".") / (std::string(app) + "-" + tail);
}

}  // namespace

// Returns 0 or an errno value. Something other than a regular file also returns 0, with `regular`
// false and `out` untouched, so a caller has to look at both. A read error part way leaves the
// bytes read so far in `out`.
int ReadWhole(const std::filesystem::path& file, std::string& out, bool& regular, std::uintmax_t maxBytes) {
  regular = true;
  // O_NONBLOCK: a FIFO in place of the file must not hang the game (read() of a regular file
  // ignores the flag).
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return err;
  }
  if (!S_ISREG(st.st_mode)) {
    regular = false;
    ::close(fd);
    return 0;
  }
  // Tested before `out` is cleared, so a file refused for its size leaves the caller's text as it
  // was. A size of exactly maxBytes passes.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return EFBIG;
  }
  out.clear();
  // The reported size only saves reallocations. The loop below runs until read() returns 0,
  // because some files, those in /proc for example, report size 0 and still have content.
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    out.append(buf.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

// For "save.dat" this is "save.dat.tmp"; WriteAtomically puts a dot and six random characters
// behind it.
std::string TempPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp"; }

namespace {
DurableStepHook g_stepHook = nullptr;
}  // namespace

void SetDurableStepHook(DurableStepHook hook) { g_stepHook = hook; }

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old content or the whole new one. A failure up to the rename leaves the old file
// alone and removes the temporary one. A failure after it returns false although the new content
// is already in place.
bool WriteAtomically(const std::filesystem::path& file, std::string_view data, Durability durability,
                     WriteFailure* failure) {
  const std::filesystem::path folder = FolderOf(file);
  auto fail = [&](std::string step, int err) {
    if (failure) *failure = {std::move(step), err};
    return false;
  };
  const bool sync = durability == Durability::kSynced;
  // The hook hears of a step just before it is taken, and only for synced writes.
  auto step = [&](const char* what) {
    if (sync && g_stepHook) g_stepHook(what, file);
  };

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + folder.string(), ec.value());

  // The temporary file sits in the target's own folder because rename() cannot cross file systems.
  // mkostemp overwrites the six X's inside `tmp`, so from then on `tmp` holds the real name for
  // unlink and rename.
  std::string tmp = (folder / (TempPrefix(file) + ".XXXXXX")).string();
  step("create");
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file in " + folder.string(), errno);
  auto fail_tmp = [&](std::string step, int err) {
    ::unlink(tmp.c_str());
    return fail(std::move(step), err);
  };
  if (!WriteAll(fd, data, [&] { step("write"); })) {
    // Saved first, since close() may change errno.
    const int err = errno;
    ::close(fd);
    return fail_tmp("cannot write " + tmp, err);
  }
  step("sync");
  // The data must reach the disk before the rename does; in the other order a power cut could
  // leave the final name on an empty or partial file.
  if (sync && ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail_tmp("cannot sync " + tmp, err);
  }
  step("close");
  // close() can report a write error that was held back until now. The descriptor is not closed a
  // second time, as Linux has released it even on failure.
  if (::close(fd) != 0) return fail_tmp("cannot close " + tmp, errno);
  step("rename");
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    return fail_tmp("cannot rename " + tmp + " to " + file.string(), errno);
  }
  if (!sync) return true;
  // The new content is in place; make the rename itself durable.
  step("sync-folder");
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Plain `fail` from here on: after the rename there is no temporary file left to remove.
  if (dfd < 0) return fail("cannot open the folder " + folder.string() + " to sync it", errno);
  if (::fsync(dfd) != 0 && errno != EINVAL) {  // EINVAL: the file system cannot sync folders
    const int err = errno;
    ::close(dfd);
    return fail("cannot sync the folder " + folder.string(), err);
  }
  ::close(dfd);
  return true;
}

// Returns 0 or an errno value, EEXIST when `to` is taken. Where renameat2 is available the kernel
// checks and renames in one step; the lines after it serve systems and file systems that lack the
// flag.
int RenameNoReplace(const std::filesystem::path& file, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;  // else: a file system without it
#endif
  struct stat st {};
  // lstat rather than stat, so a symbolic link pointing nowhere still counts as an existing `to`.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(file.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[64];
  // strftime returns 0 when the text and its terminator do not fit the 64 bytes, and the result is
  // then an empty string.
  const size_t n = std::strftime(text, sizeof text, format, &tm);
  return std::string(text, n);
}

std::string ErrorText(int error) { return std::system_category().message(error); }

std::filesystem::path DataFolder(std::string_view app) { return UserFolder("XDG_DATA_HOME", ".local/share", app, "data"); }
std::filesystem::path CacheFolder(std::string_view app) { return UserFolder("XDG_CACHE_HOME", ".cache", app, "cache"); }

namespace {

/// The folder of one `XDG_PICTURES_DIR="…"` line of user-dirs.dirs, or nothing (see
/// PicturesFolder for what is accepted).
std::filesystem::path PicturesLine(std::string_view line, const std::filesystem::path& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  // The key ends with the opening quote, so one more character is required for the closing one.
  // Otherwise a line that stops after the opening quote would use it as both, and the length
  // computed below would wrap around.
  if (line.substr(0, kKey.size()) != kKey || line.size() < kKey.size() + 1 || line.back() != '"') return {};
  std::string_view value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
  // Escapes and command substitution are not interpreted; a value with them is refused instead of
  // being taken literally.
  if (value.find_first_of("\\\"`") != std::string_view::npos) return {};
  std::filesystem::path base;
  constexpr std::string_view kHome = "$HOME";
  if (value.substr(0, kHome.size()) == kHome) {
    if (home.empty()) return {};
    value.remove_prefix(kHome.size());
    if (!value.empty() && value.front() != '/') return {};  // "$HOMEWORK/…" is another variable
    base = home;
  } else if (value.empty() || value.front() != '/') {
    return {};
  }
  // Only a leading $HOME is expanded, and it has been cut off by now, so a '$' still here belongs
  // to something else.
  if (value.find('$') != std::string_view::npos) return {};
  // With home "/home/u", "$HOME/Art" leaves "/Art" here. relative_path drops the leading slash,
  // because appending an absolute path would replace the base instead of extending it.
  std::filesystem::path folder = base.empty() ? std::filesystem::path(value) : base / std::filesystem::path(value).relative_path();
  // Looked for before lexically_normal, which would fold ".." away and hide it.
  for (const auto& part : folder) {
    if (part == "..") return {};
  }
  folder = folder.lexically_normal();
  // "/data/art/" ends in an empty file name, and its parent path is "/data/art"; the root itself
  // is kept.
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
  if (!home.empty() && folder == home.lexically_normal()) return {};  // "$HOME/": the folder is switched off
  return folder;
}

}  // namespace

// Tries the environment variable, then the line in user-dirs.dirs, then Pictures under HOME. The
// result is empty when none of them gives an absolute folder.
std::filesystem::path PicturesFolder() {
  const char* xdg = std::getenv("XDG_PICTURES_DIR");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg);
  const char* homeText = std::getenv("HOME");
  const std::filesystem::path home = homeText != nullptr && homeText[0] == '/' ? homeText : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path configDir =
      config != nullptr && config[0] == '/' ? std::filesystem::path(config) : home.empty() ? "" : home / ".config";
  if (!configDir.empty()) {
    std::string text;
    bool regular = true;
    if (ReadWhole(configDir / "user-dirs.dirs", text, regular, 64 * 1024) == 0 && regular) {
      std::filesystem::path found;
      size_t at = 0;
      while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The 17 characters are the key with its '='. A matching line that PicturesLine refuses
        // returns an empty path and so cancels an earlier good one, which leads to the default
        // below.
        if (line.substr(0, 17) == "XDG_PICTURES_DIR=") found = PicturesLine(line, home);  // the last one counts
        at = end + 1;
      }
      if (!found.empty()) return found;
    }
  }
  return home.empty() ? std::filesystem::path() : home / "Pictures";
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  // The link names the running executable whatever the working directory is; if it cannot be read,
  // the result is an empty path.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine::files
