// PNG in memory on libpng: the full API for writing (the compression level and filters are ours
// to choose), the simplified one for reading (it converts any colour type to RGBA and reports
// errors as text, with no jumps through our frames).
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "engine/render/png.hpp"

namespace engine::png {
namespace {

void AppendBytes(png_structp writer, png_bytep data, size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(writer));
  bool ok = true;
  try {
    out->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // png_error jumps back to Encode; never from inside the catch block.
  if (!ok) png_error(writer, "out of memory");
}

void FlushNothing(png_structp) {}

void Silent(png_structp, png_const_charp) {}

[[noreturn]] void JumpBack(png_structp writer, png_const_charp) { png_longjmp(writer, 1); }

/// The encoding proper. Everything that needs destroying lives in the caller, so the jump back
/// here on an error skips no destructor.
bool EncodeInto(const Image& image, Compression compression, std::string* out, png_bytep* rows) {
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, Silent);
  if (!writer) return false;
  png_infop info = png_create_info_struct(writer);
  if (!info) {
    png_destroy_write_struct(&writer, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_set_write_fn(writer, out, AppendBytes, FlushNothing);
  if (compression == Compression::kStored) {
    png_set_compression_level(writer, 0);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  } else {
    // Each row takes the filter that suits it: on the game's pictures that is within 3 % of the
    // best single filter on every background, where any one filter alone is up to 15 % larger
    // on some (Sub on the workshop's backdrop, Up on some of the decoration backgrounds).
    png_set_compression_level(writer, 6);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  }
  png_set_IHDR(writer, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(writer, info);
  png_write_image(writer, rows);
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
  return true;
}

void SetWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

std::string Encode(const Image& image, Compression compression) {
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) return {};
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng only reads the rows; its API just isn't const-correct.
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
  }
  std::string out;
  out.reserve(compression == Compression::kStored ? image.pixels.size() + image.pixels.size() / 64 + 1024
                                                  : image.pixels.size() / 4);
  if (!EncodeInto(image, compression, &out, rows.data())) return {};
  return out;
}

std::optional<Image> Decode(std::string_view bytes, std::int64_t maxPixels, std::string* why) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    SetWhy(why, "not a PNG file");
    return std::nullopt;
  }
  png_image reader;
  std::memset(&reader, 0, sizeof reader);
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) {
    SetWhy(why, std::string("unreadable PNG: ") + reader.message);
    png_image_free(&reader);
    return std::nullopt;
  }
  const std::int64_t pixels = static_cast<std::int64_t>(reader.width) * reader.height;
  if (reader.width == 0 || reader.height == 0 || pixels > maxPixels || reader.width > 0x7FFF ||
      reader.height > 0x7FFF) {
    SetWhy(why, "PNG of " + std::to_string(reader.width) + " x " + std::to_string(reader.height) +
                    " pixels is larger than allowed");
    png_image_free(&reader);
    return std::nullopt;
  }
  reader.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.pixels.resize(static_cast<size_t>(pixels) * 4);
  if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
    SetWhy(why, std::string("damaged PNG: ") + reader.message);
    png_image_free(&reader);
    return std::nullopt;
  }
  png_image_free(&reader);
  if (why) why->clear();
  return image;
}

}  // namespace engine::png
