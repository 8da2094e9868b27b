/*
 * Times three per-frame costs of the UI layer without a GPU: finding what a touch lands on, moving
 * particles and drawing them. Each benchmark resets the shared runtime, builds its scene under a
 * new canvas before the timed loop, and resets the runtime again when done. The two particle
 * benchmarks start from the same warmed-up fountains, so one times only the simulation and the
 * other only the drawing.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/particles/particles.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The screen is set to 1080 x 1920, the range the touch points are drawn from and the size of the
// null renderer.
GameObject* FreshCanvas() {
  SetLogEcho(false);
  Runtime::Get().Reset();
  Screen::SetSize(1080, 1920);
  GameObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  return canvas;
}

// A busy screen: 100 panels, each with 9 pictures on it (1,000 images, nested two deep), every
// tenth picture a button. The cost of finding what one touch lands on.
void BM_HitTest1000(benchmark::State& state) {
  GameObject* canvas = FreshCanvas();
  // The fixed seed gives the same panels and touches each time the function is run, so runs can be
  // compared.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(0, 1080), y(0, 1920), side(40, 200);
  int made = 0;
  for (int p = 0; p < 100; ++p) {
    GameObject* panel = CreateObject("Panel" + std::to_string(p), canvas);
    RectTransform& r = panel->Rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {x(rng), y(rng)};
    r.size = {side(rng) * 2, side(rng) * 2};
    panel->AddComponent<UiImage>();
    ++made;
    for (int i = 0; i < 9; ++i) {
      GameObject* item = CreateObject("Item", panel);
      RectTransform& ir = item->Rect();
      // Offsets run from -80 to 80 on each axis, so the pictures of a panel overlap one another.
      ir.anchoredPosition = {side(rng) - 120, side(rng) - 120};
      ir.size = {side(rng), side(rng)};
      item->AddComponent<UiImage>();
      // The panel counts as well: panel p is number 10p + 1 and its last picture 10p + 10, so each
      // panel gets exactly one button, 100 in all.
      if (++made % 10 == 0) item->AddComponent<Button>();
    }
  }
  // The touches are drawn before the clock starts; the loop goes round them, pass 256 using point
  // 0 again.
  std::vector<Vec2> points(256);
  for (Vec2& p : points) p = {x(rng), y(rng)};
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const UiHit hit = RaycastUi(points[i++ % points.size()]);
    hits += hit.object != nullptr;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["images"] = made;
  // i is the number of touches tried; the 1 keeps the division valid if no pass ran.
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(1, i));
  Runtime::Get().Reset();
}
BENCHMARK(BM_HitTest1000);

/// Ten looping sparkle fountains kept at 200 live particles each.
std::vector<ParticleSystem*> TenFountains(GameObject* canvas) {
  std::vector<ParticleSystem*> systems;
  for (int s = 0; s < 10; ++s) {
    GameObject* o = CreateObject("Fountain" + std::to_string(s), canvas);
    // From -360 to 360 in steps of 80, evenly about the middle.
    o->Rect().anchoredPosition = {static_cast<float>(s * 80 - 360), -600};
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rate = 200;  // with a one-second life: 200 alive
    ps->lifetimeMin = ps->lifetimeMax = 1;
    ps->maxParticles = 200;
    ps->speedMin = 300;
    ps->speedMax = 600;
    ps->spread = 40;
    ps->gravity = {0, -600};
    ps->rotationSpeedMin = -90;
    ps->rotationSpeedMax = 90;
    ps->colorMode = ParticleSystem::ColorMode::RainbowOverLife;
    // Five fountains in each space, so both are part of the figure.
    ps->space = s % 2 ? ParticleSystem::Space::World : ParticleSystem::Space::Local;
    systems.push_back(ps);
  }
  // 90 frames are 1.5 seconds, longer than the one-second life, so the first particles have
  // already died and been replaced.
  for (int f = 0; f < 90; ++f) ParticleSystems::Get().Animate(kFrame);  // fill up
  return systems;
}

// One frame of simulation: births, deaths and motion of 2,000 particles.
void BM_Particles(benchmark::State& state) {
  GameObject* canvas = FreshCanvas();
  const std::vector<ParticleSystem*> systems = TenFountains(canvas);
  ParticleSystems& all = ParticleSystems::Get();
  for (auto _ : state) all.Animate(kFrame);
  int live = 0;
  for (const ParticleSystem* ps : systems) live += ps->ParticleCount();
  state.counters["particles"] = live;
  state.SetItemsProcessed(state.iterations() * live);
  Runtime::Get().Reset();
}
BENCHMARK(BM_Particles);

// Drawing the same 2,000 particles: building the ten vertex arrays and their ten draw calls.
void BM_ParticlesDraw(benchmark::State& state) {
  GameObject* canvas = FreshCanvas();
  const std::vector<ParticleSystem*> systems = TenFountains(canvas);
  NullRenderer renderer(1080, 1920);
  Runtime::Get().SetRenderer(&renderer);
  // Nothing is animated in here, so each pass draws the same particles.
  for (auto _ : state) {
    renderer.BeginFrame({0, 0, 0, 1});
    UiRenderSystem::Get().DrawScene(renderer);
  }
  int live = 0;
  for (const ParticleSystem* ps : systems) live += ps->ParticleCount();
  state.counters["particles"] = live;
  state.counters["draw_calls"] = renderer.DrawCallsThisFrame();
  // The renderer is a local, so the runtime must let go of its pointer before this function
  // returns.
  Runtime::Get().SetRenderer(nullptr);
  Runtime::Get().Reset();
}
BENCHMARK(BM_ParticlesDraw);

}  // namespace
