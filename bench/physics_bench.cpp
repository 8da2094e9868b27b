// Physics queries and object copies, at the sizes decorating reaches.
//
//   BM_OverlapCircle1000         one OverlapCircle (radius 0.1, one layer) among 1,000 resting
//                                bodies, as the transform tool picks: the query moves every body
//                                to its object first, so this is the price of a pick
//   BM_StepResting1000           one physics step of the same 1,000 bodies at rest
//   BM_InstantiateDecoration     a copy of a decoration-sized template under a canvas (an image,
//                                a circle collider, a body, a script), woken and in the world
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/camera.hpp"
#include "engine/instantiate.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Runtime;

void RestingBodies(int n) {
  engine::SetLogEcho(false);
  Runtime::Get().Reset();
  Physics2D::Get().gravity = {0, 0};
  for (int i = 0; i < n; ++i) {
    GameObject* o = engine::CreateObject("Deco");
    o->layer = i % 2 ? "Decoration" : "Default";
    o->transform.position = {static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.5f, 0};
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = 0.3f;
    c->isTrigger = true;
    o->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  }
  Physics2D::Get().Step(1.0f / 60.0f);
}

void BM_OverlapCircle1000(benchmark::State& state) {
  RestingBodies(1000);
  const uint32_t mask = engine::Layers::Mask({"Decoration"});
  int k = 0;
  size_t found = 0;
  for (auto _ : state) {
    const engine::Vec2 p{static_cast<float>(k % 40) * 0.5f + 0.1f, static_cast<float>((k / 40) % 25) * 0.5f};
    ++k;
    found += Physics2D::Get().OverlapCircle(p, 0.1f, mask).size();
  }
  benchmark::DoNotOptimize(found);
  Runtime::Get().Reset();
}
BENCHMARK(BM_OverlapCircle1000)->Unit(benchmark::kMicrosecond);

void BM_StepResting1000(benchmark::State& state) {
  RestingBodies(1000);
  for (auto _ : state) Physics2D::Get().Step(1.0f / 60.0f);
  Runtime::Get().Reset();
}
BENCHMARK(BM_StepResting1000)->Unit(benchmark::kMicrosecond);

// A decoration's own script: a few plain fields and references to its own components.
class DecorationLike : public engine::Script {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::Collider2D> collider;
  engine::Vec3 destination;
  float gain = 10;
  bool moving = false;
  void Awake() override {
    body = gameObject()->GetComponent<engine::Rigidbody2D>();
    collider = gameObject()->GetComponent<engine::Collider2D>();
  }
};

void BM_InstantiateDecoration(benchmark::State& state) {
  engine::SetLogEcho(false);
  Runtime::Get().Reset();
  Runtime::Get().AddSystem(&Physics2D::Get());
  engine::Screen::SetSize(1080, 1920);
  GameObject* cam = engine::CreateObject("Main Camera");
  cam->transform.position = {0, 0, -10};
  cam->AddComponent<engine::Camera>()->canvasUnitsPerUnit = 192;
  GameObject* canvas = engine::CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* holder = engine::CreateObject("Holder", canvas);
  GameObject* original = engine::CreateObject("_prefabDecoration", holder);
  original->Rect().size = {130, 130};
  original->AddComponent<engine::UiImage>();
  original->AddComponent<engine::CircleCollider2D>()->radius = 65;
  original->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  original->AddComponent<DecorationLike>();
  original->layer = "Decoration";
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Instantiate(original, holder));
    if (++made % 50 == 0) {  // a candy holds some tens of decorations
      state.PauseTiming();
      for (int i = holder->ChildCount() - 1; i >= 1; --i) engine::Destroy(holder->GetChild(i));
      Runtime::Get().Step(16667);
      state.ResumeTiming();
    }
  }
  Runtime::Get().Reset();
  Runtime::Get().RemoveSystem(&Physics2D::Get());
}
BENCHMARK(BM_InstantiateDecoration)->Unit(benchmark::kMicrosecond);

}  // namespace
