// The physics world: small worlds of bodies, edges and triggers, stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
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

using engine::BodyType;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::EdgeCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr float kStep = 1.0f / 60.0f;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().AddSystem(&Physics2D::Get());
    World().gravity = {0, 0};
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&Physics2D::Get());
  }
  static Physics2D& World() { return Physics2D::Get(); }

  static Rigidbody2D* Ball(Vec2 at, float radius = 0.25f, BodyType type = BodyType::Dynamic,
                           const std::string& name = "Ball") {
    GameObject* o = engine::CreateObject(name);
    o->transform.position = {at.x, at.y, 0};
    o->AddComponent<CircleCollider2D>()->radius = radius;
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  static EdgeCollider2D* Edge(std::vector<Vec2> points, const std::string& name = "Edge") {
    GameObject* o = engine::CreateObject(name);
    auto* e = o->AddComponent<EdgeCollider2D>();
    e->points = std::move(points);
    // Fields set after the collider joined the world are picked up before the next step.
    return e;
  }
  /// A closed outline of `n` points on a circle, counter-clockwise or clockwise.
  static std::vector<Vec2> Loop(float radius, bool clockwise, int n = 24) {
    std::vector<Vec2> points;
    for (int k = 0; k <= n; ++k) {
      const float a = (clockwise ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
      points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
  }
  /// Steps while pulling `rb` towards `target` the way a dragged decoration is pulled.
  static void Pull(Rigidbody2D* rb, Vec2 target, int steps) {
    for (int i = 0; i < steps; ++i) {
      const Vec2 p = rb->position();
      Vec2 v{(target.x - p.x) * 10, (target.y - p.y) * 10};
      const float len = std::sqrt(v.x * v.x + v.y * v.y);
      if (len > 10) v = v * (10 / len);
      rb->SetVelocity(v);
      World().Step(kStep);
    }
  }
  static Vec2 At(const Rigidbody2D* rb) {
    const auto& p = rb->gameObject()->transform.position;
    return {p.x, p.y};
  }
};

// A body pulled by its velocity towards a point beyond a wall: dynamic bodies stop at the edge
// whichever way the edge runs; kinematic ones pass through static edges.
TEST_F(PhysicsTest, PulledAgainstAnEdge) {
  struct Case {
    const char* name;
    BodyType type;
    bool edgeRunsUp;
    bool stops;
  };
  const Case cases[] = {
      {"dynamic, edge upwards", BodyType::Dynamic, true, true},
      {"dynamic, edge downwards", BodyType::Dynamic, false, true},
      {"kinematic", BodyType::Kinematic, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Edge(c.edgeRunsUp ? std::vector<Vec2>{{2, -5}, {2, 5}} : std::vector<Vec2>{{2, 5}, {2, -5}});
    Rigidbody2D* rb = Ball({0, 0}, 0.25f, c.type);
    Pull(rb, {5, 0.5f}, 120);
    if (c.stops) {
      EXPECT_NEAR(At(rb).x, 1.75f, 0.02f) << c.name;
      EXPECT_NEAR(At(rb).y, 0.5f, 0.05f) << c.name;  // it slides along the edge to the target's height
    } else {
      EXPECT_NEAR(At(rb).x, 5.0f, 0.02f) << c.name;
    }
    TearDown();
  }
}

// Box2D's own chains hold bodies on one side only; our outlines hold them whichever way they are
// wound, from inside and from outside.
TEST_F(PhysicsTest, OutlinesHoldBodiesWhicheverWayTheyAreWound) {
  for (const bool clockwise : {false, true}) {
    for (const bool inside : {true, false}) {
      SetUp();
      Edge(Loop(2, clockwise));
      Rigidbody2D* rb = Ball(inside ? Vec2{0, 0} : Vec2{4, 0});
      Pull(rb, inside ? Vec2{4, 0} : Vec2{0, 0}, 120);
      const float r = std::hypot(At(rb).x, At(rb).y);
      if (inside) {
        EXPECT_LT(r, 2.0f) << "clockwise " << clockwise;
      } else {
        EXPECT_GT(r, 2.0f) << "clockwise " << clockwise;
      }
      TearDown();
    }
  }
}

// One step moves a body at most 2 units, and Box2D slows it to that speed for good.
// Colliders that share a negative group never meet: a pulled ball goes straight over the other
// one, and a change of group is picked up before the next step.
TEST_F(PhysicsTest, ASharedNegativeGroupNeverMeets) {
  struct Case {
    const char* name;
    int groupA, groupB;
    bool meet;
  };
  const Case cases[] = {
      {"no groups", 0, 0, true},
      {"the same negative group", -1, -1, false},
      {"different negative groups", -1, -2, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Rigidbody2D* a = Ball({0, 0});
    Rigidbody2D* b = Ball({1, 0});
    a->gameObject()->GetComponent<CircleCollider2D>()->collisionGroup = c.groupA;
    b->gameObject()->GetComponent<CircleCollider2D>()->collisionGroup = c.groupB;
    Pull(a, {3, 0}, 60);
    EXPECT_EQ(At(b).x > 1.05f, c.meet) << c.name << ": the other ball at " << At(b).x;
    TearDown();
  }
}

TEST_F(PhysicsTest, SpeedIsCappedAtTwoUnitsAStep) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->SetVelocity({1000, 0});
  World().Step(kStep);
  EXPECT_NEAR(At(rb).x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 120.0f, 0.01f);
}

// A dragged decoration: a kinematic trigger at rest, dynamic and solid while dragged, then at rest
// again exactly where the body stopped. At rest it neither moves nor blocks.
TEST_F(PhysicsTest, KinematicAtRestDynamicWhileDragged) {
  Edge({{2, -5}, {2, 5}});
  Rigidbody2D* other = Ball({1, 0}, 0.25f, BodyType::Kinematic, "Other");
  other->gameObject()->GetComponent<Collider2D>()->isTrigger = true;
  Rigidbody2D* rb = Ball({0, 0}, 0.25f, BodyType::Kinematic);
  auto* collider = rb->gameObject()->GetComponent<Collider2D>();
  collider->isTrigger = true;
  rb->Sleep();
  World().Step(kStep);

  // Drag start: wake, solid, dynamic.
  rb->WakeUp();
  collider->isTrigger = false;
  rb->SetKinematic(false);
  Pull(rb, {5, 0}, 90);
  EXPECT_NEAR(At(rb).x, 1.75f, 0.02f);           // stopped by the edge, not by the resting one
  EXPECT_NEAR(At(other).x, 1.0f, 1e-6f);         // which it passed through and didn't push
  // Drag end: sleep, trigger, kinematic.
  rb->Sleep();
  collider->isTrigger = true;
  rb->SetKinematic(true);
  const Vec2 dropped = At(rb);
  for (int i = 0; i < 30; ++i) World().Step(kStep);
  EXPECT_EQ(At(rb).x, dropped.x);
  EXPECT_EQ(At(rb).y, dropped.y);
  EXPECT_EQ(rb->velocity().x, 0.0f);
  EXPECT_FALSE(rb->IsAwake());
}

// Box2D leaves a sleeping body asleep when it is carried elsewhere; moving the object wakes it,
// so it falls from its new place.
TEST_F(PhysicsTest, MovingTheObjectWakesItsBody) {
  World().gravity = {0, -10};
  Rigidbody2D* rb = Ball({0, 0});
  rb->Sleep();
  World().Step(kStep);
  EXPECT_EQ(At(rb).y, 0.0f);
  rb->gameObject()->transform.position = {3, 1, 0};
  World().Step(kStep);
  EXPECT_TRUE(rb->IsAwake());
  EXPECT_NEAR(At(rb).x, 3.0f, 1e-5f);
  EXPECT_LT(At(rb).y, 1.0f);
  EXPECT_GT(At(rb).y, 0.9f);
}

// A ball rolling on a floor loses no speed without angular damping, so it never sleeps.
TEST_F(PhysicsTest, RollingNeedsAngularDampingToStop) {
  for (const float damping : {0.0f, 3.0f}) {
    SetUp();
    World().gravity = {0, -10};
    Edge({{-1000, 0}, {1000, 0}});
    Rigidbody2D* rb = Ball({0, 0.25f});
    rb->SetAngularDamping(damping);
    rb->SetVelocity({2, 0});
    for (int i = 0; i < 600; ++i) World().Step(kStep);
    if (damping == 0) {
      EXPECT_TRUE(rb->IsAwake());
      EXPECT_GT(rb->velocity().x, 1.0f);
    } else {
      EXPECT_FALSE(rb->IsAwake()) << rb->velocity().x;
    }
    TearDown();
  }
}

// Overlap queries: by layer mask, triggers included, each collider once (an outline is many
// segments), in the order the colliders came into the world; nothing for disabled colliders,
// inactive objects or a bad circle.
TEST_F(PhysicsTest, OverlapCircleByLayer) {
  Rigidbody2D* deco = Ball({0, 0}, 0.5f, BodyType::Kinematic, "Deco");
  deco->gameObject()->layer = "Decoration";
  deco->gameObject()->GetComponent<Collider2D>()->isTrigger = true;
  Rigidbody2D* deco2 = Ball({0.6f, 0}, 0.5f, BodyType::Dynamic, "Deco2");
  deco2->gameObject()->layer = "Decoration";
  Rigidbody2D* handle = Ball({0.2f, 0}, 0.1f, BodyType::Kinematic, "Handle");
  handle->gameObject()->layer = "DecorationTransform";
  EdgeCollider2D* outline = Edge(Loop(0.3f, false));
  Rigidbody2D* off = Ball({0.1f, 0}, 0.5f, BodyType::Kinematic, "Off");
  off->gameObject()->layer = "Decoration";
  off->gameObject()->GetComponent<Collider2D>()->SetEnabled(false);
  Rigidbody2D* hidden = Ball({0.1f, 0}, 0.5f, BodyType::Kinematic, "Hidden");
  hidden->gameObject()->layer = "Decoration";
  hidden->gameObject()->SetActive(false);

  const uint32_t decorations = engine::Layers::Mask({"Decoration"});
  const uint32_t tool = engine::Layers::Mask({"DecorationTransform"});
  using List = std::vector<const GameObject*>;
  auto names = [&](Vec2 p, float r, uint32_t mask) {
    List out;
    for (Collider2D* c : World().OverlapCircle(p, r, mask)) out.push_back(c->gameObject());
    return out;
  };
  struct Case {
    Vec2 point;
    float radius;
    uint32_t mask;
    List expect;
  };
  const Case cases[] = {
      {{0.3f, 0}, 0.1f, decorations, {deco->gameObject(), deco2->gameObject()}},
      {{0.3f, 0}, 0.1f, tool, {handle->gameObject()}},
      {{-0.45f, 0}, 0.1f, decorations, {deco->gameObject()}},
      {{1.0f, 0}, 0.1f, decorations, {deco2->gameObject()}},
      {{0, 0.3f}, 0.05f, engine::Layers::kAll, {deco->gameObject(), outline->gameObject()}},
      {{3, 3}, 0.1f, engine::Layers::kAll, {}},
      {{0.3f, 0}, 0, engine::Layers::kAll, {}},
      {{0.3f, 0}, std::numeric_limits<float>::quiet_NaN(), engine::Layers::kAll, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names(c.point, c.radius, c.mask), c.expect) << c.point.x << "," << c.point.y << " r " << c.radius;
  }
  // A body moved by a script is found at its new place without waiting for a step.
  deco2->gameObject()->transform.position = {5, 5, 0};
  EXPECT_EQ(names({5, 5}, 0.1f, decorations), List{deco2->gameObject()});
}

struct ContactLog : engine::Script, engine::ContactHandler {
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider2D*)> onEnter;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    log->push_back(gameObject()->Name() + " hits " + c.other->gameObject()->Name());
    if (onEnter) onEnter(c.other);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override {
    log->push_back(gameObject()->Name() + " leaves " + c.other->gameObject()->Name());
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    log->push_back(gameObject()->Name() + " enters " + other->gameObject()->Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    log->push_back(gameObject()->Name() + " exits " + other->gameObject()->Name());
  }
};

// Contacts come after the step, one enter and one exit per pair of colliders, to both sides; a
// trigger's are overlaps. A handler may change and destroy bodies (Box2D would abort if that
// happened inside its step).
TEST_F(PhysicsTest, ContactsAfterTheStep) {
  std::vector<std::string> log;
  EdgeCollider2D* wall = Edge({{2, -5}, {2, 0}, {2, 5}}, "Wall");  // two segments, one collider
  wall->gameObject()->AddComponent<ContactLog>()->log = &log;
  Rigidbody2D* ball = Ball({1.5f, 0});
  ball->gameObject()->AddComponent<ContactLog>()->log = &log;
  Rigidbody2D* zone = Ball({0, 0}, 0.5f, BodyType::Kinematic, "Zone");
  zone->gameObject()->GetComponent<Collider2D>()->isTrigger = true;

  ball->SetVelocity({5, 0});
  for (int i = 0; i < 10; ++i) World().Step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"Wall hits Ball", "Ball hits Wall"}));
  log.clear();
  ball->SetVelocity({-5, 0});
  for (int i = 0; i < 30; ++i) World().Step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"Wall leaves Ball", "Ball leaves Wall", "Ball enters Zone"}));
  log.clear();

  // A handler that destroys what it met, turns its own body kinematic and drops its collider.
  auto* logger = ball->gameObject()->GetComponent<ContactLog>();
  logger->onEnter = [&](Collider2D* other) {
    engine::Destroy(other->gameObject());
    ball->SetKinematic(true);
    ball->gameObject()->GetComponent<Collider2D>()->SetEnabled(false);
  };
  Rigidbody2D* rock = Ball({-2, 0}, 0.25f, BodyType::Static, "Rock");
  ball->gameObject()->transform.position = {-1.3f, 0, 0};
  ball->SetVelocity({-5, 0});
  for (int i = 0; i < 5; ++i) World().Step(kStep);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Ball exits Zone");
  EXPECT_TRUE(std::find(log.begin(), log.end(), "Ball hits Rock") != log.end());
  EXPECT_TRUE(rock->gameObject()->IsDestroyed());
  EXPECT_TRUE(ball->isKinematic());
  engine::Runtime::Get().Step(16667);  // the flush frees the rock and its body
  EXPECT_EQ(World().BodyCount(), 3);     // the wall, the zone and the ball
  World().Step(kStep);
}

// The step beside the drawing: the same steps and contacts as the ordinary order, each frame
// drawing the places of the step before, contacts delivered as the next frame starts.
TEST_F(PhysicsTest, StepBesideTheDrawing) {
  // Pulls the ball to the right, into the wall, in the update phase.
  struct Pull : engine::Script {
    Rigidbody2D* ball = nullptr;
    void Update() override { ball->SetVelocity({6 - ball->position().x, 0.1f}); }
  };
  // What the render phase sees of the ball's object.
  struct Probe : engine::System {
    GameObject* ball = nullptr;
    std::vector<float> seen;
    void Render() override { seen.push_back(ball->transform.position.x); }
  };
  struct Run {
    std::vector<float> drawn;
    std::vector<std::string> log;
    Vec2 end;
  };
  auto run = [&](bool overlap) {
    SetUp();
    World().overlapStepWithDrawing = overlap;
    Run r;
    Edge({{2, -5}, {2, 5}}, "Wall")->gameObject()->AddComponent<ContactLog>()->log = &r.log;
    Rigidbody2D* ball = Ball({0, 0});
    ball->gameObject()->AddComponent<Pull>()->ball = ball;
    auto* logger = ball->gameObject()->AddComponent<ContactLog>();
    logger->log = &r.log;
    logger->onEnter = [&](Collider2D*) { r.log.push_back("in frame " + std::to_string(engine::Runtime::Get().FrameCount())); };
    Probe probe;
    probe.ball = ball->gameObject();
    engine::Runtime::Get().AddSystem(&probe);
    for (int f = 0; f < 40; ++f) engine::Runtime::Get().Step(16667);
    r.drawn = probe.seen;
    r.end = ball->position();
    engine::Runtime::Get().RemoveSystem(&probe);
    TearDown();
    return r;
  };
  const Run ordinary = run(false), beside = run(true);
  EXPECT_EQ(ordinary.end.x, beside.end.x);
  EXPECT_EQ(ordinary.end.y, beside.end.y);
  EXPECT_NEAR(beside.end.x, 1.75f, 0.02f);
  // The same frames, one frame later: the first frame draws the starting place.
  ASSERT_EQ(ordinary.drawn.size(), beside.drawn.size());
  EXPECT_EQ(beside.drawn.front(), 0.0f);
  for (size_t f = 1; f < beside.drawn.size(); ++f) EXPECT_EQ(beside.drawn[f], ordinary.drawn[f - 1]) << "frame " << f;
  ASSERT_EQ(ordinary.log.size(), 3u);
  EXPECT_EQ(ordinary.log[0], "Wall hits Ball");
  std::vector<std::string> later = ordinary.log;
  const int frame = std::stoi(ordinary.log[2].substr(9));
  later[2] = "in frame " + std::to_string(frame + 1);
  EXPECT_EQ(beside.log, later);
}

// A turning body keeps its fixtures (its scale, read back through its rotation, wavers in the
// last bits): one contact from start to end, not a new one every step.
TEST_F(PhysicsTest, ATurningBodyKeepsItsContact) {
  std::vector<std::string> log;
  World().gravity = {0, -10};
  Edge({{-10, 0}, {10, 0}}, "Floor");
  Rigidbody2D* rb = Ball({0, 0.25f});
  rb->gameObject()->AddComponent<ContactLog>()->log = &log;
  rb->SetAngularDamping(0);
  rb->SetVelocity({1, 0});
  for (int i = 0; i < 60; ++i) World().Step(kStep);
  EXPECT_GT(std::fabs(rb->rotation()), 90.0f);  // it rolled
  EXPECT_EQ(log, std::vector<std::string>{"Ball hits Floor"});
}

// Bad numbers never reach Box2D (whose asserts Debian's build keeps): they are refused, or the
// collider stays out of the world until its shape is mended.
TEST_F(PhysicsTest, BadInputIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Rigidbody2D* rb = Ball({0, 0});
  rb->SetVelocity({nan, 0});
  rb->SetLinearDamping(-1);
  rb->SetGravityScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(rb->velocity().x, 0.0f);
  EXPECT_EQ(rb->linearDamping(), 0.0f);
  EXPECT_EQ(rb->gravityScale(), 1.0f);

  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
    std::function<void(Collider2D*)> mend;
  };
  const Case cases[] = {
      {"zero radius", [](GameObject* o) -> Collider2D* { auto* c = o->AddComponent<CircleCollider2D>(); c->radius = 0; return c; },
       [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->radius = 1; }},
      {"NaN radius", [&](GameObject* o) -> Collider2D* { auto* c = o->AddComponent<CircleCollider2D>(); c->radius = nan; return c; },
       [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->radius = 1; }},
      {"flat box", [](GameObject* o) -> Collider2D* { auto* c = o->AddComponent<engine::BoxCollider2D>(); c->size = {1, 0}; return c; },
       [](Collider2D* c) { static_cast<engine::BoxCollider2D*>(c)->size = {1, 1}; }},
      {"one-point chain", [](GameObject* o) -> Collider2D* { auto* c = o->AddComponent<EdgeCollider2D>(); c->points = {{1, 1}, {1, 1}, {1, 1.001f}}; return c; },
       [](Collider2D* c) { static_cast<EdgeCollider2D*>(c)->points.push_back({2, 2}); }},
      {"zero scale", [](GameObject* o) -> Collider2D* { o->transform.scale = {0, 0, 1}; return o->AddComponent<CircleCollider2D>(); },
       [](Collider2D* c) { c->gameObject()->transform.scale = {1, 1, 1}; }},
  };
  for (const Case& c : cases) {
    GameObject* o = engine::CreateObject(c.name);
    Collider2D* collider = c.make(o);
    World().Step(kStep);
    EXPECT_FALSE(collider->InWorld()) << c.name;
    c.mend(collider);
    World().Step(kStep);
    EXPECT_TRUE(collider->InWorld()) << c.name;
  }
  // An object whose place isn't a number keeps its body where it was.
  rb->gameObject()->transform.position = {nan, 0, 0};
  World().Step(kStep);
  EXPECT_EQ(rb->position().x, 0.0f);
}

// Under a canvas, shapes are in canvas units and bodies in the camera's world: with the
// workshop's camera, 192 canvas units to the unit, on any screen.
TEST_F(PhysicsTest, CanvasObjectsLiveInTheCameraWorld) {
  for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}}) {
    SetUp();
    engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    GameObject* cam = engine::CreateObject("Main Camera");
    cam->transform.position = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->canvasUnitsPerUnit = 192;
    GameObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* holder = engine::CreateObject("Holder", canvas);
    holder->Rect().anchoredPosition = {192, 0};
    holder->transform.scale = {2, 2, 1};
    GameObject* deco = engine::CreateObject("Deco", holder);
    deco->Rect().size = {96, 96};
    deco->AddComponent<CircleCollider2D>()->radius = 48;  // a quarter unit, twice that in the holder
    auto* rb = deco->AddComponent<Rigidbody2D>();
    EXPECT_EQ(World().OverlapCircle({1.45f, 0}, 0.01f).size(), 1u);
    EXPECT_EQ(World().OverlapCircle({1.55f, 0}, 0.01f).size(), 0u);
    rb->SetVelocity({1, 0});
    for (int i = 0; i < 60; ++i) World().Step(kStep);
    EXPECT_NEAR(deco->Rect().anchoredPosition.x, 96.0f, 0.05f);  // one unit in the holder's doubled units
    EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);
    TearDown();
  }
}

// A copy of an object with a body is a body of its own.
TEST_F(PhysicsTest, CopiesHaveBodiesOfTheirOwn) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->SetGravityScale(0.5f);
  GameObject* copy = engine::Instantiate(rb->gameObject());
  auto* rb2 = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb2, nullptr);
  EXPECT_EQ(rb2->gravityScale(), 0.5f);
  EXPECT_EQ(World().BodyCount(), 2);
  copy->transform.position = {3, 0, 0};
  rb2->SetVelocity({1, 0});
  World().Step(kStep);
  EXPECT_EQ(At(rb).x, 0.0f);
  EXPECT_NEAR(At(rb2).x, 3.0f + kStep, 1e-4f);
}

}  // namespace
