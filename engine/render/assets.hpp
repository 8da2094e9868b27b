#pragma once
/// Pictures by asset name, loaded once per size and shared while in use, and the pictures the
/// game makes itself (painted by its code, replaced by an artist's file, kept in a disk cache).
/// The textures stay cached within a byte budget (see ReleaseUnused).
///
/// A name is a path below the asset folder ("splash/title.svg"). SVG pictures are rasterized at
/// the requested pixel size; PNG at their own. A picture that fails to load is reported once in
/// the log and replaced by a visible placeholder (a magenta and white checkerboard), never null.
/// With the NullRenderer itself (logic tests), textures are size-only stand-ins and no picture is
/// painted or read; a renderer derived from it (benchmarks) gets real pixels.
///
/// Threads: everything here belongs to the main thread except MakePicture, MakeTexturePixels,
/// CacheDir, DefaultCacheDir, CacheFileFor and SkipDiskCache, which worker threads may call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine::Assets {

TexturePtr Texture(const std::string& name, int width = 0, int height = 0);
/// A texture made from pixels the game generated, cached under `key`.
TexturePtr FromImage(const std::string& key, const Image& image);

// ---- Generated pictures ----------------------------------------------------------------------

/// One picture the game makes itself.
struct PictureRequest {
  /// Names the picture ("backdrop", "button-play"): the texture cache key, the artist's override
  /// file `pictures/<key>.svg` or `.png`, and the disk cache file's name.
  std::string key;
  int width = 0, height = 0;  ///< pixels
  /// Changes whenever the painter's output may change (the game passes a hash of its painters'
  /// sources). Part of the disk cache file's name; "" = never disk-cached.
  std::string version;
  /// Paints the picture at width x height. Must be safe on a worker thread.
  std::function<Image()> paint;
};

/// Where MakePicture found a picture's pixels.
enum class PictureSource {
  Override,  ///< the artist's file in the asset folder (possibly via the disk cache)
  Cache,     ///< the disk cache of painted pictures
  Painted,   ///< the painter ran
};

/// Pictures smaller than this are never disk-cached: painting them costs about as little as
/// opening a file. Measured in bench/pictures_bench.cpp.
inline constexpr int kMinCachedPixels = 96 * 96;

/// The pixels of a generated picture, without a renderer (any thread). In order:
/// 1. the artist's file `pictures/<key>.svg`, else `pictures/<key>.png`, in the asset folder:
///    fitted into width x height keeping its proportions and centred (SVG rasterized at that
///    size, PNG resampled). A file that cannot be read is logged once and gives the magenta
///    checkerboard, so a broken override shows instead of silently falling back;
/// 2. the disk cache, when it is on, `version` is set and the picture has kMinCachedPixels or
///    more: a file of this key, size and version. A damaged file is logged and ignored;
/// 3. the painter. Its result is then written to the disk cache (same conditions), replacing
///    files of the same key and size from older versions.
/// Overrides are disk-cached too (keyed by a hash of the file's bytes): SVG rasterizing is slow.
/// `source`, if given, says which of the three it was.
Image MakePicture(const PictureRequest& request, PictureSource* source = nullptr);

/// MakePicture, then the picture's transparent edges bled (BleedIntoTransparent) as a renderer
/// would before drawing it: all of a texture's work that can be done away from the main thread.
/// Any thread; for AddGenerated.
Image MakeTexturePixels(const PictureRequest& request);

/// The texture of a generated picture, made with MakePicture on first use (main thread).
TexturePtr Generated(const PictureRequest& request);
/// The same without a version (never disk-cached; an override file still wins).
TexturePtr Generated(const std::string& key, int width, int height, const std::function<Image()>& generate);
/// Makes the texture of a generated picture from pixels made already (by MakePicture on a worker
/// thread), unless one of that key and size exists. An empty image gives the checkerboard.
/// Should the device lose the texture, it is made again with MakePicture(request).
TexturePtr AddGenerated(const PictureRequest& request, const Image& image);
/// True when a generated picture of that key and size is made already.
bool HasGenerated(const std::string& key, int width, int height);
/// False with the NullRenderer: pictures are then size-only and nothing needs painting.
bool DrawsPixels();
/// The pixels of a texture, for work done on the CPU where the renderer keeps none (a capture
/// composited without a GPU): a Texture2D's own pixels; for the size-only stand-in of a
/// generated picture, the picture painted now (once, then kept while the texture is cached);
/// otherwise an empty image. Main thread.
Image PixelsOf(const engine::Texture& texture);

/// Called by a painter that had to make do (an icon file was missing, so it painted a stand-in):
/// the picture it returns is shown but not written to the disk cache, so the real one is made
/// once the file is back. Affects only the picture being made on the calling thread.
void SkipDiskCache();

// ---- The disk cache --------------------------------------------------------------------------

/// Turns the disk cache of generated pictures on (in `dir`, made when first written) or off
/// (empty path, the default). The programs decide: the window program uses DefaultCacheDir(),
/// the headless program and the tests leave it off unless told, so their runs paint everything.
/// Main thread, before pictures are made.
void SetCacheDir(const std::filesystem::path& dir);
std::filesystem::path CacheDir();
/// $XDG_CACHE_HOME/sugarspin/pictures, else ~/.cache/sugarspin/pictures.
std::filesystem::path DefaultCacheDir();
/// The cache file a painted picture of this key, size and version is kept in ("" when the
/// cache is off or the version is empty). Files are PNG: "<key>@<w>x<h>-<version>.png".
std::filesystem::path CacheFileFor(const PictureRequest& request);

// ---- The texture budget ------------------------------------------------------------------------

/// What the texture cache may keep beyond the textures in use: after a scene has loaded, the
/// textures nothing holds any more (what the scenes before it left behind) are released, the
/// least recently asked for first, until the cache holds no more than this. Textures still in
/// use are never released, so pictures the new scene shares with the last one stay, and so do
/// the ones kept for the whole run (the cover, the captured candy). A released picture is made
/// again when it is next asked for: from the disk cache where it is on, else by its painter or
/// its file. At 1080 x 1920 the workshop holds about 52 MiB of textures and all the game's
/// pictures come to 86 MiB, so 64 MiB keeps the largest scene and part of what the others left;
/// docs/architecture.md has the figures.
inline constexpr int64_t kTextureBudgetBytes = int64_t{64} << 20;

/// Releases textures nothing else holds, least recently asked for first, while the cache holds
/// more bytes (4 a pixel, in use or not) than its budget. Main thread, outside the render phase:
/// the programs call it once each scene has loaded.
void ReleaseUnused();
/// Sets the budget (bytes; 0 keeps only what is in use). Takes effect at the next ReleaseUnused.
void SetTextureBudget(int64_t bytes);
int64_t TextureBudget();

struct TextureCacheStats {
  int textures = 0;
  int64_t bytes = 0;      ///< 4 a pixel, summed over every cached texture
  int idle = 0;           ///< textures nothing but the cache holds
  int64_t idleBytes = 0;
  int64_t released = 0;   ///< textures ReleaseUnused released since the program started
};
TextureCacheStats CacheStats();

/// A 1x1 white texture, for solid shapes.
TexturePtr White();
/// Forgets every cached texture (a new renderer, or a test's reset). The disk cache stays.
void Clear();

}  // namespace engine::Assets
