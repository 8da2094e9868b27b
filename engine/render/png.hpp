#pragma once
/// PNG in memory: the engine's one PNG encoder and decoder (8-bit RGBA, straight alpha), made by
/// the platform on libpng (engine/platform/png). Files are written by whoever holds the bytes
/// (engine::files::WriteAtomically for anything that must survive a crash). Safe on any thread:
/// every call has its own decoder or encoder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.hpp"

namespace engine::png {

enum class Compression {
  /// Deflate's stored blocks, no row filters: about 4 bytes a pixel, written and read fastest
  /// (caches that are read far more often than written, where disk room matters less).
  kStored,
  /// Row filters chosen row by row and zlib's default level: a painted picture takes a sixth or
  /// a seventh of its raw size (what the game keeps for the player and gives the grown-ups).
  kCompact,
};

/// The PNG file's bytes for `image`; empty when the image is empty or inconsistent (its pixels
/// are not width * height * 4 bytes).
std::string Encode(const Image& image, Compression compression);

/// The picture in a PNG file's bytes, as 8-bit RGBA whatever its colour type. Nothing when the
/// bytes are not a complete, valid PNG (a bad signature, a bad CRC of a critical chunk, a cut-off
/// file) or it has more than `maxPixels` pixels (checked before any pixel is read); `why` (if
/// given) then says which.
std::optional<Image> Decode(std::string_view bytes, std::int64_t maxPixels, std::string* why = nullptr);

}  // namespace engine::png
