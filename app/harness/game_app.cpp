#include "app/harness/game_app.hpp"
#include "app/harness/frame_times.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ads/main_thread_queue.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/particles/particles.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/stored_values.hpp"
#include "game/scenes/scenes.hpp"
#include "game/shelf/candy_shelf.hpp"

namespace app {

namespace {

/// The render pass, which a headless run may leave out on some frames (Headless::DrawOneFrameIn).
class FrameDrawing : public engine::System {
 public:
  static FrameDrawing& Get() {
    static FrameDrawing drawing;
    return drawing;
  }
  void Render() override {
    if (draw) engine::UiRenderSystem::Get().Render();
  }
  bool draw = true;
};

/// The engine's systems the game runs on, in the order they take their phases.
std::vector<engine::System*> GameSystems() {
  return {&engine::EventSystem::Get(),    &engine::Physics2D::Get(), &engine::AnimationSystem::Get(),
          &engine::ParticleSystems::Get(), &FrameDrawing::Get(),      &engine::AudioSystem::Get()};
}

}  // namespace

void SetUpProcessHeap() {
  // A fixed threshold also turns the C library's own raising of it off.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void InstallGame(const std::filesystem::path& dataDir) {
  auto& runtime = engine::Runtime::Get();
  engine::RegisterUiAnimationProperties();
  scenes::RegisterAll();
  engine::MainThreadQueue::Get().Install();
  for (engine::System* system : GameSystems()) runtime.AddSystem(system);
  auto& prefs = engine::Prefs();
  prefs.Reset();
  if (!dataDir.empty()) prefs.Open(dataDir / "preferences.dat");
  // The kept candies live beside the saved data (in memory without a data folder).
  shelf::OpenGameShelf(dataDir);
  // As on the phones we stand in for: the saved data reaches the disk when the program goes to
  // the background or quits.
  runtime.SetPauseFlushHook([] { engine::Prefs().Flush(); });
  // Each scene has made its pictures by the time it has loaded: what the scenes before it left
  // behind goes now, within the texture cache's budget.
  runtime.AddSceneLoadedListener([](const std::string&) { engine::Assets::ReleaseUnused(); });
}

bool StartGame(const std::string& startScene) {
  progress::NormaliseStoredValues(engine::Prefs());
  // The unlocked items are read once at the start of the run.
  GameData::Init();
  return engine::Runtime::Get().LoadSceneNow(startScene.empty() ? scenes::kBootScene : startScene);
}

void ShutdownGame() {
  engine::Runtime::Get().NotifyQuit();
  engine::Prefs().Flush();
  // A candy still being written is finished before the program ends.
  shelf::FinishKeeping();
}

int64_t FixedFrameMicros(int64_t n) { return n * 1000000 / 60 - (n - 1) * 1000000 / 60; }

// ---- Headless ----

Headless::Headless(Options options) : m_options(std::move(options)) {}

Headless::~Headless() {
  shelf::FinishKeeping();
  engine::Runtime::Get().SetRenderer(nullptr);
  engine::Assets::Clear();
  engine::Runtime::Get().Reset();
  // A test that runs after this one in the same process starts with a bare engine.
  for (engine::System* system : GameSystems()) engine::Runtime::Get().RemoveSystem(system);
}

bool Headless::Boot() {
  auto& runtime = engine::Runtime::Get();
  runtime.SetRenderer(nullptr);
  engine::Assets::Clear();
  runtime.Reset();
  engine::ClearQuitRequest();
  auto device = std::make_unique<engine::NullDevice>();
  m_device = device.get();
  if (m_options.now) m_device->SetNow(*m_options.now);
  engine::SetDevice(std::move(device));

  engine::Screen::SetSize(m_options.width, m_options.height);
  m_renderer.reset();
  if (m_options.render) {
    m_renderer = engine::SdlRenderer::CreateOffscreen(m_options.width, m_options.height);
    if (!m_renderer) return false;
  } else {
    m_renderer = std::make_unique<engine::NullRenderer>(m_options.width, m_options.height);
  }
  runtime.SetRenderer(m_renderer.get());
  InstallGame(m_options.dataDir);
  m_frame = 0;
  return StartGame(m_options.startScene);
}

void Headless::Step() {
  ++m_frame;
  if (m_frameTimes) m_frameTimes->Begin();
  const bool draw = m_drawNext > 0 || m_frame % m_drawOneIn == 0;
  if (m_drawNext > 0) --m_drawNext;
  FrameDrawing::Get().draw = draw;
  engine::Runtime::Get().Step(FixedFrameMicros(m_frame));
  FrameDrawing::Get().draw = true;
  // Ends the frame as the window program does: the renderer keeps at most two frames queued in
  // the driver (unpaced, a rendered run's queue grows by gigabytes).
  if (m_options.render && draw) m_renderer->Present();
  if (m_frameTimes) m_frameTimes->End(m_frame, m_log);
}

void Headless::DrawOneFrameIn(int n) { m_drawOneIn = std::max(1, n); }

void Headless::DrawNextFrames(int count) { m_drawNext = std::max(m_drawNext, count); }

void Headless::Frames(int64_t count) {
  for (int64_t i = 0; i < count && !engine::QuitRequested(); ++i) Step();
}

void Headless::Seconds(double seconds) { Frames(std::llround(seconds * 60.0)); }

bool Headless::Tap(const std::string& path, std::string* error) {
  engine::GameObject* o = engine::Find(path);
  if (!o) {
    if (error) *error = "no active object at " + path;
    return false;
  }
  const engine::UiGeometry g = engine::ComputeGeometry(o);
  if (!g.valid) {
    if (error) *error = path + " is not on a canvas";
    return false;
  }
  TapAt(g.ScreenCenter());
  return true;
}

void Headless::TapAt(engine::Vec2 p) {
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, p});
  Step();
  runtime.PushInput({engine::InputType::PointerUp, p});
  Step();
}

void Headless::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  auto& runtime = engine::Runtime::Get();
  runtime.PushInput({engine::InputType::PointerDown, from});
  Step();
  const int64_t frames = std::max<int64_t>(1, std::llround(seconds * 60.0));
  for (int64_t i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    runtime.PushInput({engine::InputType::PointerMove, {engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)}});
    Step();
  }
  runtime.PushInput({engine::InputType::PointerUp, to});
  Step();
}

void Headless::Back() {
  engine::Runtime::Get().PushInput({engine::InputType::Back, {}});
  Step();
}

bool Headless::Screenshot(const std::filesystem::path& file, std::string* error) {
  if (!m_options.render) {
    if (error) *error = "screenshots need rendering (start with a screenshot option)";
    return false;
  }
  // Draw the current state once more so the picture shows exactly this moment.
  engine::UiRenderSystem::Get().Render();
  engine::Image img = m_renderer->ReadPixels();
  if (!file.parent_path().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      if (error) *error = "could not create the folder " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  if (img.Empty() || !engine::SavePng(img, file)) {
    if (error) *error = "could not write " + file.string();
    return false;
  }
  return true;
}

void Headless::Quit() { ShutdownGame(); }

}  // namespace app
