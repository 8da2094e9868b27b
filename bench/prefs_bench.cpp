// Benchmarks of the preferences store: a full atomic Flush (with fsync) and serialization alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs.hpp"

namespace {

/// 100 keys like a game's: half ints, half short strings.
void Fill100Keys(engine::Preferences& p) {
  // Even numbers store an int and odd ones a string: 2 gives progress/level2/stars = 14, 3 gives
  // progress/level3/flavor = "strawberry-3". No two keys are alike, so none overwrites another.
  for (int i = 0; i < 100; ++i) {
    const std::string key = "progress/level" + std::to_string(i);
    if (i % 2 == 0) {
      p.SetInt(key + "/stars", i * 7);
    } else {
      p.SetString(key + "/flavor", "strawberry-" + std::to_string(i));
    }
  }
}

/// A temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "prefs_bench.XXXXXX").string();
    // mkdtemp writes the final name over the X's in tmpl itself, and m_path is set only on
    // success, so an empty path means there is no folder.
    if (::mkdtemp(tmpl.data()) != nullptr) m_path = tmpl;
  }
  ~TempDir() {
    // With an error code remove_all reports a failed removal instead of throwing, which inside a
    // destructor would end the program.
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

void BM_Flush100Keys(benchmark::State& state) {
  TempDir dir;
  if (dir.Path().empty()) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  // Declared after dir, so it is destroyed before the folder is removed.
  engine::Preferences p;
  p.Open(dir.Path() / "prefs.dat");
  Fill100Keys(p);
  int32_t n = 0;
  for (auto _ : state) {
    p.SetInt("counter", ++n);  // a real change each time, as when the game saves
    if (!p.Flush()) {
      state.SkipWithError("Flush failed");
      break;
    }
  }
  // Sized once after the loop, outside the timing, with the counter's entry included.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(p.Serialize().size()));
}
BENCHMARK(BM_Flush100Keys)->Unit(benchmark::kMicrosecond);

void BM_Serialize100Keys(benchmark::State& state) {
  engine::Preferences p;
  Fill100Keys(p);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = p.Serialize();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Serialize100Keys);

void BM_Parse100Keys(benchmark::State& state) {
  engine::Preferences p;
  Fill100Keys(p);
  const std::string text = p.Serialize();
  for (auto _ : state) {
    // A new map each pass, so no parse meets entries left by the last; making and freeing it is
    // timed too.
    std::map<std::string, engine::Preferences::Value> values;
    benchmark::DoNotOptimize(engine::Preferences::Parse(text, values));
    benchmark::DoNotOptimize(values);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Parse100Keys);

}  // namespace
