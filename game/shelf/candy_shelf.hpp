#pragma once
/// The candy shelf: every candy the child finishes, kept on the device as a picture, newest first.
///
/// Where: the folder "shelf" beside the saved preferences in the data directory (ShelfFolder), so
/// `--data-dir` moves it with them. Without a data directory (the headless program's default,
/// the logic tests) the shelf lives in memory only and nothing touches the user's real folders.
///
/// The folder:
///   candy-<seq>-<madeAt>.png   one finished candy: a compressed RGBA PNG, portrait. <seq> and
///                              <madeAt> are the entry's numbers in decimal, so the file's name
///                              alone says which entry it is.
///   index                      the list of candies (below); written after the picture it adds.
///   index.bad-<date>-<time>    a damaged index, set aside (never deleted, never read again).
///   *.tmp.XXXXXX               a write that was cut short; ignored, swept by the next Add.
/// Anything else in the folder is foreign: never read as a candy, never removed.
///
/// The index, a small text file (UTF-8, "\n" line ends, nothing after the last one):
///   sugarspin-shelf 1                  the format and its version
///   <seq> <madeAt> <file>              one line per candy, oldest first; <seq> strictly
///                                      increasing, <file> exactly "candy-<seq>-<madeAt>.png"
///   end <count> <crc>                  the number of candy lines and the CRC-32 (8 lowercase hex
///                                      digits) of every byte before this line
/// Numbers are plain decimals (no sign on seq, no leading zeros, madeAt may be negative). An
/// index that is not exactly this is damaged: it is set aside and the shelf is rebuilt from the
/// candy files whose pictures can be read, in seq order. A file the index names that is missing
/// or cannot be decoded is left out of List() and Load(), never fatal.
///
/// Crash safety: Add writes the picture first and then the index, each through a temporary file,
/// fsync and rename (engine::files::WriteAtomically, synced). A crash at any moment leaves the
/// old index (the shelf as it was; a picture it doesn't name is swept later) or the new one
/// (with its picture complete on disk). Beyond kMaxCandies the oldest pictures are removed
/// only after the new index is durable. A failed write (a full disk) leaves the shelf as it was
/// and the game playing: Add returns false and says why.
///
/// Threads: every method may be called from any thread; the shelf locks itself. List() is cheap
/// (a copy of the index in memory) and fits a scene's main thread: only the shelf's first List()
/// or Add reads the folder (the index and each picture's first bytes, about a millisecond for a
/// full shelf), and List() never waits for an Add's disk writes. Add, Load and LoadThumbnail
/// read or write whole files and belong on worker threads. Adds are serialised.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "engine/render/renderer.hpp"

namespace shelf {

/// The most candies the shelf keeps; the oldest go first.
inline constexpr int kMaxCandies = 100;

/// The size of a kept candy's picture: portrait 9:16 like the reference screen, at half its
/// 1080 x 1920 canvas. Large enough for the shelf's focused candy on a phone (it takes well under
/// the screen's height there) and for a grown-up's print, a quarter of the full capture's pixels
/// on disk and in memory (100 of them are kept).
inline constexpr int kPictureWidth = 540;
inline constexpr int kPictureHeight = 960;

/// One candy on the shelf.
struct CandyEntry {
  std::uint64_t seq = 0;    ///< 1, 2, 3, … in the order the candies were made; never reused
  std::int64_t madeAt = 0;  ///< when it was made: LocalSeconds of the device's local time
  std::string file;         ///< the picture's file name in the shelf's folder
  friend bool operator==(const CandyEntry&, const CandyEntry&) = default;
};

class CandyShelf {
 public:
  /// Reads the shelf in `folder` (see the top of this file for a damaged index); "" keeps the
  /// shelf in memory only. The folder is made at the first Add. One CandyShelf per folder.
  explicit CandyShelf(std::filesystem::path folder);
  CandyShelf(const CandyShelf&) = delete;
  CandyShelf& operator=(const CandyShelf&) = delete;

  /// "" for a shelf in memory.
  const std::filesystem::path& Folder() const { return m_folder; }

  /// The candies, newest first: only entries whose picture file is present and begins as a PNG
  /// (checked when the folder is first read; a picture that goes missing later fails its Load).
  std::vector<CandyEntry> List() const;
  /// Changes every time an Add lands (and only then), so a scene showing the shelf knows to
  /// List() again.
  std::uint64_t Revision() const;

  /// Keeps `picture` as the newest candy (any size; the game gives kPictureWidth x
  /// kPictureHeight) and drops the oldest beyond kMaxCandies. Crash-safe as described above.
  /// False when the picture is empty or a write failed; `why` (if given) then says what
  /// happened, and the shelf is as it was.
  bool Add(const engine::Image& picture, std::int64_t madeAt, std::string* why = nullptr);

  /// The entry's picture; nothing when its file is missing, damaged or not a picture of ours.
  std::optional<engine::Image> Load(const CandyEntry& entry) const;
  /// The same shrunk (keeping its proportions, averaging) so that neither side is above
  /// `maxSide` pixels; a picture that fits already comes back as it is.
  std::optional<engine::Image> LoadThumbnail(const CandyEntry& entry, int maxSide) const;

 private:
  struct Impl;
  std::filesystem::path m_folder;
  std::shared_ptr<Impl> m_impl;
};

/// The shelf's folder for the saved data in `dataDir`: dataDir/"shelf"; "" for "" (in memory).
std::filesystem::path ShelfFolder(const std::filesystem::path& dataDir);

/// A local date and time as the shelf counts it: seconds since 1970-01-01 00:00 of the same
/// calendar, as if the local time were UTC (no time zone is involved, so --now gives the same
/// numbers everywhere). And back.
std::int64_t LocalSeconds(const engine::LocalDateTime& when);
engine::LocalDateTime FromLocalSeconds(std::int64_t seconds);

// ---- The game's shelf ----------------------------------------------------------------------------

/// Points the game's shelf at ShelfFolder(dataDir), after finishing the candies still being
/// kept. Called by the programs when they open the saved data (main thread).
void OpenGameShelf(const std::filesystem::path& dataDir);
/// The game's shelf (in memory until OpenGameShelf). Hold the pointer while a worker loads from
/// it: a later OpenGameShelf makes a new shelf and leaves the old one to its last holder.
std::shared_ptr<CandyShelf> GameShelf();

/// Hands a finished candy to the shelf's writer thread and returns at once (main thread; no
/// frame waits for the disk). A write that fails is logged once and the candy is not kept.
void KeepCandy(engine::Image picture, std::int64_t madeAt);
/// Waits until every candy handed to KeepCandy so far is written or given up, then stops the
/// writer thread (the program quits, the tests reset). Main thread.
void FinishKeeping();

// ---- A picture for the grown-ups ---------------------------------------------------------------

/// What ExportForGrownUps did: the file it wrote, or why there is none.
struct ExportResult {
  std::filesystem::path file;  ///< empty on failure
  std::string why;             ///< empty on success
  bool Ok() const { return !file.empty(); }
};

/// Saves `picture` as a PNG in the user's pictures folder (engine::files::PicturesFolder: the
/// XDG pictures folder, else ~/Pictures; made if missing) under a name made from `madeAt`
/// ("sugarspin-candy-YYYYMMDD-HHMMSS.png", then "-2", "-3", … when taken). Never replaces an
/// existing file. Any thread; the writing takes a moment, so not on the main thread.
ExportResult ExportForGrownUps(const engine::Image& picture, std::int64_t madeAt);

}  // namespace shelf
