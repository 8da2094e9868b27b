#include "game/shelf/candy_shelf.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/crc32.hpp"
#include "engine/file_system.hpp"
#include "engine/log.hpp"
#include "engine/render/png.hpp"

namespace shelf {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIndexName = "index";
constexpr std::string_view kHeader = "sugarspin-shelf 1\n";
/// No picture of ours is larger than this; anything bigger in the folder is not one.
constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;
constexpr std::uintmax_t kMaxIndexBytes = 1u << 20;
constexpr std::int64_t kMaxPixels = 4096 * 4096;

std::string FileName(std::uint64_t seq, std::int64_t madeAt) {
  return "candy-" + std::to_string(seq) + "-" + std::to_string(madeAt) + ".png";
}

/// A whole decimal number, strictly: digits only (a '-' first for signed numbers), no leading
/// zeros, no blanks, in range.
template <class Int>
bool ParseNumber(std::string_view text, Int& out) {
  if (text.empty()) return false;
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == 1 && !std::is_signed_v<Int>) return false;
  if (text.size() == digits || (text[digits] == '0' && text.size() > digits + 1) || (digits && text == "-0")) {
    return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

/// "candy-<seq>-<madeAt>.png" back into its numbers.
bool ParseFileName(std::string_view name, CandyEntry& out) {
  constexpr std::string_view kPrefix = "candy-", kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const size_t dash = middle.find('-');
  if (dash == std::string_view::npos) return false;
  CandyEntry e;
  if (!ParseNumber(middle.substr(0, dash), e.seq) || e.seq == 0) return false;
  if (!ParseNumber(middle.substr(dash + 1), e.madeAt)) return false;
  e.file = std::string(name);
  if (e.file != FileName(e.seq, e.madeAt)) return false;
  out = std::move(e);
  return true;
}

std::string Hex32(std::uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

std::string SerializeIndex(const std::vector<CandyEntry>& oldestFirst) {
  std::string text(kHeader);
  for (const CandyEntry& e : oldestFirst) {
    text += std::to_string(e.seq) + " " + std::to_string(e.madeAt) + " " + e.file + "\n";
  }
  const std::uint32_t crc = engine::Crc32(text);
  text += "end " + std::to_string(oldestFirst.size()) + " " + Hex32(crc) + "\n";
  return text;
}

/// The index's entries, oldest first; false with `why` when the text is not exactly an index.
bool ParseIndex(std::string_view text, std::vector<CandyEntry>& out, std::string& why) {
  if (!text.starts_with(kHeader)) {
    why = "it does not start with the shelf's header";
    return false;
  }
  if (text.empty() || text.back() != '\n') {
    why = "it is cut short (no line end at its end)";
    return false;
  }
  std::vector<CandyEntry> entries;
  size_t at = kHeader.size();
  int lineNumber = 1;
  while (at < text.size()) {
    ++lineNumber;
    const size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end - at);
    const std::string where = "line " + std::to_string(lineNumber);
    if (line.starts_with("end ")) {
      if (end + 1 != text.size()) {
        why = "there is text after its end line";
        return false;
      }
      const std::string_view rest = line.substr(4);
      const size_t blank = rest.find(' ');
      size_t count = 0;
      if (blank == std::string_view::npos || !ParseNumber(rest.substr(0, blank), count) || count != entries.size()) {
        why = where + ": the end line's count is not the number of candies";
        return false;
      }
      if (rest.substr(blank + 1) != Hex32(engine::Crc32(text.substr(0, at)))) {
        why = where + ": the check sum does not match";
        return false;
      }
      out = std::move(entries);
      return true;
    }
    const size_t a = line.find(' ');
    const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    CandyEntry e;
    if (b == std::string_view::npos || !ParseNumber(line.substr(0, a), e.seq) ||
        !ParseNumber(line.substr(a + 1, b - a - 1), e.madeAt)) {
      why = where + ": not \"<seq> <madeAt> <file>\"";
      return false;
    }
    e.file = std::string(line.substr(b + 1));
    if (e.seq == 0 || e.file != FileName(e.seq, e.madeAt)) {
      why = where + ": the file name is not the candy's own";
      return false;
    }
    if (!entries.empty() && e.seq <= entries.back().seq) {
      why = where + ": the candies are out of order";
      return false;
    }
    entries.push_back(std::move(e));
    at = end + 1;
  }
  why = "it has no end line";
  return false;
}

/// True when `bytes` begin like a PNG of ours could: the signature and an IHDR chunk.
bool LooksLikePng(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  return bytes.size() >= kSignature.size() && bytes.substr(0, kSignature.size()) == kSignature;
}

/// A regular file of a picture's size that begins as a PNG does. Only its head is read: reading
/// a hundred whole pictures at every start would cost more than it tells, and Load checks the rest.
bool PictureFileLooksRight(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;  // never opens a FIFO, so never blocks
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxPictureBytes || size < 67) return false;  // 67: the smallest whole PNG
  std::ifstream in(file, std::ios::binary);
  char head[16];
  if (!in.read(head, sizeof head)) return false;
  return LooksLikePng(std::string_view(head, sizeof head));
}

/// Averages `image` down so that neither side is above `maxSide`.
engine::Image Shrink(const engine::Image& image, int maxSide) {
  if (maxSide <= 0 || (image.width <= maxSide && image.height <= maxSide)) return image;
  const double scale = static_cast<double>(maxSide) / std::max(image.width, image.height);
  engine::Image out;
  out.width = std::max(1, static_cast<int>(image.width * scale + 0.5));
  out.height = std::max(1, static_cast<int>(image.height * scale + 0.5));
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * image.height / out.height, y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * image.width / out.width, x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
      // Alpha-weighted, so transparent pixels lend no colour to the edges.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(sy) * image.width + x0) * 4];
        for (int sx = x0; sx < x1; ++sx, p += 4) {
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
        }
      }
      const int n = (y1 - y0) * (x1 - x0);
      uint8_t* q = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
      if (a > 0) {
        q[0] = static_cast<uint8_t>(r / a + 0.5);
        q[1] = static_cast<uint8_t>(g / a + 0.5);
        q[2] = static_cast<uint8_t>(b / a + 0.5);
      }
      q[3] = static_cast<uint8_t>(a / n + 0.5);
    }
  }
  return out;
}

}  // namespace

// ---- The shelf ----------------------------------------------------------------------------------

struct CandyShelf::Impl {
  fs::path folder;  ///< "" = in memory

  /// Serialises Adds (and the first reading of the folder); held while the disk is written.
  std::mutex writing;
  /// Guards what follows; held only for moments, so List() never waits for the disk.
  mutable std::mutex state;
  bool loaded = false;
  std::vector<CandyEntry> entries;  ///< oldest first
  std::uint64_t revision = 0;
  std::uint64_t lastSeq = 0;                 ///< the highest seq ever seen here
  std::map<std::string, std::string> memory;  ///< the files of a shelf in memory

  /// Reads the index (or rebuilds it) the first time the shelf is used. Holding `writing`.
  void EnsureLoaded();
  bool ReadFile(const std::string& name, std::string& bytes) const;
};

void CandyShelf::Impl::EnsureLoaded() {
  {
    std::lock_guard lock(state);
    if (loaded) return;
  }
  std::vector<CandyEntry> found;
  std::uint64_t highest = 0;
  if (!folder.empty()) {
    const fs::path indexFile = folder / kIndexName;
    std::string text, why;
    bool regular = true;
    const int error = engine::files::ReadWhole(indexFile, text, regular, kMaxIndexBytes);
    bool good = false;
    if (error == 0 && regular) {
      good = ParseIndex(text, found, why);
      if (!good) {
        const fs::path aside = folder / (std::string(kIndexName) + ".bad-" + engine::files::LocalTimeText("%Y%m%d-%H%M%S"));
        const int moved = engine::files::RenameNoReplace(indexFile, aside);
        engine::LogWarning("Candy shelf: the index " + indexFile.string() + " is damaged (" + why + "); " +
                           (moved == 0 ? "moved aside as " + aside.filename().string() : "left as it is") +
                           ", the shelf is made again from its pictures");
      }
    } else if (error != ENOENT) {
      engine::LogWarning("Candy shelf: cannot read " + indexFile.string() +
                         (regular ? ": " + engine::files::ErrorText(error) : ": not a file") +
                         "; the shelf is made again from its pictures");
    }
    // Every candy file in the folder: the index's when it is good (to keep only those present),
    // else every one there is.
    std::vector<CandyEntry> onDisk;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      CandyEntry e;
      if (ParseFileName(it->path().filename().string(), e)) {
        highest = std::max(highest, e.seq);
        onDisk.push_back(std::move(e));
      }
    }
    if (good) {
      for (const CandyEntry& e : found) highest = std::max(highest, e.seq);
      std::erase_if(found, [&](const CandyEntry& e) { return !PictureFileLooksRight(folder / e.file); });
    } else {
      std::sort(onDisk.begin(), onDisk.end(), [](const CandyEntry& a, const CandyEntry& b) { return a.seq < b.seq; });
      // Two files of one seq (a crash between a picture and its index, then a rebuild): the
      // later one in the folder's order is dropped.
      onDisk.erase(std::unique(onDisk.begin(), onDisk.end(),
                               [](const CandyEntry& a, const CandyEntry& b) { return a.seq == b.seq; }),
                   onDisk.end());
      std::erase_if(onDisk, [&](const CandyEntry& e) { return !PictureFileLooksRight(folder / e.file); });
      if (onDisk.size() > static_cast<size_t>(kMaxCandies)) onDisk.erase(onDisk.begin(), onDisk.end() - kMaxCandies);
      found = std::move(onDisk);
    }
  }
  std::lock_guard lock(state);
  entries = std::move(found);
  lastSeq = highest;
  loaded = true;
}

bool CandyShelf::Impl::ReadFile(const std::string& name, std::string& bytes) const {
  if (folder.empty()) {
    std::lock_guard lock(state);
    const auto it = memory.find(name);
    if (it == memory.end()) return false;
    bytes = it->second;
    return true;
  }
  bool regular = true;
  return engine::files::ReadWhole(folder / name, bytes, regular, kMaxPictureBytes) == 0 && regular;
}

CandyShelf::CandyShelf(fs::path folder) : m_folder(std::move(folder)), m_impl(std::make_shared<Impl>()) {
  m_impl->folder = m_folder;
}

std::vector<CandyEntry> CandyShelf::List() const {
  bool loaded = false;
  {
    std::lock_guard lock(m_impl->state);
    loaded = m_impl->loaded;
  }
  if (!loaded) {
    // Once per shelf: the index and a glance at each picture's head.
    std::lock_guard lock(m_impl->writing);
    m_impl->EnsureLoaded();
  }
  std::lock_guard lock(m_impl->state);
  return {m_impl->entries.rbegin(), m_impl->entries.rend()};
}

std::uint64_t CandyShelf::Revision() const {
  std::lock_guard lock(m_impl->state);
  return m_impl->revision;
}

bool CandyShelf::Add(const engine::Image& picture, std::int64_t madeAt, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (picture.Empty() || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    return fail("no picture to keep");
  }
  const std::string bytes = engine::png::Encode(picture, engine::png::Compression::kCompact);
  if (bytes.empty()) return fail("the picture could not be encoded");

  Impl& impl = *m_impl;
  std::lock_guard writeLock(impl.writing);
  impl.EnsureLoaded();
  std::vector<CandyEntry> next;
  std::uint64_t seq = 0;
  {
    std::lock_guard lock(impl.state);
    next = impl.entries;
    seq = std::max(impl.lastSeq, next.empty() ? 0 : next.back().seq) + 1;
  }
  CandyEntry added{seq, madeAt, FileName(seq, madeAt)};
  next.push_back(added);
  std::vector<CandyEntry> dropped;
  if (next.size() > static_cast<size_t>(kMaxCandies)) {
    dropped.assign(next.begin(), next.end() - kMaxCandies);
    next.erase(next.begin(), next.end() - kMaxCandies);
  }

  if (impl.folder.empty()) {
    std::lock_guard lock(impl.state);
    impl.memory[added.file] = bytes;
    for (const CandyEntry& e : dropped) impl.memory.erase(e.file);
    impl.entries = std::move(next);
    impl.lastSeq = seq;
    ++impl.revision;
    return true;
  }

  // The picture, then the index that names it: until the index is in place the shelf is the old
  // one, and the picture it doesn't name yet is a stray that the next Add sweeps.
  engine::files::WriteFailure failure;
  const fs::path pictureFile = impl.folder / added.file;
  if (!engine::files::WriteAtomically(pictureFile, bytes, engine::files::Durability::kSynced, &failure)) {
    std::error_code ignored;
    fs::remove(pictureFile, ignored);
    return fail(failure.step + ": " + engine::files::ErrorText(failure.error));
  }
  if (!engine::files::WriteAtomically(impl.folder / kIndexName, SerializeIndex(next), engine::files::Durability::kSynced,
                                      &failure)) {
    std::error_code ignored;
    fs::remove(pictureFile, ignored);
    return fail(failure.step + ": " + engine::files::ErrorText(failure.error));
  }
  {
    std::lock_guard lock(impl.state);
    impl.entries = next;
    impl.lastSeq = seq;
    ++impl.revision;
  }
  // The new index is durable: the dropped candies' pictures, the strays of Adds cut short and
  // old temporary files can go.
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  const std::string indexTemp = engine::files::TempPrefix(impl.folder / kIndexName) + ".";
  for (fs::directory_iterator it(impl.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    CandyEntry e;
    bool litter = false;
    if (ParseFileName(name, e)) {
      litter = std::none_of(next.begin(), next.end(), [&](const CandyEntry& k) { return k.file == name; });
    } else if (name.starts_with(indexTemp) || (name.starts_with("candy-") && name.find(".png.tmp.") != std::string::npos)) {
      // Another Add may be writing right now only in another program on the same folder: only
      // old temporary files are litter.
      std::error_code timeError;
      const auto written = it->last_write_time(timeError);
      litter = !timeError && now - written > std::chrono::minutes(10);
    }
    if (litter) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
  return true;
}

std::optional<engine::Image> CandyShelf::Load(const CandyEntry& entry) const {
  CandyEntry parsed;
  if (!ParseFileName(entry.file, parsed) || parsed.seq != entry.seq || parsed.madeAt != entry.madeAt) return std::nullopt;
  std::string bytes;
  if (!m_impl->ReadFile(entry.file, bytes)) return std::nullopt;
  return engine::png::Decode(bytes, kMaxPixels);
}

std::optional<engine::Image> CandyShelf::LoadThumbnail(const CandyEntry& entry, int maxSide) const {
  std::optional<engine::Image> full = Load(entry);
  if (!full) return std::nullopt;
  return Shrink(*full, maxSide);
}

fs::path ShelfFolder(const fs::path& dataDir) { return dataDir.empty() ? fs::path() : dataDir / "shelf"; }

// ---- Local seconds --------------------------------------------------------------------------------

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

}  // namespace

std::int64_t LocalSeconds(const engine::LocalDateTime& when) {
  return DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 + when.minute * 60 + when.second;
}

engine::LocalDateTime FromLocalSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400, rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  std::int64_t year = 0;
  engine::LocalDateTime out;
  CivilFromDays(days, year, out.month, out.day);
  out.year = static_cast<int>(std::clamp<std::int64_t>(year, -999999, 999999));
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

}  // namespace shelf
