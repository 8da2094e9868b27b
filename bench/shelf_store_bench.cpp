// Keeping candies on the shelf: what the capture's frame pays, what the writer thread pays, and
// what the shelf scene pays to list and load them.
//
//   BM_ShelfPicture      the capture frame's share: the finished candy (background and candy
//                        area) drawn into a picture of at most 960 rows and read back, on the
//                        offscreen OpenGL renderer at 1080 x 1920
//   BM_ShelfKeep         the writer thread's share for that picture (its CPU counted): scaled to
//                        the kept size, encoded as a compressed PNG, written (picture and index,
//                        each synced), the oldest dropped once the shelf is full; counter: bytes
//   BM_ShelfEncode       the PNG encoding alone; counter: bytes
//   BM_ShelfLoad/S       a kept candy read and decoded on a worker, shrunk to S pixels (0: whole)
//   BM_ShelfOpen         a full shelf's first List(): the index and each picture's head
//
// The candy comes from the real workshop, reached by the autoplay bot (taps and drags only).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/harness/autoplay.hpp"
#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/render/png.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/shelf/candy_shelf.hpp"
#include "game/workshop/gameplay.hpp"

namespace {

namespace fs = std::filesystem;

/// The rendered workshop with its candy wound, on the decorating page; null when not reached.
std::unique_ptr<app::Headless> WoundCandy(benchmark::State& state) {
  engine::SetLogEcho(false);
  app::Headless::Options options;
  options.render = true;
  options.startScene = "Gameplay";
  auto game = std::make_unique<app::Headless>(options);
  if (!game->Boot()) {
    state.SkipWithError("no offscreen GL here, or the workshop did not load");
    return nullptr;
  }
  app::AutoplayOptions bot;
  bot.stopAt = app::AutoplayOptions::StopAt::Decorating;
  const app::AutoplayResult r = app::Autoplay(*game, bot);
  if (!r.ok || !app::Workshop()) {
    state.SkipWithError(("the bot did not reach decorating: " + r.message).c_str());
    return nullptr;
  }
  game->Seconds(1);
  return game;
}

CaptureCottonStickImg* Capture() {
  Gameplay* workshop = app::Workshop();
  return workshop ? workshop->gameObject()->GetComponent<CaptureCottonStickImg>() : nullptr;
}

/// The picture the capture hands the writer, made once per process (BM_ShelfPicture makes it
/// on its way, so the rendered road to the workshop is travelled once).
std::optional<engine::Image>& SavedPicture() {
  static std::optional<engine::Image> picture;
  return picture;
}

const engine::Image* CandyPicture(benchmark::State& state) {
  std::optional<engine::Image>& picture = SavedPicture();
  if (!picture) {
    auto game = WoundCandy(state);
    CaptureCottonStickImg* capture = game ? Capture() : nullptr;
    if (!capture) return nullptr;
    picture = capture->ShelfPicture();
  }
  return picture->Empty() ? nullptr : &*picture;
}

fs::path TempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "shelf-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

/// A folder with a full shelf of the candy's picture (made once per process, removed at exit).
/// At 1080 x 1920 the capture's picture is the kept size already.
const fs::path& FullShelf(const engine::Image& picture) {
  static struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path.parent_path(), ec);
    }
  } folder;
  if (folder.path.empty()) {
    folder.path = TempFolder() / "shelf";
    shelf::CandyShelf s(folder.path);
    for (int i = 0; i < shelf::kMaxCandies; ++i) s.Add(picture, i);
  }
  return folder.path;
}

void BM_ShelfPicture(benchmark::State& state) {
  auto game = WoundCandy(state);
  CaptureCottonStickImg* capture = game ? Capture() : nullptr;
  if (!capture) return;
  for (auto _ : state) {
    engine::Image picture = capture->ShelfPicture();
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  SavedPicture() = capture->ShelfPicture();
  state.counters["width"] = SavedPicture()->width;
  state.counters["height"] = SavedPicture()->height;
}
BENCHMARK(BM_ShelfPicture)->Unit(benchmark::kMillisecond);

void BM_ShelfKeep(benchmark::State& state) {
  const engine::Image* picture = CandyPicture(state);
  if (!picture) return;
  const fs::path data = TempFolder();
  shelf::OpenGameShelf(data);
  for (auto _ : state) {
    shelf::KeepCandy(*picture, 1);
    shelf::FinishKeeping();
  }
  const auto list = shelf::GameShelf()->List();
  std::error_code ec;
  if (!list.empty()) state.counters["bytes"] = static_cast<double>(fs::file_size(shelf::ShelfFolder(data) / list.front().file, ec));
  shelf::OpenGameShelf("");
  fs::remove_all(data, ec);
}
BENCHMARK(BM_ShelfKeep)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ShelfEncode(benchmark::State& state) {
  const engine::Image* picture = CandyPicture(state);
  if (!picture) return;
  size_t bytes = 0;
  for (auto _ : state) bytes = engine::png::Encode(*picture, engine::png::Compression::kCompact).size();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pixels"] = static_cast<double>(picture->width) * picture->height;
}
BENCHMARK(BM_ShelfEncode)->Unit(benchmark::kMillisecond);

void BM_ShelfLoad(benchmark::State& state) {
  const engine::Image* picture = CandyPicture(state);
  if (!picture) return;
  shelf::CandyShelf s(FullShelf(*picture));
  const shelf::CandyEntry newest = s.List().front();
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto loaded = side == 0 ? s.Load(newest) : s.LoadThumbnail(newest, side);
    if (!loaded) state.SkipWithError("the candy did not load");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_ShelfLoad)->Arg(0)->Arg(480)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_ShelfOpen(benchmark::State& state) {
  const engine::Image* picture = CandyPicture(state);
  if (!picture) return;
  const fs::path& folder = FullShelf(*picture);
  size_t count = 0;
  for (auto _ : state) count = shelf::CandyShelf(folder).List().size();
  state.counters["candies"] = static_cast<double>(count);
}
BENCHMARK(BM_ShelfOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
