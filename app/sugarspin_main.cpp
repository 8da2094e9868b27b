// sugarspin: the game in a window.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/harness/first_frame_report.hpp"
#include "app/harness/game_app.hpp"
#include "app/harness/window_fit.hpp"
#include "engine/ads/ad_networks.hpp"
#include "engine/ads/demo_networks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"
#include "engine/platform/sdl/sdl_device.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "game/art/sounds.hpp"
#include "game/scenes/scenes.hpp"

namespace {

const char* kHelp = R"(Usage: sugarspin [options]
Sugarspin: make, decorate and eat a cotton candy.

  --data-dir DIR   keep the saved data in DIR (default: $XDG_DATA_HOME/sugarspin,
                   else ~/.local/share/sugarspin)
  --ads MODE       the demo ad networks: demo (default), none, fail, first-only, second-only
  --help           show this text

Controls: the mouse (or the first finger) is the finger; Escape is the back key;
F11 switches full screen on and off.
)";

constexpr int kCanvasW = 1080;
constexpr int kCanvasH = 1920;

/// Sizes the (hidden) window to the largest 9:16 that fits the display it is on, centred.
void PlaceWindow(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) return;
  app::WindowBorders borders;
  // Known only once the window manager has framed the window; 0 where there is none.
  SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right);
  const app::WindowRect r = app::FitWindow({area.x, area.y, area.w, area.h}, borders, 540, 960);
  SDL_SetWindowSize(window, r.w, r.h);
  SDL_SetWindowPosition(window, r.x, r.y);
}

}  // namespace

int main(int argc, char** argv) {
  app::SetUpProcessHeap();
  app::MarkPhase("main");
  std::filesystem::path dataDir = engine::DefaultDataDir();
  std::string adsMode = "demo";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if ((arg == "--data-dir" || arg == "--ads") && i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value (see --help)\n", arg.c_str());
      return 2;
    } else if (arg == "--data-dir") {
      dataDir = argv[++i];
    } else if (arg == "--ads") {
      adsMode = argv[++i];
      if (!engine::ParseAdsMode(adsMode, nullptr)) {
        std::fprintf(stderr, "--ads: expected demo, none, fail, first-only or second-only, got %s\n", adsMode.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }

  // The first scene's pictures are read from the disk cache (or painted) on worker threads while
  // SDL, the window and the GL driver start. Pictures painted once are kept on disk: later starts
  // decode them instead of painting.
  engine::Screen::SetSize(kCanvasW, kCanvasH);
  engine::Assets::SetCacheDir(engine::Assets::DefaultCacheDir());
  // The sounds likewise: read back from the disk once they have been made.
  art::sounds::SetCacheDir(engine::Assets::DefaultCacheDir().parent_path() / "sounds");
  scenes::StartPreparingBootPictures();

  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  app::MarkPhase("sdl_video");
  // The sound device opens on its own thread once the first frame shows (a missing device falls
  // back to silence); the music asked for before then starts when the device is open.
  std::unique_ptr<engine::SdlAudioBackend> audio = engine::SdlAudioBackend::OpenLater();
  engine::SdlAudioBackend* sound = audio.get();
  engine::AudioSystem::Get().SetBackend(std::move(audio));
  SDL_Window* window = SDL_CreateWindow("Sugarspin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                            SDL_WINDOW_HIDDEN);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  app::MarkPhase("window");
  PlaceWindow(window);
  SDL_ShowWindow(window);
  app::MarkPhase("shown");
  auto renderer = engine::SdlRenderer::CreateForWindow(window, kCanvasW, kCanvasH, true);
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  app::MarkPhase("renderer");
  engine::SetDevice(std::make_unique<engine::SdlDevice>());
  auto& runtime = engine::Runtime::Get();
  runtime.SetRenderer(renderer.get());
  engine::SetAdsMode(adsMode);
  app::InstallGame(dataDir);
  app::MarkPhase("installed");
  if (!app::StartGame()) {
    std::fprintf(stderr, "the game could not start\n");
    return 1;
  }
  app::MarkPhase("started");

  // Pointer positions arrive in the logical 1080 x 1920 canvas (the renderer's logical size);
  // the engine wants pixels from the bottom-left.
  auto toScreen = [](int x, int y) { return engine::Vec2{static_cast<float>(x), static_cast<float>(kCanvasH - y)}; };
  bool fullscreen = false;
  bool inBackground = false;
  // The mouse's last place and whether its button is held. While it is held SDL keeps reporting
  // it outside the window too, up to its release there.
  engine::Vec2 pointer{0, 0};
  bool pressed = false;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const app::StartupReport report = app::StartupReportRequested();
  bool firstFrame = true;
  bool soundsReady = false;
  while (!engine::QuitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      renderer->HandleEvent(e);
      switch (e.type) {
        case SDL_QUIT:
          engine::Dev().Quit();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            pointer = toScreen(e.button.x, e.button.y);
            pressed = true;
            runtime.PushInput({engine::InputType::PointerDown, pointer});
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && pressed) {
            pointer = toScreen(e.button.x, e.button.y);
            pressed = false;
            runtime.PushInput({engine::InputType::PointerUp, pointer});
          }
          break;
        case SDL_MOUSEMOTION:
          pointer = toScreen(e.motion.x, e.motion.y);
          runtime.PushInput({engine::InputType::PointerMove, pointer});
          break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            runtime.PushInput({engine::InputType::Back, {}});
          } else if (e.key.keysym.sym == SDLK_F11) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          }
          break;
        case SDL_WINDOWEVENT:
          // A press that the window loses (another window takes the focus mid-drag) would never
          // see its release: let go of it here, where the pointer was last.
          if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) && pressed) {
            pressed = false;
            runtime.PushInput({engine::InputType::PointerUp, pointer});
          }
          if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
              !inBackground) {
            inBackground = true;
            runtime.PushInput({engine::InputType::Pause, {}});
          } else if ((e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) &&
                     inBackground) {
            inBackground = false;
            runtime.PushInput({engine::InputType::Resume, {}});
          }
          break;
        default:
          break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a breakpoint) counts as at most 0.1 s of game time.
    const double seconds = std::min(0.1, static_cast<double>(now - last) / freq);
    last = now;
    runtime.Step(static_cast<int64_t>(seconds * 1e6));
    renderer->Present();
    if (firstFrame) {
      firstFrame = false;
      app::MarkPhase("first_frame");
      if (report == app::StartupReport::FirstFrame) {
        std::fputs(app::FirstFrameReport().c_str(), stdout);
        break;
      }
      sound->StartOpening();
      // The sounds are made on worker threads once the first frame shows: the first one a child
      // can ask for (on the home screen, after the intro and the splash) is ready well before.
      // A sound asked for earlier is made at once, away from the frame, and starts when made.
      art::sounds::PrepareInBackground();
    }
    if (report == app::StartupReport::Home) {
      if (!soundsReady && art::sounds::AllReady()) {
        soundsReady = true;
        app::MarkPhase("sounds_ready");
      }
      if (runtime.ActiveSceneName() == "HomeScene") {
        app::MarkPhase("home");
        std::fputs(app::FirstFrameReport().c_str(), stdout);
        break;
      }
    }
  }
  app::ShutdownGame();
  runtime.SetRenderer(nullptr);
  runtime.Reset();
  engine::ShutdownAds();
  engine::AudioSystem::Get().SetBackend(nullptr);
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
