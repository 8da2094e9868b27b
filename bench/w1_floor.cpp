// w1-floor: the least any SDL program with a GL window pays for its first frame here, to set the
// engine's and the game's first frame beside (scripts/bench-workloads runs all three alike).
//
// SDL video, a 540 x 960 window, SDL's OpenGL renderer (vsync as SDL_RENDER_VSYNC says), one
// 512 x 512 PNG decoded with SDL_image into a texture, drawn centred, one present; then it
// prints the figures and quits. Nothing of the engine is linked: only SDL2 and SDL2_image.
//
//   w1-floor SPRITE.png
//
// Prints `first_frame_ms=F rss_kb=R anon_kb=A file_kb=M threads=T main_cpu_ms=C`: F from T0_NS (CLOCK_REALTIME
// in ns, set by the runner just before it starts the program) to just after the first present;
// R the peak resident memory then (VmHWM), A and M the resident heap and mapped files, T the
// threads, C the main thread's CPU time up to then (steadier than F on a busy
// machine).
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

/// A "Name:   123 kB" line of /proc/self/status, in kB.
long StatusKb(const char* name) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
  }
  std::fclose(f);
  return kb;
}

int Fail(const char* what) {
  std::fprintf(stderr, "w1-floor: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long long mainNs = RealtimeNs();
  if (argc != 2) {
    std::fprintf(stderr, "usage: w1-floor SPRITE.png\n");
    return 2;
  }
  const char* t0 = std::getenv("T0_NS");
  const long long startNs = t0 ? std::atoll(t0) : mainNs;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no SDL video");
  SDL_Window* window = SDL_CreateWindow("w1-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL);
  if (!window) return Fail("no window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) return Fail("no renderer");
  SDL_Surface* surface = IMG_Load(argv[1]);
  if (!surface) return Fail("cannot read the sprite");
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return Fail("no texture");
  const SDL_Rect where{(540 - surface->w) / 2, (960 - surface->h) / 2, surface->w, surface->h};
  SDL_FreeSurface(surface);
  SDL_SetRenderDrawColor(renderer, 40, 30, 56, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  const long long presentNs = RealtimeNs();
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  std::printf("first_frame_ms=%.1f rss_kb=%ld anon_kb=%ld file_kb=%ld threads=%ld main_cpu_ms=%.1f\n",
              (presentNs - startNs) / 1e6, StatusKb("VmHWM"), StatusKb("RssAnon"), StatusKb("RssFile"),
              StatusKb("Threads"), static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
