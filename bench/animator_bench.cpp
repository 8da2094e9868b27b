#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/builder.hpp"
#include "engine/anim/tween.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void FreshRuntime() {
  SetLogEcho(false);
  Runtime::Get().Reset();
}

// 1,000 bobbing objects, each with its own animator on one shared looping two-track clip: the
// cost of one animation pass.
void BM_Animate1000(benchmark::State& state) {
  FreshRuntime();
  auto bob = ClipBuilder("Bob", 1.2f)
                 .Loop()
                 .Track("", "position.y").Key(0, 0).Key(0.6f, 0.3f, Ease::InOut).Key(1.2f, 0, Ease::InOut).Done()
                 .Track("", "scale").Key(0, 1).Key(0.6f, 1.1f, Ease::OutBack).Key(1.2f, 1).Done()
                 .Build();
  auto controller = ControllerBuilder().State("Bob", bob).Build();
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = CreateObject("Candy" + std::to_string(i));
    auto* animator = o->AddComponent<Animator>(controller);
    animator->speed = 0.5f + static_cast<float>(i % 7) * 0.1f;  // out of step, as on screen
  }
  AnimationSystem& system = AnimationSystem::Get();
  system.Animate(kFrame);  // entry poses and track bindings
  for (auto _ : state) system.Animate(kFrame);
  state.SetItemsProcessed(state.iterations() * kObjects);
  Runtime::Get().Reset();
}
BENCHMARK(BM_Animate1000);

// 1,000 running move tweens: the cost of one animation pass over them.
void BM_Tween1000(benchmark::State& state) {
  FreshRuntime();
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = CreateObject("Star" + std::to_string(i));
    Tween::Move(o, {static_cast<float>(i), 5, 0}, 1e6f, Ease::OutBack);
  }
  AnimationSystem& system = AnimationSystem::Get();
  system.Animate(kFrame);
  for (auto _ : state) system.Animate(kFrame);
  state.SetItemsProcessed(state.iterations() * kObjects);
  Runtime::Get().Reset();
}
BENCHMARK(BM_Tween1000);

}  // namespace
