// W1: the first frame.
//
// A 540 x 960 window showing the 512 x 512 sprite centred, through the engine's own paths: the
// picture decoded on a worker (engine::LoadImageFile) while SDL video, the window and the GL
// renderer start (SdlRenderer), then one texture, one draw and one present. Measured from T0_NS
// (CLOCK_REALTIME in ns, which the runner sets just before it starts the program; without it,
// from main) to just after the present, then the program quits.
//
// --inputs DIR reads DIR/sprite512.png; without it the sprite is rebuilt from the shared inputs'
// formula: a soft disc, c = 255.5, rmax = 255, d = the distance of (x, y) from (c, c); alpha 255
// for d < rmax - 2, 255 (rmax - d) / 2 up to rmax, then 0; colour (255, 120, 220) on the stripe
// |y - c| < 51.2, else (255, 190, 120).
//
// Prints: W1 first_frame_ms=F rss_kb=R main_cpu_ms=C (R: the peak resident memory at that moment,
// VmHWM; C: the main thread's CPU time up to then).
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "bench/peer_workloads/workloads.hpp"

namespace peer {
namespace {

constexpr int kWidth = 540, kHeight = 960, kSprite = 512;

double RealtimeMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

}  // namespace

int RunW1(const Options& options) {
  const double mainMs = RealtimeMs();
  const char* t0 = std::getenv("T0_NS");
  const double startMs = t0 ? static_cast<double>(std::atoll(t0)) / 1e6 : mainMs;
  auto picture = std::async(std::launch::async, [&options] {
    if (options.inputs.empty()) return SwarmSprite(kSprite);
    std::string error;
    engine::Image image = engine::LoadImageFile(options.inputs + "/sprite512.png", 0, 0, &error);
    if (image.Empty()) std::fprintf(stderr, "peer-workloads: %s\n", error.c_str());
    return image;
  });
  std::unique_ptr<engine::Renderer> renderer = OpenRenderer(options, kWidth, kHeight);
  if (!renderer) return 1;
  const engine::Image image = picture.get();
  if (image.Empty()) return 1;
  const engine::TexturePtr texture = renderer->CreateTexture(image);
  renderer->BeginFrame({0.16f, 0.12f, 0.22f, 1});
  const float x0 = (kWidth - image.width) / 2.0f, y0 = (kHeight - image.height) / 2.0f;
  const float x1 = x0 + static_cast<float>(image.width), y1 = y0 + static_cast<float>(image.height);
  const engine::Color white{1, 1, 1, 1};
  const engine::Vertex quad[] = {
      {{x0, y0}, white, {0, 0}}, {{x1, y0}, white, {1, 0}}, {{x1, y1}, white, {1, 1}}, {{x0, y1}, white, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  renderer->DrawTriangles(texture.get(), quad, indices, engine::BlendMode::Alpha);
  renderer->Present();
  const double presentMs = RealtimeMs();
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  std::printf("W1 first_frame_ms=%.1f rss_kb=%ld main_cpu_ms=%.1f\n", presentMs - startMs, PeakRssKb(),
              static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
  return texture->IsValid() ? 0 : 3;
}

}  // namespace peer
