// engine::files on POSIX systems: open/read without blocking on odd files, mkostemp, fsync of the
// file and of its folder, rename, the XDG folders and /proc/self/exe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/file_system.hpp"

namespace engine::files {
namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

/// Writes all of `data` to `fd`, calling `beforeWrite` before each write call; false with errno
/// set on failure.
template <class BeforeWrite>
bool WriteAll(int fd, std::string_view data, BeforeWrite beforeWrite) {
  while (!data.empty()) {
    beforeWrite();
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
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
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / app;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / below / app;
  return std::filesystem::path(".") / (std::string(app) + "-" + tail);
}

}  // namespace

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
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return EFBIG;
  }
  out.clear();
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

std::string TempPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp"; }

namespace {
DurableStepHook g_stepHook = nullptr;
}  // namespace

void SetDurableStepHook(DurableStepHook hook) { g_stepHook = hook; }

bool WriteAtomically(const std::filesystem::path& file, std::string_view data, Durability durability,
                     WriteFailure* failure) {
  const std::filesystem::path folder = FolderOf(file);
  auto fail = [&](std::string step, int err) {
    if (failure) *failure = {std::move(step), err};
    return false;
  };
  const bool sync = durability == Durability::kSynced;
  auto step = [&](const char* what) {
    if (sync && g_stepHook) g_stepHook(what, file);
  };

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + folder.string(), ec.value());

  std::string tmp = (folder / (TempPrefix(file) + ".XXXXXX")).string();
  step("create");
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file in " + folder.string(), errno);
  auto fail_tmp = [&](std::string step, int err) {
    ::unlink(tmp.c_str());
    return fail(std::move(step), err);
  };
  if (!WriteAll(fd, data, [&] { step("write"); })) {
    const int err = errno;
    ::close(fd);
    return fail_tmp("cannot write " + tmp, err);
  }
  step("sync");
  if (sync && ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail_tmp("cannot sync " + tmp, err);
  }
  step("close");
  if (::close(fd) != 0) return fail_tmp("cannot close " + tmp, errno);
  step("rename");
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    return fail_tmp("cannot rename " + tmp + " to " + file.string(), errno);
  }
  if (!sync) return true;
  // The new content is in place; make the rename itself durable.
  step("sync-folder");
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return fail("cannot open the folder " + folder.string() + " to sync it", errno);
  if (::fsync(dfd) != 0 && errno != EINVAL) {  // EINVAL: the file system cannot sync folders
    const int err = errno;
    ::close(dfd);
    return fail("cannot sync the folder " + folder.string(), err);
  }
  ::close(dfd);
  return true;
}

int RenameNoReplace(const std::filesystem::path& file, const std::filesystem::path& to) {
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(file.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, format, &tm);
  return std::string(text, n);
}

std::string ErrorText(int error) { return std::system_category().message(error); }

std::filesystem::path DataFolder(std::string_view app) { return UserFolder("XDG_DATA_HOME", ".local/share", app, "data"); }
std::filesystem::path CacheFolder(std::string_view app) { return UserFolder("XDG_CACHE_HOME", ".cache", app, "cache"); }

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine::files
