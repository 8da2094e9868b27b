#pragma once
/// The preferences store: the game's only saved data.
///
/// Int and string values under string keys, a has-key test and an explicit Flush(). Values live
/// in memory; Flush() writes them to one file atomically (a new file, fsync, rename over the old
/// one, fsync of the folder), so a crash at any instant leaves either the old or the new content.
/// The file replaced by a flush is kept as "<file>.bak" (written the same crash-safe way), so
/// there is always a last good copy. A damaged file (empty, truncated, garbled) is moved aside
/// under a name that keeps it, a warning is logged, and the store starts from the backup when
/// that is good, else empty: the game starts with its defaults. A file that is there but cannot
/// be read (no permission, an I/O error) is not damaged: it stays, the store starts empty, and
/// nothing is written over it in this run (one warning says so).
///
/// Main thread only. The process-wide store is reached through Prefs(); the programs point it at
/// a file with Open(), tests use a fresh in-memory store (no file) or a temporary folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  using Value = std::variant<int32_t, std::string>;

  /// Reads `file` if it exists (see the class comment for damaged files) and makes Flush() write
  /// there. Creates the folder when needed at the first flush.
  void Open(const std::filesystem::path& file);
  /// Forgets every value and the file (an in-memory store again). Nothing is written.
  void Reset();

  bool HasKey(const std::string& key) const;
  /// The int under `key`; `def` when the key is absent or holds a string.
  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  /// The string under `key`; `def` when the key is absent or holds an int.
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Writes every value to the file atomically, first keeping the file it replaces as the backup.
  /// Returns false (and logs an error) when the file could not be written; the old file is then
  /// untouched. Without a file: does nothing, true. With nothing changed since the file was read
  /// or written: writes nothing, true. After an Open that could not read the file: writes
  /// nothing, false. Clears Dirty() on success; after a failure Dirty() stays true so that a
  /// later Flush retries.
  bool Flush();
  /// True when values changed since the last flush or open.
  bool Dirty() const { return m_dirty; }

  const std::filesystem::path& File() const { return m_file; }
  const std::map<std::string, Value>& Values() const { return m_values; }

  /// The serialized form of the values, as Flush() writes it. Exposed for tests and benchmarks.
  std::string Serialize() const;
  /// Parses the serialized form; false when the text is not a complete, valid file.
  /// `out` is replaced on success and left unchanged on failure.
  static bool Parse(const std::string& text, std::map<std::string, Value>& out);

 private:
  std::filesystem::path m_file;
  std::map<std::string, Value> m_values;
  bool m_dirty = false;
  bool m_unreadable = false;  ///< Open found a file it could not read: never write over it
  bool m_onDisk = false;      ///< the file holds exactly m_values (read or written by us)
  std::string m_lastGood;     ///< the bytes of the file as last read or written, when good
  std::string m_backup;       ///< the bytes of the backup as last read or written, when good
};

/// The process-wide store.
Preferences& Prefs();

/// The default folder of the saved data: $XDG_DATA_HOME/sugarspin, else ~/.local/share/sugarspin.
/// $XDG_DATA_HOME counts only when set, non-empty and absolute; without $HOME: ./sugarspin-data.
std::filesystem::path DefaultDataDir();

}  // namespace engine
