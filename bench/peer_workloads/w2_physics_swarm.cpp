// W2: a swarm of physics bodies with sprites.
//
// Metres, 10 px = 1 m; the world is the 540 x 960 window, 54 x 96 m. Zero gravity; four static
// edges on the window's border. N dynamic circles, radius 0.3 m, density 1, friction 0.3,
// restitution 0, no damping, on a grid: cols = ceil(sqrt(N * 54 / 96)), rows = ceil(N / cols),
// body i at ((i mod cols + 0.5) * 54 / cols, (floor(i / cols) + 0.5) * 96 / rows), angle 0.37 i.
// Frame f = 0 .. 599 (the first 120 for N >= 10,000): target T = (27 + 18 sin(0.005 f),
// 48 + 36 sin(0.003 f)); every body's velocity := (T - p) * 10, capped at 10 m/s; one step of
// 1/60 s (8 velocity and 3 position iterations); every body drawn as the 64 x 64 sprite scaled
// 0.25 (16 x 16 px), rotated by its angle, alpha-blended; present. At the end: all N inside the
// walls, no NaN, the mean distance to T.
//
// Everything goes the game's way: each body is an object with a CircleCollider2D, a Rigidbody2D
// and a SpriteRenderer; one script sets the velocities in the update phase; Runtime::Step runs
// the frame (the physics phase steps Physics2D once, bodies write their places back to their
// objects; the render phase draws the camera's sprites), then the program presents.
//
// --overlap turns on the physics world's step beside the drawing (Physics2D's
// overlapStepWithDrawing): each frame's step runs on a worker while the frame draws and presents,
// and the frame draws the places of the step before. The steps and the velocities are the same,
// so are the checks.
//
// --direct runs the same bodies and steps on Box2D alone (no objects, no drawing): Box2D's own
// floor on this machine, to set beside the engine's physics figure.
//
// The sprite is rebuilt from the shared inputs' formula (a soft disc with a stripe): for the
// 64 x 64 picture, c = 31.5, rmax = 31, d = the distance of (x, y) from (c, c); alpha 255 for
// d < rmax - 2, 255 (rmax - d) / 2 up to rmax, then 0; colour (255, 120, 220) on the stripe
// |y - c| < 6.4, else (255, 190, 120).
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/peer_workloads/workloads.hpp"
#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world/sprite_renderer.hpp"

namespace peer {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kWorldW = 54, kWorldH = 96;

engine::Vec2 Target(int f) {
  return {27 + 18 * std::sin(0.005f * static_cast<float>(f)), 48 + 36 * std::sin(0.003f * static_cast<float>(f))};
}

// Pulls every body towards the frame's target.
class Swarm : public engine::Script {
 public:
  std::vector<engine::Rigidbody2D*> bodies;  // the swarm's own, alive for the whole run
  int frame = 0;
  void Update() override {
    const engine::Vec2 t = Target(frame++);
    for (engine::Rigidbody2D* rb : bodies) {
      const engine::Vec2 p = rb->position();
      engine::Vec2 v{(t.x - p.x) * 10, (t.y - p.y) * 10};
      const float len2 = v.x * v.x + v.y * v.y;
      if (len2 > 100) v = v * (10 / std::sqrt(len2));
      rb->SetVelocity(v);
    }
  }
};

// Marks the frame's phases: placed around the physics system and before the render system.
struct PhaseMarks {
  double settleStart = 0, settleEnd = 0;  // phase 2: waiting for a step run beside the drawing
  double physicsStart = 0, physicsEnd = 0, drawStart = 0;
};
class MarkBefore final : public engine::System {
 public:
  explicit MarkBefore(PhaseMarks& m) : m_marks(m) {}
  void DispatchInput(const engine::FrameInput&) override { m_marks.settleStart = NowMs(); }
  void FixedStep(float) override { m_marks.physicsStart = NowMs(); }
  void Render() override { m_marks.drawStart = NowMs(); }

 private:
  PhaseMarks& m_marks;
};
class MarkAfter final : public engine::System {
 public:
  explicit MarkAfter(PhaseMarks& m) : m_marks(m) {}
  void DispatchInput(const engine::FrameInput&) override { m_marks.settleEnd = NowMs(); }
  void FixedStep(float) override { m_marks.physicsEnd = NowMs(); }

 private:
  PhaseMarks& m_marks;
};

void Wall(engine::Vec2 a, engine::Vec2 b) {
  auto* edge = engine::CreateObject("Wall")->AddComponent<engine::EdgeCollider2D>();
  edge->points = {a, b};
  edge->friction = 0.3f;
}

int Frames(const Options& options) { return options.frames > 0 ? options.frames : options.n >= 10000 ? 120 : 600; }

engine::Vec2 GridPlace(int i, int n) {
  const int cols = static_cast<int>(std::ceil(std::sqrt(n * kWorldW / kWorldH)));
  const int rows = (n + cols - 1) / cols;
  return {(static_cast<float>(i % cols) + 0.5f) * kWorldW / static_cast<float>(cols),
          (static_cast<float>(i / cols) + 0.5f) * kWorldH / static_cast<float>(rows)};
}

int RunDirect(const Options& options) {
  const int n = options.n, frames = Frames(options);
  b2World world({0, 0});
  b2BodyDef wallDef;
  b2Body* walls = world.CreateBody(&wallDef);
  const b2Vec2 corners[4] = {{0, 0}, {kWorldW, 0}, {kWorldW, kWorldH}, {0, kWorldH}};
  for (int k = 0; k < 4; ++k) {
    b2EdgeShape edge;
    edge.SetTwoSided(corners[k], corners[(k + 1) % 4]);
    walls->CreateFixture(&edge, 0)->SetFriction(0.3f);
  }
  std::vector<b2Body*> bodies;
  b2CircleShape circle;
  circle.m_radius = 0.3f;
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.density = 1;
  fd.friction = 0.3f;
  fd.restitution = 0;
  for (int i = 0; i < n; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    const engine::Vec2 p = GridPlace(i, n);
    bd.position = {p.x, p.y};
    bd.angle = 0.37f * static_cast<float>(i);
    bodies.push_back(world.CreateBody(&bd));
    bodies.back()->CreateFixture(&fd);
  }
  FrameTable table({"update_ms", "physics_ms"});
  for (int f = 0; f < frames; ++f) {
    const double t0 = NowMs();
    const engine::Vec2 t = Target(f);
    for (b2Body* b : bodies) {
      b2Vec2 v = 10.0f * (b2Vec2{t.x, t.y} - b->GetPosition());
      if (v.LengthSquared() > 100) v *= 10 / v.Length();
      b->SetLinearVelocity(v);
    }
    const double t1 = NowMs();
    world.Step(1.0f / 60.0f, 8, 3);
    table.Add({t1 - t0, NowMs() - t1});
  }
  const engine::Vec2 t = Target(frames - 1);
  int inside = 0, nan = 0, contacts = 0;
  double dist = 0;
  for (b2Body* b : bodies) {
    const b2Vec2 p = b->GetPosition();
    if (!p.IsValid()) {
      ++nan;
      continue;
    }
    inside += p.x > 0 && p.x < kWorldW && p.y > 0 && p.y < kWorldH ? 1 : 0;
    dist += std::hypot(p.x - t.x, p.y - t.y);
  }
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) contacts += c->IsTouching() ? 1 : 0;
  if (options.perFrame) table.PrintRows();
  std::printf("workload=W2 n=%d frames=%d direct=box2d %s inside=%d nan=%d mean_dist_m=%.4f contacts=%d rss_kb=%ld\n", n,
              frames, table.Medians().c_str(), inside, nan, dist / n, contacts, PeakRssKb());
  return inside == n && nan == 0 ? 0 : 3;
}

}  // namespace

int RunW2(const Options& options) {
  if (options.direct) return RunDirect(options);
  const int n = options.n;
  const int frames = Frames(options);
  auto renderer = OpenRenderer(options, kWidth, kHeight);
  if (!renderer) return 1;

  engine::SetLogEcho(false);
  auto& runtime = engine::Runtime::Get();
  auto& physics = engine::Physics2D::Get();
  PhaseMarks marks;
  MarkBefore before(marks);
  MarkAfter after(marks);
  runtime.Reset();
  runtime.AddSystem(&before);
  runtime.AddSystem(&physics);
  runtime.AddSystem(&after);
  runtime.AddSystem(&engine::UiRenderSystem::Get());
  runtime.SetRenderer(renderer.get());
  engine::Screen::SetSize(kWidth, kHeight);
  physics.gravity = {0, 0};
  physics.overlapStepWithDrawing = options.overlap;

  // The camera sees the whole 54 x 96 m world: 10 px to the metre.
  engine::GameObject* cam = engine::CreateObject("Main Camera");
  cam->transform.position = {kWorldW / 2, kWorldH / 2, -10};
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = kWorldH / 2;
  camera->clearColor = {0.1f, 0.1f, 0.12f, 1};

  Wall({0, 0}, {kWorldW, 0});
  Wall({kWorldW, 0}, {kWorldW, kWorldH});
  Wall({kWorldW, kWorldH}, {0, kWorldH});
  Wall({0, kWorldH}, {0, 0});

  const engine::TexturePtr sprite = renderer->CreateTexture(SwarmSprite(64));
  auto* swarm = cam->AddComponent<Swarm>();
  swarm->bodies.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = engine::CreateObject("Body");
    const engine::Vec2 at = GridPlace(i, n);
    o->transform.position = {at.x, at.y, 0};
    o->transform.rotation = 0.37f * static_cast<float>(i) * 57.29577951308232f;
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->radius = 0.3f;
    circle->density = 1;
    circle->friction = 0.3f;
    circle->restitution = 0;
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetAngularDamping(0);
    rb->SetLinearDamping(0);
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = sprite;
    s->size = {1.6f, 1.6f};  // 64 px scaled 0.25: 16 px, 1.6 m
    swarm->bodies.push_back(rb);
  }

  FrameTable table({"update_ms", "physics_ms", "draw_ms", "present_ms", "frame_wall_ms", "frame_cpu_ms"});
  int64_t clock = 0;
  for (int f = 0; f < frames; ++f) {
    // Whole microseconds that add up to exactly 1/60 s a frame, as the headless clock does.
    const int64_t next = (static_cast<int64_t>(f) + 1) * 1000000 / 60;
    const double t0 = NowMs(), cpu0 = ProcessCpuMs();
    runtime.Step(next - clock);
    clock = next;
    const double t1 = NowMs();
    renderer->Present();
    const double t2 = NowMs(), cpu2 = ProcessCpuMs();
    // The update phase is the frame's start up to the physics step (input, events and sequences
    // are empty here); drawing runs from the render phase to the end of Step. Physics is the
    // main thread's: the phase, and with --overlap the wait for the step at the frame's start.
    const double settle = marks.settleEnd - marks.settleStart;
    table.Add({marks.physicsStart - t0 - settle, marks.physicsEnd - marks.physicsStart + settle,
               t1 - marks.drawStart, t2 - t1, t2 - t0, cpu2 - cpu0});
  }

  // Checks: every body inside the walls, no NaN, the mean distance to the last frame's target.
  const engine::Vec2 t = Target(frames - 1);
  int inside = 0, nan = 0;
  double dist = 0;
  for (engine::Rigidbody2D* rb : swarm->bodies) {
    const engine::Vec2 p = rb->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      ++nan;
      continue;
    }
    inside += p.x > 0 && p.x < kWorldW && p.y > 0 && p.y < kWorldH ? 1 : 0;
    dist += std::hypot(p.x - t.x, p.y - t.y);
  }
  if (options.perFrame) table.PrintRows();
  std::printf("workload=W2 n=%d frames=%d renderer=%s overlap=%d %s inside=%d nan=%d mean_dist_m=%.4f contacts=%d rss_kb=%ld\n", n,
              frames, options.renderer.c_str(), options.overlap ? 1 : 0, table.Medians().c_str(), inside, nan, dist / n,
              physics.TouchingContactCount(), PeakRssKb());
  runtime.Reset();
  physics.overlapStepWithDrawing = false;
  runtime.SetRenderer(nullptr);
  runtime.RemoveSystem(&before);
  runtime.RemoveSystem(&after);
  return inside == n && nan == 0 ? 0 : 3;
}

}  // namespace peer
