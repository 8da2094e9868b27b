#include "engine/prefs.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/crc32.hpp"
#include "engine/file_system.hpp"
#include "engine/log.hpp"

// ---------------------------------------------------------------------------------------------
// File format (version 1)
//
// A byte-exact, length-prefixed text format. Every line ends with "\n"; numbers are plain
// decimal ASCII without sign (except int values), without leading zeros.
//
//   SUGARSPIN PREFS\n                       magic line
//   version 1\n                             format version
//   count <N>\n                             number of entries
//   <N entries>
//   crc32 <8 lowercase hex digits>\n        CRC-32 (IEEE 802.3, as zlib) of every byte before
//                                           this line
//
// Each entry:
//
//   <t> <klen> <vlen>\n<key bytes><value bytes>\n
//
// where <t> is 'i' (int32) or 's' (string), <klen>/<vlen> are the byte lengths of the key and
// the value. A string value is stored raw, so keys and values may hold any bytes (NUL, newlines,
// quotes, non-UTF-8...). An int value is stored as its canonical decimal text ("-12", "0").
// Entries are written in key order; keys are unique.
//
// The parser is strict: the file must end exactly after the checksum line, the checksum must
// match, the entry count must match, every length must fit in the file, no duplicate keys, int
// values must be canonical and in range. Any deviation (empty file, truncation at any byte,
// any flipped byte, garbage, another version) makes the whole file invalid.
// ---------------------------------------------------------------------------------------------

namespace engine {
namespace {

constexpr std::string_view kMagic = "SUGARSPIN PREFS\n";
constexpr std::string_view kVersionTag = "version ";
constexpr std::string_view kCountTag = "count ";
constexpr std::string_view kCrcTag = "crc32 ";
constexpr uint64_t kVersion = 1;
constexpr size_t kTrailerSize = 6 + 8 + 1;  // "crc32 " + 8 hex digits + "\n"
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;  // larger files are treated as damaged

void AppendNumber(std::string& out, uint64_t n) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;
  out.append(buf, end);
}

std::string IntText(int32_t v) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, end);
}

std::string HexCrc(uint32_t crc) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s(8, '0');
  for (int i = 7; i >= 0; --i) {
    s[static_cast<size_t>(i)] = kHex[crc & 0xFu];
    crc >>= 4;
  }
  return s;
}

/// A cursor over the text being parsed.
class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}

  bool Literal(std::string_view lit) {
    if (m_text.substr(m_pos, lit.size()) != lit) return false;
    m_pos += lit.size();
    return true;
  }
  bool Char(char c) {
    if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
    ++m_pos;
    return true;
  }
  /// A decimal number without sign or leading zeros.
  bool Number(uint64_t& out) {
    const size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
    const size_t len = m_pos - start;
    if (len == 0 || len > 19 || (len > 1 && m_text[start] == '0')) return false;
    auto [ptr, ec] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, out);
    return ec == std::errc() && ptr == m_text.data() + m_pos;
  }
  bool Bytes(uint64_t n, std::string_view& out) {
    if (n > m_text.size() - m_pos) return false;
    out = m_text.substr(m_pos, static_cast<size_t>(n));
    m_pos += static_cast<size_t>(n);
    return true;
  }
  size_t Remaining() const { return m_text.size() - m_pos; }

 private:
  std::string_view m_text;
  size_t m_pos = 0;
};

/// Parses `text`; nullptr on success (then `out` holds the values), else why it failed.
const char* ParseText(std::string_view text, std::map<std::string, Preferences::Value>& out) {
  if (text.empty()) return "the file is empty";
  if (text.substr(0, kMagic.size()) != kMagic) {
    return kMagic.substr(0, text.size()) == text ? "the file is truncated" : "wrong magic header";
  }
  if (text.size() < kMagic.size() + kTrailerSize) return "the file is truncated";

  // Checksum first: it covers everything before the fixed-size trailer line.
  const std::string_view body = text.substr(0, text.size() - kTrailerSize);
  const std::string_view trailer = text.substr(text.size() - kTrailerSize);
  if (trailer.substr(0, kCrcTag.size()) != kCrcTag || trailer.back() != '\n') {
    return "the file is truncated (no checksum line)";
  }
  if (trailer.substr(kCrcTag.size(), 8) != HexCrc(Crc32(body))) {
    return "checksum mismatch (the file is truncated or corrupted)";
  }

  Reader r(body);
  uint64_t version = 0;
  uint64_t count = 0;
  if (!r.Literal(kMagic)) return "wrong magic header";
  if (!r.Literal(kVersionTag) || !r.Number(version) || !r.Char('\n')) return "bad version line";
  if (version != kVersion) return "unsupported format version";
  if (!r.Literal(kCountTag) || !r.Number(count) || !r.Char('\n')) return "bad count line";
  // Every entry takes at least 7 bytes ("i 0 0\n" + "\n"): a cheap sanity bound.
  if (count > r.Remaining() / 7) return "entry count larger than the file";

  std::map<std::string, Preferences::Value> values;
  for (uint64_t i = 0; i < count; ++i) {
    const bool is_int = r.Char('i');
    if (!is_int && !r.Char('s')) return "bad entry type";
    uint64_t klen = 0;
    uint64_t vlen = 0;
    std::string_view key;
    std::string_view value;
    if (!r.Char(' ') || !r.Number(klen) || !r.Char(' ') || !r.Number(vlen) || !r.Char('\n') ||
        !r.Bytes(klen, key) || !r.Bytes(vlen, value) || !r.Char('\n')) {
      return "malformed entry";
    }
    Preferences::Value v;
    if (is_int) {
      int32_t n = 0;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || ptr != value.data() + value.size() || IntText(n) != value) {
        return "bad int value";
      }
      v = n;
    } else {
      v = std::string(value);
    }
    if (!values.emplace(std::string(key), std::move(v)).second) return "duplicate key";
  }
  if (r.Remaining() != 0) return "unexpected data after the entries";
  out = std::move(values);
  return nullptr;
}

std::string ErrnoText(int err) { return files::ErrorText(err); }

/// Reads the whole file. Returns 0 on success, else an errno value (ENOENT: absent).
int ReadFile(const std::filesystem::path& file, std::string& out, bool& regular) {
  return files::ReadWhole(file, out, regular, kMaxFileSize);
}

std::filesystem::path Folder(const std::filesystem::path& file) {
  std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

/// Removes temporary files left by a flush that was interrupted (crash, kill, power loss).
void RemoveStaleTemps(const std::filesystem::path& file) {
  std::error_code ec;
  const std::string prefix = files::TempPrefix(file);
  std::filesystem::directory_iterator it(Folder(file), ec);
  if (ec) return;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name != prefix && name.rfind(prefix + ".", 0) != 0) continue;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::error_code rm_ec;
    if (std::filesystem::remove(it->path(), rm_ec)) {
      LogInfo("Preferences: removed the stale temporary file " + it->path().string());
    }
  }
}

/// Where the last good file is kept: "<file>.bak".
std::filesystem::path BackupPath(const std::filesystem::path& file) { return file.string() + ".bak"; }

/// Moves a damaged file aside to "<file>.bad-YYYYMMDD-HHMMSS[-N]". Returns the new name, or an
/// empty path (errno set) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".bad-" + files::LocalTimeText("%Y%m%d-%H%M%S");
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    const int err = files::RenameNoReplace(file, aside);
    if (err == EEXIST) continue;  // taken: keep that one too
    if (err == 0) return aside;
    errno = err;
    return {};
  }
  errno = EEXIST;
  return {};
}

/// Writes `data` to `file` atomically: a temporary file beside it, fsync, rename over the old
/// one, fsync of the folder. A crash at any instant leaves the old or the new content. Logs the
/// failing step and returns false on failure (the old file is then untouched, no temp is left).
bool WriteAtomically(const std::filesystem::path& file, std::string_view data) {
  files::WriteFailure failure;
  if (files::WriteAtomically(file, data, files::Durability::kSynced, &failure)) return true;
  LogError("Preferences: could not save " + file.string() + ": " + failure.step + ": " + ErrnoText(failure.error));
  return false;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
  m_values.clear();
  m_dirty = false;
  m_unreadable = false;
  m_onDisk = false;
  m_lastGood.clear();
  m_backup.clear();
  m_file = file;
  if (file.empty()) return;

  RemoveStaleTemps(file);
  RemoveStaleTemps(BackupPath(file));

  std::string text;
  bool regular = true;
  const int err = ReadFile(file, text, regular);
  if (err == ENOENT || err == ENOTDIR) return;  // no file yet: defaults, no warning
  if (!regular) {
    LogWarning("Preferences: " + file.string() +
               " is not a regular file; ignoring it and starting with default values");
    return;
  }
  if (err != 0 && err != EFBIG) {
    // The file is there but cannot be read now (no permission, an I/O error): its content may
    // be perfectly good, so it stays where it is and is never overwritten by this run.
    m_unreadable = true;
    LogWarning("Preferences: " + file.string() + " cannot be read (" + ErrnoText(err) +
               "); playing with default values and leaving the file as it is");
    return;
  }
  std::string backupText;
  bool backupRegular = true;
  const bool backupGood = ReadFile(BackupPath(file), backupText, backupRegular) == 0 &&
                          backupRegular && ParseText(backupText, m_values) == nullptr;
  m_values.clear();
  if (backupGood) m_backup = backupText;

  const char* why = err != 0 ? "it is too large" : ParseText(text, m_values);
  if (why == nullptr) {
    m_lastGood = std::move(text);
    m_onDisk = true;
    return;
  }
  m_values.clear();

  const std::filesystem::path aside = MoveAside(file);
  const int move_err = errno;
  std::string what = "Preferences: " + file.string() + " is damaged: " + why + "; ";
  what += aside.empty() ? "could not move it aside (" + ErrnoText(move_err) + "); "
                        : "moved it to " + aside.string() + "; ";
  if (backupGood && ParseText(m_backup, m_values) == nullptr) {
    // Back to the last good file; written again at the next flush.
    m_lastGood = m_backup;
    m_dirty = true;
    LogWarning(what + "restored the values of the backup " + BackupPath(file).string());
  } else {
    LogWarning(what + "starting with default values");
  }
}

void Preferences::Reset() {
  m_file.clear();
  m_unreadable = false;
  m_onDisk = false;
  m_lastGood.clear();
  m_backup.clear();
  m_values.clear();
  m_dirty = false;
}

bool Preferences::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

int32_t Preferences::GetInt(const std::string& key, int32_t def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    const int32_t* old = std::get_if<int32_t>(&it->second);
    if (old && *old == value) return;
    it->second = value;
  } else {
    m_values.emplace(key, value);
  }
  m_dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    const std::string* old = std::get_if<std::string>(&it->second);
    if (old && *old == value) return;
    it->second = value;
  } else {
    m_values.emplace(key, value);
  }
  m_dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
  if (m_values.erase(key) != 0) m_dirty = true;
}

void Preferences::DeleteAll() {
  if (m_values.empty()) return;
  m_values.clear();
  m_dirty = true;
}

std::string Preferences::Serialize() const {
  size_t size = kMagic.size() + 64 + kTrailerSize;
  for (const auto& [key, value] : m_values) {
    size += key.size() + 48;
    if (const std::string* s = std::get_if<std::string>(&value)) size += s->size();
  }
  std::string out;
  out.reserve(size);
  out += kMagic;
  out += kVersionTag;
  AppendNumber(out, kVersion);
  out += '\n';
  out += kCountTag;
  AppendNumber(out, m_values.size());
  out += '\n';
  for (const auto& [key, value] : m_values) {
    const std::string* s = std::get_if<std::string>(&value);
    char num[16];
    std::string_view text;
    if (s) {
      text = *s;
    } else {
      auto [end, ec] = std::to_chars(num, num + sizeof num, std::get<int32_t>(value));
      (void)ec;
      text = std::string_view(num, static_cast<size_t>(end - num));
    }
    out += s ? 's' : 'i';
    out += ' ';
    AppendNumber(out, key.size());
    out += ' ';
    AppendNumber(out, text.size());
    out += '\n';
    out += key;
    out += text;
    out += '\n';
  }
  const uint32_t crc = Crc32(out);
  out += kCrcTag;
  out += HexCrc(crc);
  out += '\n';
  return out;
}

bool Preferences::Parse(const std::string& text, std::map<std::string, Value>& out) {
  return ParseText(text, out) == nullptr;
}

bool Preferences::Flush() {
  if (m_file.empty()) {
    m_dirty = false;
    return true;
  }
  if (m_unreadable) return false;  // said once at Open; the file there is the player's, keep it
  // Nothing changed since the file was read or written: the bytes on disk are these already.
  if (!m_dirty && m_onDisk) return true;

  const std::string data = Serialize();
  // The file about to be replaced was good (read back or written by us): it becomes the backup,
  // so one damaged file later never costs more than the last change.
  if (!m_lastGood.empty() && m_lastGood != m_backup && m_lastGood != data) {
    if (WriteAtomically(BackupPath(m_file), m_lastGood)) m_backup = m_lastGood;
  }
  if (!WriteAtomically(m_file, data)) return false;
  m_lastGood = data;
  m_onDisk = true;
  m_dirty = false;
  return true;
}

Preferences& Prefs() {
  static Preferences prefs;
  return prefs;
}

std::filesystem::path DefaultDataDir() { return files::DataFolder("sugarspin"); }

}  // namespace engine
