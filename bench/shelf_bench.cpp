// The candy shelf: opening it, and a frame while it glides, on the offscreen OpenGL renderer at
// 1080 x 1920 (the figures in docs/architecture.md). The shelves are made once, in folders of
// their own under the temporary folder, through the game's shelf store.
//
//   BM_OpenShelf/N      the shelf scene with N candies built and its first frame drawn (the
//                       pictures then come in on the workers), its own pictures painted already
//                       (a second visit); counters: first_frame_pictures (candy pictures already shown by the
//                       first frame), and once the pictures around the focus are in:
//                       settle_ms (from the load), textures and candy_mb (the candy pictures held
//                       and their pixels' bytes)
//   BM_ShelfGlideFrame  one frame of a shelf of 100 while it glides from one candy to the next
//                       (stepping on when it stops, back to the newest at the oldest); counters:
//                       draws, textures, candy_mb
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/harness/game_app.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/shelf/candy_pictures.hpp"
#include "game/shelf/shelf_scene.hpp"
#include "game/utility/scroll_rect_snap_controller.hpp"
#include "tests/game/shelf/shelf_fixture.hpp"

namespace {

/// A data folder with a shelf of `candies`, made once per count for the whole run and removed
/// when the run ends.
std::filesystem::path ShelfOf(int candies) {
  struct Made {
    std::map<int, std::filesystem::path> folders;
    ~Made() {
      for (const auto& [n, dir] : folders) std::filesystem::remove_all(dir);
    }
  };
  static Made made;
  if (auto it = made.folders.find(candies); it != made.folders.end()) return it->second;
  const std::filesystem::path dir = shelf_test::FreshFolder("bench-" + std::to_string(candies));
  made.folders[candies] = dir;
  std::string why;
  return shelf_test::FillShelf(dir, candies, &why) ? dir : std::filesystem::path{};
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

std::unique_ptr<app::Headless> BootOn(benchmark::State& state, const std::filesystem::path& dataDir) {
  engine::SetLogEcho(false);
  app::Headless::Options options;
  options.render = true;
  options.dataDir = dataDir;
  options.startScene = "HomeScene";
  auto game = std::make_unique<app::Headless>(options);
  if (dataDir.empty() || !game->Boot()) {
    state.SkipWithError("no offscreen GL here, or no shelf could be made");
    return nullptr;
  }
  MenuManager::bFirstLoadMainScene = false;
  game->Seconds(1);
  return game;
}

ShelfScene* Scene() {
  engine::GameObject* cam = engine::Find("Main Camera");
  return cam ? cam->GetComponent<ShelfScene>() : nullptr;
}

void WaitForPictures(app::Headless& game) {
  ShelfScene* scene = Scene();
  CandyPictures* pictures = scene ? scene->pictures.Get() : nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pictures && !pictures->Settled() && std::chrono::steady_clock::now() < until) {
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BM_OpenShelf(benchmark::State& state) {
  const int candies = static_cast<int>(state.range(0));
  auto game = BootOn(state, ShelfOf(candies));
  if (!game) return;
  auto& runtime = engine::Runtime::Get();
  // A first visit paints the shelf's own pictures; the figure is the shelf itself.
  runtime.LoadSceneNow(ShelfScene::kSceneName);
  game->Frames(1);
  WaitForPictures(*game);
  double settle = 0, bytes = 0;
  int textures = 0, shownFirst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runtime.LoadSceneNow(ShelfScene::kSceneName);
    game->Frames(1);
    benchmark::DoNotOptimize(game->GetRenderer()->ReadPixels(0, 0, 1, 1));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (ShelfScene* scene = Scene(); scene && scene->pictures) shownFirst = scene->pictures->TexturesHeld();
    WaitForPictures(*game);
    settle = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ShelfScene* scene = Scene();
    CandyPictures* pictures = scene ? scene->pictures.Get() : nullptr;
    textures = pictures ? pictures->TexturesHeld() : 0;
    bytes = pictures ? static_cast<double>(pictures->TextureBytes()) : 0;
  }
  state.counters["settle_ms"] = settle;
  state.counters["first_frame_pictures"] = shownFirst;
  state.counters["textures"] = textures;
  state.counters["candy_mb"] = Mb(bytes);
}
BENCHMARK(BM_OpenShelf)->Arg(0)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShelfGlideFrame(benchmark::State& state) {
  auto game = BootOn(state, ShelfOf(100));
  if (!game) return;
  engine::Runtime::Get().LoadSceneNow(ShelfScene::kSceneName);
  game->Seconds(1.5);
  ShelfScene* scene = Scene();
  if (!scene || !scene->carousel) {
    state.SkipWithError("the shelf has no carousel");
    return;
  }
  engine::Renderer& renderer = *game->GetRenderer();
  benchmark::DoNotOptimize(renderer.ReadPixels(0, 0, 1, 1));
  for (auto _ : state) {
    ScrollRectSnapController* c = scene->carousel.Get();
    if (!c->lerping && !c->buttonPressed) {
      state.PauseTiming();
      if (c->currentCharacter >= 99) {
        engine::Find("Canvas/Carousel/Content")->Rect().anchoredPosition.x = c->snapPositions.front();
        c->currentCharacter = 0;
      }
      c->ForwardButtonPressed();
      state.ResumeTiming();
    }
    game->Frames(1);
    benchmark::DoNotOptimize(renderer.ReadPixels(0, 0, 1, 1));
  }
  state.counters["draws"] = renderer.DrawCallsThisFrame();
  state.counters["textures"] = scene->pictures ? scene->pictures->TexturesHeld() : 0;
  state.counters["candy_mb"] = Mb(scene->pictures ? static_cast<double>(scene->pictures->TextureBytes()) : 0);
}
BENCHMARK(BM_ShelfGlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
