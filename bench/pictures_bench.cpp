// What a scene's pictures cost to make when it loads: painted from an empty disk cache (cold)
// against read back from it (warm), for the home scene and the workshop at 1080 x 1920, and
// picture by picture.
//
// The renderer is the null one in a subclass: Assets makes real pixels for anything but the
// NullRenderer itself, and the null CreateTexture keeps only sizes, so what is measured is
// painting, encoding and decoding, without a GPU upload (the same either way).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/null/null_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "game/art/pictures.hpp"
#include "game/scenes/catalog.hpp"
#include "game/scenes/cover.hpp"
#include "game/scenes/workshop_catalog.hpp"
#include "game/progress/item_counts.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Assets::PictureRequest;

/// A null renderer that still wants pictures painted: what they cost without a GPU.
class PixelRenderer : public engine::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  bool DrawsPixels() const override { return true; }
};

/// What the home scene shows: the backdrop, the emblem and the play button, and the cover that
/// opens over it.
std::vector<scenes::PictureSpec> HomePictures() {
  return {scenes::catalog::Backdrop(),
          scenes::catalog::Emblem(),
          scenes::catalog::PlayButton(),
          scenes::catalog::CoverHalf(true, scenes::kCoverHalfUnits),
          scenes::catalog::CoverHalf(false, scenes::kCoverHalfUnits),
          scenes::catalog::CoverBadge()};
}

/// The engine set up as the window program has it at 1080 x 1920, with the disk cache in a
/// temporary folder; everything put back afterwards.
class Stage {
 public:
  Stage() : m_renderer(1080, 1920) {
    std::string tmpl = (fs::temp_directory_path() / "pictures_bench.XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) m_dir = tmpl;
    engine::Screen::SetSize(1080, 1920);
    engine::Runtime::Get().SetRenderer(&m_renderer);
    engine::Assets::Clear();
    engine::Assets::SetCacheDir(m_dir);
  }
  ~Stage() {
    engine::Assets::SetCacheDir({});
    engine::Runtime::Get().SetRenderer(nullptr);
    engine::Assets::Clear();
    std::error_code ec;
    if (!m_dir.empty()) fs::remove_all(m_dir, ec);
  }
  void EmptyCache() const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_dir, ec)) fs::remove(e.path(), ec);
  }
  size_t CachedFiles() const {
    std::error_code ec;
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(m_dir, ec)) n += e.is_regular_file();
    return n;
  }

 private:
  PixelRenderer m_renderer;
  fs::path m_dir;
};

// ---- The whole scene, painted in parallel as the scene loads it ----

void BM_LoadScenePicturesCold(benchmark::State& state) {
  Stage stage;
  const auto specs = HomePictures();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::Clear();
    stage.EmptyCache();
    state.ResumeTiming();
    scenes::PreparePictures(specs);  // paints everything and writes the cache files
  }
  if (stage.CachedFiles() == 0) state.SkipWithError("nothing was cached: built without the art version?");
}
BENCHMARK(BM_LoadScenePicturesCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadScenePicturesWarm(benchmark::State& state) {
  Stage stage;
  const auto specs = HomePictures();
  scenes::PreparePictures(specs);
  if (stage.CachedFiles() == 0) state.SkipWithError("nothing was cached: built without the art version?");
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::Clear();  // the textures go, the files stay: a later run of the program
    state.ResumeTiming();
    scenes::PreparePictures(specs);
  }
}
BENCHMARK(BM_LoadScenePicturesWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The headless program's way: no disk cache, every picture painted.
void BM_LoadScenePicturesNoCache(benchmark::State& state) {
  Stage stage;
  engine::Assets::SetCacheDir({});
  const auto specs = HomePictures();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::Clear();
    state.ResumeTiming();
    scenes::PreparePictures(specs);
  }
}
BENCHMARK(BM_LoadScenePicturesNoCache)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The workshop's pictures: everything its scene paints when it loads and waits for (/0), the 112
/// decoration items, painted on workers while the candy is made (/1), and both together (/2: all
/// the workshop paints, what its opening waited for before the items went to the workers): cold
/// from an empty disk cache, warm read back from it.
std::vector<scenes::PictureSpec> WorkshopPictures(int64_t which) {
  std::vector<scenes::PictureSpec> specs;
  if (which != 1) specs = scenes::workshop_catalog::All();
  if (which != 0) {
    for (auto& item : scenes::workshop_catalog::DecorationItemPictures()) specs.push_back(std::move(item));
  }
  return specs;
}

/// CPU milliseconds of the whole process (every worker's) spent in `work`: on a loaded machine the
/// wall time of parallel painting says more about the load than about the painting.
template <class Work>
double ProcessCpuMs(Work work) {
  const std::clock_t from = std::clock();
  work();
  return 1000.0 * static_cast<double>(std::clock() - from) / CLOCKS_PER_SEC;
}

void BM_LoadWorkshopPicturesCold(benchmark::State& state) {
  Stage stage;
  const auto specs = WorkshopPictures(state.range(0));
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::Clear();
    stage.EmptyCache();
    state.ResumeTiming();
    cpu += ProcessCpuMs([&] { scenes::PreparePictures(specs); });
  }
  state.counters["pictures"] = static_cast<double>(specs.size());
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadWorkshopPicturesCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadWorkshopPicturesWarm(benchmark::State& state) {
  Stage stage;
  const auto specs = WorkshopPictures(state.range(0));
  scenes::PreparePictures(specs);
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Assets::Clear();
    state.ResumeTiming();
    cpu += ProcessCpuMs([&] { scenes::PreparePictures(specs); });
  }
  state.counters["pictures"] = static_cast<double>(specs.size());
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadWorkshopPicturesWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Every item of decoration group G painted at the size the workshop paints it when it loads, on
/// one thread (the cost each group adds to the load, before it is spread over the cores); label:
/// the slowest item.
void BM_DecorationGroupPaint(benchmark::State& state) {
  Stage stage;
  engine::Assets::SetCacheDir({});
  const int group = static_cast<int>(state.range(0));
  std::vector<PictureRequest> requests;
  for (int i = 0; i < progress::DecorationGroupSize(group); ++i) {
    const scenes::PictureSpec spec = state.range(1) ? scenes::workshop_catalog::DecorationFull(group, i)
                                                    : scenes::workshop_catalog::DecorationItem(group, i);
    const int w = static_cast<int>(spec.units.x * spec.detail + 0.5f), h = static_cast<int>(spec.units.y * spec.detail + 0.5f);
    requests.push_back({spec.key, w, h, "bench", [paint = spec.paint, w, h] { return paint(w, h); }});
  }
  double slowest = 0;
  int slowestItem = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < requests.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(engine::Assets::MakePicture(requests[i]));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (ms > slowest) {
        slowest = ms;
        slowestItem = static_cast<int>(i);
      }
    }
  }
  state.SetLabel("slowest: item " + std::to_string(slowestItem) + ", " + std::to_string(static_cast<int>(slowest)) + " ms");
  state.counters["pictures"] = static_cast<double>(requests.size());
}
/// Every picture the workshop waits for when it loads, painted one after another on one thread:
/// counter: their sum; label: the three slowest (where the opening's time goes).
void BM_WorkshopLoadPaint(benchmark::State& state) {
  Stage stage;
  engine::Assets::SetCacheDir({});
  const auto specs = scenes::workshop_catalog::All();
  std::vector<std::pair<double, std::string>> times;
  double total = 0;
  for (auto _ : state) {
    times.clear();
    total = 0;
    for (const scenes::PictureSpec& spec : specs) {
      const int w = std::max(8, static_cast<int>(spec.units.x * spec.detail + 0.5f));
      const int h = std::max(8, static_cast<int>(spec.units.y * spec.detail + 0.5f));
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(spec.paint(w, h));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      times.emplace_back(ms, spec.key);
      total += ms;
    }
  }
  std::sort(times.begin(), times.end(), std::greater<>());
  std::string label;
  for (size_t i = 0; i < 3 && i < times.size(); ++i) {
    label += (i ? ", " : "") + times[i].second + " " + std::to_string(static_cast<int>(times[i].first)) + " ms";
  }
  state.SetLabel(label);
  state.counters["sum_ms"] = total;
  state.counters["pictures"] = static_cast<double>(specs.size());
}
BENCHMARK(BM_WorkshopLoadPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

// Groups 1..7 as the workshop loads them; then the bags, bows and backgrounds at full size.
BENCHMARK(BM_DecorationGroupPaint)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {0}})
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({7, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- One picture at a time, on one thread ----

/// The home scene's pictures and the splash's at 1080 x 1920, then the home button smaller and
/// smaller, which shows where a cache file stops paying.
PictureRequest Request(int index) {
  engine::Screen::SetSize(1080, 1920);
  auto fixed = [](const scenes::PictureSpec& s) {
    const int w = static_cast<int>(s.units.x * s.detail + 0.5f), h = static_cast<int>(s.units.y * s.detail + 0.5f);
    return PictureRequest{s.key, w, h, "bench", [paint = s.paint, w, h] { return paint(w, h); }};
  };
  auto button = [](int px) {
    return PictureRequest{"button-" + std::to_string(px), px, px, "bench",
                          [px] { return art::RoundButton(px, {0.55f, 0.70f, 0.98f, 1}, art::kIconHome); }};
  };
  switch (index) {
    case 0: return fixed(scenes::catalog::Backdrop());
    case 1: return fixed(scenes::catalog::Emblem());
    case 2: return fixed(scenes::catalog::CoverHalf(true, scenes::kCoverHalfUnits));
    case 3: return fixed(scenes::catalog::CoverBadge());
    case 4: return fixed(scenes::catalog::PlayButton());
    case 5: return fixed(scenes::catalog::HomeButton());
    case 6: return fixed(scenes::catalog::ProgressFrame());
    case 7: return fixed(scenes::catalog::ProgressFill());
    case 8: return button(128);
    case 9: return button(96);
    case 10: return button(64);
    default: return button(48);
  }
}
constexpr int kPictures = 12;

std::string Label(const PictureRequest& r) { return r.key + " " + std::to_string(r.width) + "x" + std::to_string(r.height); }

/// Painting alone.
void BM_PicturePaint(benchmark::State& state) {
  Stage stage;
  engine::Assets::SetCacheDir({});
  const PictureRequest r = Request(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::Assets::MakePicture(r));
  state.SetLabel(Label(r));
}
BENCHMARK(BM_PicturePaint)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);

/// Cold: an empty cache, so painting plus writing the cache file.
void BM_PictureCold(benchmark::State& state) {
  Stage stage;
  const PictureRequest r = Request(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    stage.EmptyCache();
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine::Assets::MakePicture(r));
  }
  state.SetLabel(Label(r));
}
BENCHMARK(BM_PictureCold)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);

/// Warm: decoding the cache file. Below the size limit there is no file and this paints.
void BM_PictureWarm(benchmark::State& state) {
  Stage stage;
  const PictureRequest r = Request(static_cast<int>(state.range(0)));
  engine::Assets::MakePicture(r);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Assets::MakePicture(r));
  state.SetLabel(Label(r) + (stage.CachedFiles() ? " (cached)" : " (painted: below the size limit)"));
}
BENCHMARK(BM_PictureWarm)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);

}  // namespace
