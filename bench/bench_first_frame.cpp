// bench-first-frame: how long the game takes from the moment its process exists to the first
// frame on screen, and how much memory that costs.
//
// It goes the game's own way: SDL video, a 540x960 window, the SDL renderer with the 1080x1920
// canvas, one 512x512 sprite loaded from a PNG (decoded on a worker meanwhile) and drawn in the
// middle, one present; then it prints the figures and quits.
//
//   bench-first-frame [--sprite FILE] [--spawn] [--check]
//
// The start is the kernel's record of when it made the process (/proc/self/stat, field 22),
// compared with CLOCK_BOOTTIME, the same clock. The kernel keeps that record in clock ticks
// (10 ms on most systems) rounded down, so the figure can read up to one tick long. --spawn
// removes that doubt: the program notes the time and starts itself again, and the child
// measures from that note (which also counts the exec and the loading of every library).
// --check exits with 3 when a goal is missed. Goals: first frame under 50 ms, peak memory
// under 66 MiB.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/render/renderer.hpp"

extern char** environ;

namespace {

constexpr double kGoalMs = 50;
constexpr double kGoalMiB = 66;
constexpr int kWindowW = 540, kWindowH = 960;
constexpr int kCanvasW = 1080, kCanvasH = 1920;
constexpr int kSprite = 512;
constexpr const char* kSpawnedEnv = "SUGARSPIN_BENCH_SPAWNED_NS";

long long BootNowNs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

/// When the kernel made this process, in ns since boot (rounded down to a clock tick), or -1.
long long ProcessStartNs(double* tickMs) {
  std::ifstream in("/proc/self/stat");
  std::string line;
  std::getline(in, line);
  // Field 2 is the program name in brackets and may hold spaces: count from the last ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) {
      const long ticksPerSecond = sysconf(_SC_CLK_TCK);
      *tickMs = 1000.0 / ticksPerSecond;
      return std::stoll(field) * (1000000000LL / ticksPerSecond);
    }
  }
  return -1;
}

double PeakMemoryMiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;  // kB
  }
  return -1;
}

/// Starts this program again with the time of the start in its environment; returns its exit.
int SpawnSelf(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--spawn") != 0) args.push_back(argv[i]);
  }
  args.push_back(nullptr);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const long long now = BootNowNs();
  setenv(kSpawnedEnv, std::to_string(now).c_str(), 1);
  pid_t child = 0;
  if (const int rc = posix_spawn(&child, self.c_str(), nullptr, nullptr, args.data(), environ)) {
    std::fprintf(stderr, "bench-first-frame: cannot start itself: %s\n", std::strerror(rc));
    return 1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Fail(const char* what) {
  std::fprintf(stderr, "bench-first-frame: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long long mainNs = BootNowNs();
  std::filesystem::path sprite;
  bool check = false, spawn = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sprite") == 0 && i + 1 < argc) {
      sprite = argv[++i];
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--spawn") == 0) {
      spawn = true;
    } else {
      std::fprintf(stderr, "usage: %s [--sprite FILE] [--spawn] [--check]\n", argv[0]);
      return 2;
    }
  }
  if (spawn) return SpawnSelf(argc, argv);

  double tickMs = 0;
  long long startNs = -1;
  const char* spawned = std::getenv(kSpawnedEnv);
  if (spawned) {
    startNs = std::atoll(spawned);
  } else {
    startNs = ProcessStartNs(&tickMs);
    if (startNs < 0) {
      std::fprintf(stderr, "bench-first-frame: cannot read the process start from /proc\n");
      return 1;
    }
  }
  if (sprite.empty()) {
    sprite = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_sprite.png";
  }

  // The picture decodes on a worker while SDL and the GL driver start, which is most of the
  // wait (LoadImageFile is thread-safe: the game can do the same for its first screen).
  std::string error;
  auto picture = std::async(std::launch::async, [&sprite, &error] {
    return engine::LoadImageFile(sprite, 0, 0, &error);
  });

  // Only video: audio, controllers and the rest would each add their own start-up.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no SDL video");
  const long long videoNs = BootNowNs();
  SDL_Window* window = SDL_CreateWindow("Sugarspin", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWindowW, kWindowH,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return Fail("no window");
  const long long windowNs = BootNowNs();
  auto renderer = engine::SdlRenderer::CreateForWindow(window, kCanvasW, kCanvasH, false);
  if (!renderer) return Fail("no renderer");
  const long long rendererNs = BootNowNs();

  const engine::Image image = picture.get();
  if (image.Empty()) {
    std::fprintf(stderr, "bench-first-frame: %s\n", error.c_str());
    return 1;
  }
  const long long pictureNs = BootNowNs();
  const engine::TexturePtr texture = renderer->CreateTexture(image);
  if (!texture->IsValid()) return Fail("no texture");
  const long long textureNs = BootNowNs();

  renderer->BeginFrame({0.16f, 0.12f, 0.22f, 1});
  const float x0 = (kCanvasW - kSprite) / 2.0f, y0 = (kCanvasH - kSprite) / 2.0f;
  const float x1 = x0 + kSprite, y1 = y0 + kSprite;
  const engine::Color white{1, 1, 1, 1};
  const engine::Vertex quad[] = {{{x0, y0}, white, {0, 0}},
                                 {{x1, y0}, white, {1, 0}},
                                 {{x1, y1}, white, {1, 1}},
                                 {{x0, y1}, white, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  renderer->DrawTriangles(texture.get(), quad, indices, engine::BlendMode::Alpha);

  // Read back before presenting: once shown, the back buffer's content is undefined.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer->NativeRenderer(), &outW, &outH);
  const SDL_Rect centre{outW / 2, outH / 2, 1, 1};
  uint8_t rgba[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(renderer->NativeRenderer(), &centre, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
    return Fail("cannot read the centre pixel");
  }
  const long long drawnNs = BootNowNs();
  renderer->Present();
  const long long presentNs = BootNowNs();

  const auto ms = [&](long long ns) { return (ns - startNs) / 1e6; };
  const double firstFrameMs = ms(presentNs);
  if (spawned) {
    std::printf("first_frame_ms=%.1f  (from the spawn of this process to after its first present)\n",
                firstFrameMs);
  } else {
    std::printf("first_frame_ms=%.1f  (process start to after the first present; the start is "
                "known to a %.0f ms tick, so the true figure lies in %.1f..%.1f)\n",
                firstFrameMs, tickMs, std::max(0.0, firstFrameMs - tickMs), firstFrameMs);
  }
  std::printf("phase_ms main=%.1f sdl_video=%.1f window=%.1f renderer=%.1f picture=%.1f "
              "texture=%.1f drawn=%.1f present=%.1f\n",
              ms(mainNs), ms(videoNs), ms(windowNs), ms(rendererNs), ms(pictureNs), ms(textureNs),
              ms(drawnNs), firstFrameMs);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer->NativeRenderer(), &info);
  std::printf("video=%s renderer=%s output=%dx%d\n", SDL_GetCurrentVideoDriver(), info.name, outW,
              outH);
  std::printf("centre_rgba=%d,%d,%d,%d\n", rgba[0], rgba[1], rgba[2], rgba[3]);

  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();

  const double peakMiB = PeakMemoryMiB();
  std::printf("peak_memory_mib=%.1f  (VmHWM)\n", peakMiB);
  const bool fastEnough = firstFrameMs < kGoalMs, smallEnough = peakMiB >= 0 && peakMiB < kGoalMiB;
  std::printf("goal first_frame_ms<%.0f: %s\n", kGoalMs, fastEnough ? "met" : "MISSED");
  std::printf("goal peak_memory_mib<%.0f: %s\n", kGoalMiB, smallEnough ? "met" : "MISSED");
  return check && !(fastEnough && smallEnough) ? 3 : 0;
}
