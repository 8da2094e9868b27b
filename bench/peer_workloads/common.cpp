/*
 * Gives the workloads their common ground: a computed sprite, a renderer picked by the options, a
 * table of per-frame figures, and clock and memory readings. OpenRenderer hands back a single
 * owning pointer in each case; for a window, that object also closes the window and shuts SDL
 * down, so callers have nothing else to release. FrameTable prints its rows as they are or reduces
 * each column to a median.
 */
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench/peer_workloads/workloads.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"

namespace peer {

engine::Image SwarmSprite(int n) {
  engine::Image image{n, n, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4)};
  const double c = (n - 1) / 2.0, rmax = n / 2.0 - 1;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
      // Opaque up to two pixels inside rmax, then a linear fade to 0. For n = 100, c is 49.5 and
      // rmax 49, so d = 48 gives 255 * 1 / 2 = 127, and the stripe covers rows 40 to 59.
      const int a = d < rmax - 2 ? 255 : d < rmax ? std::max(0, static_cast<int>(255 * (rmax - d) / 2)) : 0;
      const bool stripe = std::fabs(y - c) < n / 10.0;
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * n + x) * 4];
      // Colour is written even where alpha is 0, so a filtered sample at the rim mixes in no
      // black.
      p[0] = 255;
      p[1] = stripe ? 120 : 190;
      p[2] = stripe ? 220 : 120;
      p[3] = static_cast<uint8_t>(a);
    }
  }
  return image;
}

namespace {


// Owns the window and the renderer drawing into it, destroyed in that order.
class Windowed final : public engine::Renderer {
 public:
  Windowed(std::unique_ptr<engine::SdlRenderer> inner, SDL_Window* window) : m_inner(std::move(inner)), m_window(window) {}
  ~Windowed() override {
    // The renderer has to go while its window and SDL still exist. Left to the member's own
    // destructor, it would go after this body, when both are gone.
    m_inner.reset();
    SDL_DestroyWindow(m_window);
    SDL_Quit();
  }
  // Plain forwarding from here on. A virtual with a default body added to Renderer needs a forward
  // here too, or windowed runs would get the base version.
  int OutputWidth() const override { return m_inner->OutputWidth(); }
  int OutputHeight() const override { return m_inner->OutputHeight(); }
  void BeginFrame(engine::Color c) override { m_inner->BeginFrame(c); }
  void Present() override { m_inner->Present(); }
  void DrawTriangles(const engine::Texture* t, std::span<const engine::Vertex> v, std::span<const int> i,
                     engine::BlendMode b) override {
    m_inner->DrawTriangles(t, v, i, b);
  }
  engine::TexturePtr CreateTexture(const engine::Image& image) override { return m_inner->CreateTexture(image); }
  engine::TexturePtr CreateRestorableTexture(const engine::Image& image, PixelSource source) override {
    return m_inner->CreateRestorableTexture(image, std::move(source));
  }
  bool UpdateTexture(engine::Texture& t, const engine::Image& image) override { return m_inner->UpdateTexture(t, image); }
  engine::TexturePtr CreateRenderTarget(int w, int h) override { return m_inner->CreateRenderTarget(w, h); }
  void SetRenderTarget(const engine::Texture* t) override { m_inner->SetRenderTarget(t); }
  const engine::Texture* GetRenderTarget() const override { return m_inner->GetRenderTarget(); }
  void Clear(engine::Color c) override { m_inner->Clear(c); }
  engine::Image ReadPixels() override { return m_inner->ReadPixels(); }
  engine::Image ReadPixels(int x, int y, int w, int h) override { return m_inner->ReadPixels(x, y, w, h); }
  engine::Image RenderText(const std::string& s, const engine::TextStyle& st) override { return m_inner->RenderText(s, st); }
  engine::Vec2 MeasureText(const std::string& s, const engine::TextStyle& st) override { return m_inner->MeasureText(s, st); }
  int DrawCallsThisFrame() const override { return m_inner->DrawCallsThisFrame(); }

 private:
  std::unique_ptr<engine::SdlRenderer> m_inner;
  SDL_Window* m_window;
};

// Sorts its own copy. An even count gives the mean of the middle two, so 1, 2, 4, 9 gives 3; no
// values give 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

}  // namespace

// Returns null after printing the reason when the offscreen or windowed renderer can't be had. Any
// name other than "null" and "offscreen" opens a window, so callers must check the name first.
std::unique_ptr<engine::Renderer> OpenRenderer(const Options& options, int width, int height) {
  if (options.renderer == "null") return std::make_unique<engine::NullRenderer>(width, height);
  if (options.renderer == "offscreen") {
    auto r = engine::SdlRenderer::CreateOffscreen(width, height);
    if (!r) std::fprintf(stderr, "peer-workloads: no offscreen renderer\n");
    return r;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "peer-workloads: no SDL video: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("peer-workloads", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL);
  if (!window) {
    std::fprintf(stderr, "peer-workloads: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  // With vsync off, presenting doesn't wait for the display's refresh, which would otherwise hide
  // the cost of a frame.
  auto inner = engine::SdlRenderer::CreateForWindow(window, width, height, /*vsync=*/false);
  // No Windowed exists yet to clean up, so the window and SDL are released by hand, in that order.
  if (!inner) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::fprintf(stderr, "peer-workloads: no renderer for the window\n");
    return nullptr;
  }
  return std::make_unique<Windowed>(std::move(inner), window);
}

void FrameTable::PrintRows() const {
  for (size_t f = 0; f < m_rows.size(); ++f) {
    std::printf("frame=%zu", f);
    for (size_t k = 0; k < m_keys.size(); ++k) std::printf(" %s=%.3f", m_keys[k].c_str(), m_rows[f][k]);
    std::printf("\n");
  }
}

// Each column is reduced separately, so the line may match no single frame: rows (1, 9), (2, 3),
// (3, 5) give 2 and 5. A table without rows gives 0 for each key.
std::string FrameTable::Medians(int decimals) const {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  for (size_t k = 0; k < m_keys.size(); ++k) {
    std::vector<double> column;
    column.reserve(m_rows.size());
    for (const auto& row : m_rows) column.push_back(row[k]);
    out << (k ? " " : "") << m_keys[k] << "=" << Median(std::move(column));
  }
  return out.str();
}

// The monotonic clock has an arbitrary start and isn't moved by changes to the system time, so
// only differences between two readings mean anything.
double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Adds up the CPU time of all the process's threads, so over an interval it can grow faster than
// NowMs.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

long PeakRssKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    // Searching back from position 0 makes this a prefix test. The number starts after the six
    // characters of the key, and atol skips the blanks and stops before the unit; -1 means that
    // the file or the entry is absent.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

}  // namespace peer
