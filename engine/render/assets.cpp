#include "engine/render/assets.hpp"

#include "engine/render/texture2d.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "engine/file_system.hpp"
#include "engine/log.hpp"
#include "engine/render/png.hpp"
#include "engine/runtime.hpp"

namespace engine::Assets {
namespace fs = std::filesystem;

namespace {

// ---- Textures (main thread) -------------------------------------------------------------------

/// One cached texture and when it was last asked for (a count of asks, not a clock).
struct Entry {
  TexturePtr texture;
  uint64_t lastAsked = 0;
};

/// Bytes a texture takes in the driver: 4 a pixel.
int64_t BytesOf(const engine::Texture& t) { return static_cast<int64_t>(t.Width()) * t.Height() * 4; }

struct Cache {
  std::map<std::string, Entry> textures;
  uint64_t asks = 0;
  int64_t budget = kTextureBudgetBytes;
  int64_t released = 0;  ///< textures released by ReleaseUnused so far
  std::set<std::string> reported;   ///< names whose failure was logged already
  const Renderer* owner = nullptr;  ///< textures belong to this renderer
  std::unique_ptr<Renderer> fallback;
  /// The size-only stand-ins of generated pictures and how to paint them, for PixelsOf; and the
  /// pixels painted for it so far.
  std::map<const engine::Texture*, PictureRequest> standIns;
  std::map<const engine::Texture*, Image> painted;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

Renderer& CurrentRenderer() {
  Cache& c = TheCache();
  Renderer* r = Runtime::Get().GetRenderer();
  if (!r) {
    if (!c.fallback) c.fallback = MakeNullRenderer(1080, 1920);
    r = c.fallback.get();
  }
  if (r != c.owner) {
    c.textures.clear();  // textures of another renderer cannot be drawn here
    c.standIns.clear();
    c.painted.clear();
    c.owner = r;
  }
  return *r;
}

bool IsNull(const Renderer& r) { return !r.DrawsPixels(); }

/// A transparent picture of a size: what logic runs get instead of pixels.
Image SizeOnly(int w, int h) {
  Image img;
  img.width = w > 0 ? w : 64;
  img.height = h > 0 ? h : 64;
  img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
  return img;
}

Image Checkerboard(int w, int h) {
  Image img = SizeOnly(w, h);
  const int cell = std::max(4, std::min(img.width, img.height) / 8);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
      p[0] = 255;
      p[1] = magenta ? 0 : 255;
      p[2] = magenta ? 220 : 255;
      p[3] = 255;
    }
  }
  return img;
}

std::string GeneratedKey(const std::string& key, int width, int height) {
  return "gen:" + key + "@" + std::to_string(width) + "x" + std::to_string(height);
}

TexturePtr Cached(const std::string& key) {
  Cache& c = TheCache();
  auto it = c.textures.find(key);
  if (it == c.textures.end() || !it->second.texture->IsValid()) return nullptr;
  it->second.lastAsked = ++c.asks;
  return it->second.texture;
}

/// Forgets a cached texture and what was kept beside it for PixelsOf (keyed by its address,
/// which a later texture may reuse).
void Forget(Cache& c, std::map<std::string, Entry>::iterator it) {
  const engine::Texture* t = it->second.texture.get();
  c.standIns.erase(t);
  c.painted.erase(t);
  c.textures.erase(it);
}

TexturePtr Keep(const std::string& key, TexturePtr t) {
  Cache& c = TheCache();
  if (auto old = c.textures.find(key); old != c.textures.end()) Forget(c, old);
  c.textures[key] = {t, ++c.asks};
  return t;
}

/// `source` makes the pixels again should the device lose them (from the disk cache, the file,
/// or the painter): the renderer keeps no copy.
TexturePtr Store(Renderer& r, const std::string& key, const Image& img, Renderer::PixelSource source) {
  return Keep(key, r.CreateRestorableTexture(img, std::move(source)));
}

/// Logic runs: size-only stand-ins, nothing to restore.
TexturePtr StoreSizeOnly(Renderer& r, const std::string& key, int w, int h) {
  return Keep(key, r.CreateTexture(SizeOnly(w, h)));
}

// ---- Files (any thread) -----------------------------------------------------------------------

std::mutex g_fileMutex;
fs::path g_cacheDir;                  ///< empty = no disk cache
std::set<std::string> g_fileReported; ///< file problems logged already (once per run each)
thread_local bool t_skipDiskCache = false;

/// Logs a file problem once per run: a broken cache folder would otherwise repeat it for every
/// picture of every scene.
void ReportOnce(LogLevel level, const std::string& topic, const std::string& text) {
  {
    std::lock_guard lock(g_fileMutex);
    if (!g_fileReported.insert(topic).second) return;
  }
  LogLine(level, text);
}

/// Keys become file names: letters, digits, '-', '_' and '.' stay, anything else turns into '_'.
std::string SafeName(const std::string& s) {
  std::string out = s;
  for (char& ch : out) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) ch = '_';
  }
  return out.empty() ? "_" : out;
}

/// "<key>@<w>x<h>-": every cache file of one picture at one size starts so, whatever its version.
std::string CachePrefix(const std::string& key, int w, int h) {
  return SafeName(key) + "@" + std::to_string(w) + "x" + std::to_string(h) + "-";
}

fs::path CacheFile(const fs::path& dir, const std::string& key, int w, int h, const std::string& version) {
  return dir / (CachePrefix(key, w, h) + SafeName(version) + ".png");
}

bool ReadBytes(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

/// 64-bit FNV-1a: names an override file's content in its cache entry's version.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// ---- PNG writing ------------------------------------------------------------------------------
//
// Cache files are PNG with stored (uncompressed) deflate blocks. Measured on the home scene's
// pictures: a compressing writer takes 8 times as long as painting (116 ms for the 540 x 960
// backdrop, which paints in 14 ms) and its files decode in 8 ms; stored files are written in
// about 2 ms and decode in 2.5 ms, at 4 bytes a pixel on disk. Any PNG reader opens them, and
// the CRCs of their chunks are checked, so a damaged file is refused rather than shown.

/// Writes a cache file so that readers see the old file or the new one, never half of one: the
/// bytes go to a temporary file in the same folder, which is then renamed over the old. No fsync:
/// a file cut short by a power cut fails its CRC on reading and is painted again.
bool WriteCacheFile(const fs::path& file, const Image& img) {
  const std::string bytes = png::Encode(img, png::Compression::kStored);
  const bool ok = !bytes.empty() && files::WriteAtomically(file, bytes, files::Durability::kReplaceOnly);
  if (!ok) {
    ReportOnce(LogLevel::Warning, "write:" + file.parent_path().string(),
               "Picture cache: cannot write to " + file.parent_path().string() + "; pictures will be painted");
  }
  return ok;
}

/// After a write: removes the same picture's files from other versions (the painters changed, so
/// they will never be read again) and temporary files left by a program that stopped mid-write.
void PruneStale(const fs::path& kept, const std::string& prefix) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(kept.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0 || it->path() == kept) continue;
    // Temporary files: "<file>.tmp.XXXXXX" (and "<file>.tmp-…" from earlier versions).
    const bool temp = name.find(".tmp.") != std::string::npos || name.find(".tmp-") != std::string::npos;
    // Another program may be writing its temporary file right now: only old ones are litter.
    if (temp && now - it->last_write_time(ec) < std::chrono::minutes(10)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// ---- Resampling (overrides drawn at another size) ---------------------------------------------

/// For each output column (or row), the source pixels it takes and their weights: a tent filter
/// as wide as one output pixel, so shrinking averages every source pixel and growing interpolates.
struct Taps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<float> weights;  // count[i] weights for output i, back to back
  int widest = 0;
};

Taps MakeTaps(int from, int to) {
  Taps t;
  const float scale = static_cast<float>(to) / static_cast<float>(from);
  const float support = std::max(1.0f, 1.0f / scale);
  for (int i = 0; i < to; ++i) {
    const float centre = (i + 0.5f) / scale - 0.5f;
    const int lo = static_cast<int>(std::ceil(centre - support));
    const int hi = static_cast<int>(std::floor(centre + support));
    std::vector<float> w;
    float sum = 0;
    for (int j = lo; j <= hi; ++j) {
      const float k = std::max(0.0f, 1.0f - std::fabs(j - centre) / support);
      w.push_back(k);
      sum += k;
    }
    // Taps beyond the edges fold back onto the edge pixel.
    const int first = std::clamp(lo, 0, from - 1), last = std::clamp(hi, 0, from - 1);
    std::vector<float> folded(static_cast<size_t>(last - first + 1), 0.0f);
    for (int j = lo; j <= hi; ++j) folded[std::clamp(j, 0, from - 1) - first] += w[j - lo] / (sum > 0 ? sum : 1);
    t.first.push_back(first);
    t.count.push_back(static_cast<int>(folded.size()));
    t.weights.insert(t.weights.end(), folded.begin(), folded.end());
    t.widest = std::max(t.widest, static_cast<int>(folded.size()));
  }
  return t;
}

/// `src` resampled to w x h, in premultiplied colour so transparent pixels don't darken edges.
Image Resample(const Image& src, int w, int h) {
  const Taps tx = MakeTaps(src.width, w), ty = MakeTaps(src.height, h);
  // Columns first, premultiplying as the source is read: the only float copy is this one, at the
  // new width (an artist's 4K file would take over 100 MB as floats at its own size).
  std::vector<float> wide(static_cast<size_t>(w) * src.height * 4, 0.0f);
  for (int y = 0; y < src.height; ++y) {
    size_t wi = 0;
    for (int x = 0; x < w; ++x) {
      float* o = &wide[(static_cast<size_t>(y) * w + x) * 4];
      for (int k = 0; k < tx.count[x]; ++k, ++wi) {
        const uint8_t* p = &src.pixels[(static_cast<size_t>(y) * src.width + tx.first[x] + k) * 4];
        const float a = p[3] * (1.0f / 255.0f), wt = tx.weights[wi], ka = wt * a * (1.0f / 255.0f);
        o[0] += p[0] * ka;
        o[1] += p[1] * ka;
        o[2] += p[2] * ka;
        o[3] += a * wt;
      }
    }
  }
  Image out;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h * 4);
  size_t wi = 0;
  for (int y = 0; y < h; ++y) {
    std::vector<float> acc(static_cast<size_t>(w) * 4, 0.0f);
    for (int k = 0; k < ty.count[y]; ++k, ++wi) {
      const float* row = &wide[static_cast<size_t>(ty.first[y] + k) * w * 4];
      const float wt = ty.weights[wi];
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wt;
    }
    for (int x = 0; x < w; ++x) {
      const float* a = &acc[static_cast<size_t>(x) * 4];
      uint8_t* o = &out.pixels[(static_cast<size_t>(y) * w + x) * 4];
      const float alpha = std::clamp(a[3], 0.0f, 1.0f);
      const float inv = alpha > 0 ? 1.0f / alpha : 0.0f;
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(std::clamp(a[c] * inv, 0.0f, 1.0f) * 255));
      o[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return out;
}

/// The picture fitted into w x h keeping its proportions, centred on a transparent box: what the
/// SVG rasterizer does, so PNG and SVG overrides follow one rule.
Image FitInto(const Image& src, int w, int h) {
  if (src.width == w && src.height == h) return src;
  const float scale = std::min(static_cast<float>(w) / src.width, static_cast<float>(h) / src.height);
  const int fw = std::clamp(static_cast<int>(std::lround(src.width * scale)), 1, w);
  const int fh = std::clamp(static_cast<int>(std::lround(src.height * scale)), 1, h);
  const Image fitted = Resample(src, fw, fh);
  if (fw == w && fh == h) return fitted;
  Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  const int dx = (w - fw) / 2, dy = (h - fh) / 2;
  for (int y = 0; y < fh; ++y)
    std::memcpy(&out.pixels[(static_cast<size_t>(y + dy) * w + dx) * 4], &fitted.pixels[static_cast<size_t>(y) * fw * 4],
                static_cast<size_t>(fw) * 4);
  return out;
}

bool HasSize(const Image& img, int w, int h) {
  return img.width == w && img.height == h && img.pixels.size() == static_cast<size_t>(w) * h * 4;
}

/// The artist's file for a key, if there is one.
fs::path OverrideFile(const std::string& key) {
  std::error_code ec;
  const fs::path dir = AssetDir() / "pictures";
  for (const char* ext : {".svg", ".png"}) {
    fs::path file = dir / (SafeName(key) + ext);
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

/// A cache entry, if the cache holds a sound one.
bool ReadCached(const fs::path& file, const std::string& key, int w, int h, Image& out) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::string error;
  Image img = LoadImageFile(file, 0, 0, &error);
  if (!HasSize(img, w, h)) {
    ReportOnce(LogLevel::Warning, "damaged:" + file.string(),
               "Picture cache: " + file.filename().string() + " is damaged (" +
                   (img.Empty() ? error : std::string("wrong size")) + "); painting " + key + " again");
    return false;
  }
  out = std::move(img);
  return true;
}

}  // namespace

// ---- Generated pictures -----------------------------------------------------------------------

Image MakePicture(const PictureRequest& request, PictureSource* source) {
  const int w = request.width, h = request.height;
  PictureSource found = PictureSource::Painted;
  if (source) *source = found;
  if (w <= 0 || h <= 0) return request.paint ? request.paint() : Image{};

  const fs::path dir = CacheDir();
  const bool cacheable = !dir.empty() && static_cast<int64_t>(w) * h >= kMinCachedPixels;
  std::string version = request.version;
  std::string overrideBytes;
  const fs::path artFile = OverrideFile(request.key);
  if (!artFile.empty()) {
    found = PictureSource::Override;
    // An override's cache entry is named by the file's content, so an edited file is redrawn.
    version = ReadBytes(artFile, overrideBytes)
                  ? (artFile.extension() == ".svg" ? "svg-" : "png-") + Hex64(Fnv1a(overrideBytes))
                  : "";
  }
  if (source) *source = found;

  const fs::path file = cacheable && !version.empty() ? CacheFile(dir, request.key, w, h, version) : fs::path{};
  Image img;
  if (!file.empty() && ReadCached(file, request.key, w, h, img)) {
    if (source && found == PictureSource::Painted) *source = PictureSource::Cache;
    return img;
  }

  t_skipDiskCache = false;
  if (found == PictureSource::Override) {
    std::string error;
    img = LoadImageFile(artFile, w, h, &error);
    if (img.Empty()) {
      ReportOnce(LogLevel::Error, "override:" + artFile.string(),
                 "Picture " + request.key + ": " + artFile.filename().string() + " could not be loaded: " + error);
      return Checkerboard(w, h);
    }
    img = FitInto(img, w, h);
  } else if (request.paint) {
    img = request.paint();
  }
  const bool skip = t_skipDiskCache;
  t_skipDiskCache = false;
  if (!file.empty() && !skip && HasSize(img, w, h) && WriteCacheFile(file, img))
    PruneStale(file, CachePrefix(request.key, w, h));
  return img;
}

Image MakeTexturePixels(const PictureRequest& request) {
  Image img = MakePicture(request);
  if (HasSize(img, request.width, request.height)) BleedIntoTransparent(img);
  return img;
}

void SkipDiskCache() { t_skipDiskCache = true; }

TexturePtr Generated(const PictureRequest& request) {
  Renderer& r = CurrentRenderer();
  const std::string full = GeneratedKey(request.key, request.width, request.height);
  if (TexturePtr t = Cached(full)) return t;
  if (IsNull(r)) {
    TexturePtr t = StoreSizeOnly(r, full, request.width, request.height);
    TheCache().standIns[t.get()] = request;
    return t;
  }
  return AddGenerated(request, MakePicture(request));
}

Image PixelsOf(const engine::Texture& texture) {
  if (const auto* cpu = dynamic_cast<const Texture2D*>(&texture)) return cpu->ToImage();
  Cache& c = TheCache();
  if (auto it = c.painted.find(&texture); it != c.painted.end()) return it->second;
  auto it = c.standIns.find(&texture);
  if (it == c.standIns.end()) return {};
  return c.painted[&texture] = MakePicture(it->second);
}

TexturePtr Generated(const std::string& key, int width, int height, const std::function<Image()>& generate) {
  return Generated(PictureRequest{key, width, height, "", generate});
}

TexturePtr AddGenerated(const PictureRequest& request, const Image& image) {
  Renderer& r = CurrentRenderer();
  const int w = request.width, h = request.height;
  const std::string full = GeneratedKey(request.key, w, h);
  if (TexturePtr t = Cached(full)) return t;
  if (IsNull(r)) return StoreSizeOnly(r, full, w, h);
  if (image.Empty()) {
    if (TheCache().reported.insert(request.key).second) LogError("Picture " + request.key + " could not be made");
    return Store(r, full, Checkerboard(w, h), [w, h] { return Checkerboard(w, h); });
  }
  // Made again from the disk cache, the override file or the painter, as the first time.
  return Store(r, full, image, [request, w, h] {
    Image again = MakePicture(request);
    return again.Empty() ? Checkerboard(w, h) : again;
  });
}

bool HasGenerated(const std::string& key, int width, int height) {
  CurrentRenderer();
  return Cached(GeneratedKey(key, width, height)) != nullptr;
}

bool DrawsPixels() { return !IsNull(CurrentRenderer()); }

// ---- The disk cache ---------------------------------------------------------------------------

void SetCacheDir(const fs::path& dir) {
  std::lock_guard lock(g_fileMutex);
  g_cacheDir = dir;
}

fs::path CacheDir() {
  std::lock_guard lock(g_fileMutex);
  return g_cacheDir;
}

fs::path DefaultCacheDir() { return files::CacheFolder("sugarspin") / "pictures"; }

fs::path CacheFileFor(const PictureRequest& request) {
  const fs::path dir = CacheDir();
  if (dir.empty() || request.version.empty()) return {};
  return CacheFile(dir, request.key, request.width, request.height, request.version);
}

// ---- Files by name ----------------------------------------------------------------------------

TexturePtr Texture(const std::string& name, int width, int height) {
  Renderer& r = CurrentRenderer();
  const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (TexturePtr t = Cached(key)) return t;
  // Logic runs need sizes, not pixels: skip reading and rasterizing files.
  if (IsNull(r)) return StoreSizeOnly(r, key, width, height);
  const auto load = [name, width, height](std::string* error) {
    Image img = LoadImageFile(AssetDir() / name, width, height, error);
    return img.Empty() ? Checkerboard(width, height) : img;
  };
  std::string error;
  Image img = load(&error);
  if (!error.empty() && TheCache().reported.insert(name).second) {
    LogError("Picture " + name + " could not be loaded: " + error);
  }
  return Store(r, key, img, [load] { return load(nullptr); });
}

TexturePtr FromImage(const std::string& key, const Image& image) {
  Renderer& r = CurrentRenderer();
  const std::string full = "img:" + key;
  if (TexturePtr t = Cached(full)) return t;
  // Nothing else can make these pixels again: the source keeps them (small pictures only).
  const Image kept = image.Empty() ? Checkerboard(16, 16) : image;
  return Store(r, full, kept, [kept] { return kept; });
}

TexturePtr White() {
  Image img;
  img.width = img.height = 1;
  img.pixels = {255, 255, 255, 255};
  return FromImage("white", img);
}

// ---- The budget -------------------------------------------------------------------------------

void ReleaseUnused() {
  Cache& c = TheCache();
  int64_t bytes = 0;
  std::vector<std::pair<uint64_t, std::string>> idle;  // when last asked for, key
  for (auto it = c.textures.begin(); it != c.textures.end();) {
    const Entry& e = it->second;
    // A texture the device lost and nobody holds is only a shell: nothing to keep.
    if (!e.texture->IsValid() && e.texture.use_count() == 1) {
      Forget(c, it++);
      continue;
    }
    bytes += BytesOf(*e.texture);
    if (e.texture.use_count() == 1) idle.emplace_back(e.lastAsked, it->first);
    ++it;
  }
  std::sort(idle.begin(), idle.end());
  for (const auto& [asked, key] : idle) {
    if (bytes <= c.budget) break;
    auto it = c.textures.find(key);
    bytes -= BytesOf(*it->second.texture);
    Forget(c, it);
    ++c.released;
  }
}

TextureCacheStats CacheStats() {
  const Cache& c = TheCache();
  TextureCacheStats s;
  for (const auto& [key, e] : c.textures) {
    const int64_t b = BytesOf(*e.texture);
    ++s.textures;
    s.bytes += b;
    if (e.texture.use_count() == 1) {
      ++s.idle;
      s.idleBytes += b;
    }
  }
  s.released = c.released;
  return s;
}

void SetTextureBudget(int64_t bytes) { TheCache().budget = std::max<int64_t>(0, bytes); }

int64_t TextureBudget() { return TheCache().budget; }

void Clear() {
  Cache& c = TheCache();
  c.textures.clear();
  c.standIns.clear();
  c.painted.clear();
  c.reported.clear();
  std::lock_guard lock(g_fileMutex);
  g_fileReported.clear();
}

}  // namespace engine::Assets
