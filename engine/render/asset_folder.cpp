// Where the game's assets live. Reading and writing picture files is the platform's
// (engine/platform/sdl/sdl_image_io.cpp).
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/file_system.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

std::mutex g_assetMutex;
std::optional<std::filesystem::path> g_assetDir;

std::filesystem::path FindAssetDir() {
  std::error_code ec;
  const std::filesystem::path exeDir = files::ProgramFolder();
  // Installed: next to the program. Built: programs sit in a subfolder of the build folder
  // (app/, tests/, bench/), and the assets are copied into the build folder itself.
  if (!exeDir.empty()) {
    for (const auto& dir : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
      if (std::filesystem::is_directory(dir, ec)) return dir;
    }
  }
  return std::filesystem::current_path(ec) / "assets";
}

}  // namespace

std::filesystem::path AssetDir() {
  std::lock_guard lock(g_assetMutex);
  if (!g_assetDir) g_assetDir = FindAssetDir();
  return *g_assetDir;
}

void SetAssetDir(const std::filesystem::path& dir) {
  std::lock_guard lock(g_assetMutex);
  g_assetDir = dir;
}

}  // namespace engine
