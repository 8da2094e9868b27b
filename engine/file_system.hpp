#pragma once
/// Files and folders: the one way the engine reaches the disk and the user's folders. Declared
/// here, made by the platform (engine/platform/posix for the desktop and headless programs), so
/// the core never calls the operating system itself. Safe on any thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::files {

/// Reads the whole of `file` into `out`. Returns 0, or an errno value (ENOENT: there is no such
/// file; EFBIG: it is larger than `maxBytes`). Anything but a regular file (a folder, a FIFO,
/// a device) is not read and never blocks: `regular` becomes false and 0 is returned.
int ReadWhole(const std::filesystem::path& file, std::string& out, bool& regular, std::uintmax_t maxBytes);

/// How a replaced file survives a crash.
enum class Durability {
  /// The file and its folder are synced: after a crash at any instant the old or the new
  /// content is there, complete (saved data).
  kSynced,
  /// Readers never see half a file, but a power cut may leave an empty or cut-short one
  /// (caches whose files carry their own checks).
  kReplaceOnly,
};

/// What went wrong in WriteAtomically: the step in words (naming the files) and its errno value.
struct WriteFailure {
  std::string step;
  int error = 0;
};

/// Writes `data` to `file` through a temporary file beside it ("<name>.tmp.XXXXXX", removed
/// again on failure) that is renamed over the old one; the folder is made if it is missing.
/// True on success; on failure the old file is untouched and `failure` (if given) says why.
bool WriteAtomically(const std::filesystem::path& file, std::string_view data, Durability durability,
                     WriteFailure* failure = nullptr);

/// The steps of a synced WriteAtomically, in order: "create" (the temporary file), "write" (each
/// write call), "sync", "close", "rename" (over the old file), "sync-folder". The hook, when set,
/// is called before each step of every synced write with the step and the file being written;
/// the crash tests stop the program there. Null (the default): no hook. Set it before any write.
using DurableStepHook = void (*)(const char* step, const std::filesystem::path& file);
void SetDurableStepHook(DurableStepHook hook);

/// The prefix of the temporary files WriteAtomically makes for `file`: "<name>.tmp".
std::string TempPrefix(const std::filesystem::path& file);

/// Renames `file` to `to` unless something (even a dangling link) is already called `to`, in one
/// step where the file system can (so a file made meanwhile is never replaced either).
/// Returns 0, EEXIST, or the rename's errno value.
int RenameNoReplace(const std::filesystem::path& file, const std::filesystem::path& to);

/// The local date and time now as strftime's `format` gives it ("%Y%m%d-%H%M%S").
std::string LocalTimeText(const char* format);

/// The text of an errno value.
std::string ErrorText(int error);

/// The user's folder for `app`'s saved data: $XDG_DATA_HOME/<app> when that is set and absolute,
/// else ~/.local/share/<app>; without $HOME, ./<app>-data.
std::filesystem::path DataFolder(std::string_view app);
/// The same for caches: $XDG_CACHE_HOME/<app>, else ~/.cache/<app>; without $HOME, ./<app>-cache.
std::filesystem::path CacheFolder(std::string_view app);

/// The user's pictures folder: $XDG_PICTURES_DIR when set and absolute; else the XDG_PICTURES_DIR
/// line of user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), read strictly: only
/// XDG_PICTURES_DIR="$HOME/<path>" or XDG_PICTURES_DIR="/<path>", with no escapes, no other "$"
/// and no ".." in the path (anything else is ignored, and so is a folder that is $HOME itself);
/// else ~/Pictures. Empty without $HOME and without an absolute $XDG_PICTURES_DIR.
std::filesystem::path PicturesFolder();

/// The folder the running program's file is in; empty when the system cannot tell.
std::filesystem::path ProgramFolder();

}  // namespace engine::files
