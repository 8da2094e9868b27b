// A candy's picture saved for the grown-ups in the user's pictures folder, never over a file.
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/file_system.hpp"
#include "engine/render/png.hpp"
#include "game/shelf/candy_shelf.hpp"

namespace shelf {
namespace fs = std::filesystem;

ExportResult ExportForGrownUps(const engine::Image& picture, std::int64_t madeAt) {
  ExportResult result;
  const fs::path folder = engine::files::PicturesFolder();
  if (folder.empty()) {
    result.why = "there is no pictures folder (no home folder)";
    return result;
  }
  const std::string bytes = engine::png::Encode(picture, engine::png::Compression::kCompact);
  if (bytes.empty()) {
    result.why = "there is no picture to save";
    return result;
  }
  const engine::LocalDateTime when = FromLocalSeconds(madeAt);
  char stem[64];
  std::snprintf(stem, sizeof stem, "sugarspin-candy-%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day,
                when.hour, when.minute, when.second);
  // Written whole under a name of our own first, then given its real name only if that name is
  // free: an existing picture is never replaced, not even one made meanwhile.
  std::string partName = ".";
  partName += stem;
  partName += ".png.part";
  const fs::path part = folder / partName;
  engine::files::WriteFailure failure;
  if (!engine::files::WriteAtomically(part, bytes, engine::files::Durability::kSynced, &failure)) {
    result.why = failure.step + ": " + engine::files::ErrorText(failure.error);
    return result;
  }
  for (int n = 1; n <= 999; ++n) {
    // Names are appended piece by piece: g++ 12 at -O3 warns (-Wrestrict, wrongly) on "x" + string.
    std::string name = stem;
    if (n > 1) name += '-', name += std::to_string(n);
    name += ".png";
    const fs::path file = folder / name;
    const int error = engine::files::RenameNoReplace(part, file);
    if (error == 0) {
      result.file = file;
      return result;
    }
    if (error != EEXIST) {
      result.why = "cannot name the picture " + file.string() + ": " + engine::files::ErrorText(error);
      break;
    }
  }
  if (result.why.empty()) result.why = "every name for this candy's picture is taken in " + folder.string();
  std::error_code ignored;
  fs::remove(part, ignored);
  return result;
}

}  // namespace shelf
