/*
 * Runs the Box2D world beside the object tree and carries changes both ways. A step first copies
 * object placements and collider changes into Box2D, then advances the world, here or on a worker
 * thread, then writes moved bodies back to their objects and finally tells the contact handlers.
 * Contacts are queued as handles while Box2D runs and delivered only after the write-back, so
 * handlers see settled places and may change the world. The last placement seen, kept per body,
 * tells a move made by game code from one made by the step.
 */
#include "engine/physics/physics2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world/placement.hpp"

namespace engine {

// ---- Layers ----

namespace Layers {
namespace {
// Built on first use, with "Default" always at index 0.
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

// Looking a name up also registers it: an unknown name takes the next free index. The index is a
// bit position in a 32-bit mask, hence the limit; -1 means no room.
int Index(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  if (names.size() >= 32) {
    static bool warned = false;
    if (!warned) LogError("Layers: no room for a 33rd layer \"" + std::string(name) + "\"");
    warned = true;
    return -1;
  }
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

uint32_t Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    // A name without an index adds no bit. With "Default" at 0 and another name at 1, the mask is
    // 1 | 2 = 3.
    if (const int i = Index(n); i >= 0) mask |= 1u << i;
  }
  return mask;
}
}  // namespace Layers

// ---- The world ----

namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 0.017453292519943295f;

// Index in the high half, generation in the low: {3, 7} becomes 0x0000000300000007.
// Collider2D::AddFixture writes the same layout by hand, so the two must change together.
uintptr_t Pack(Handle h) { return (static_cast<uintptr_t>(h.index) << 32) | h.generation; }
Handle Unpack(uintptr_t p) { return {static_cast<uint32_t>(p >> 32), static_cast<uint32_t>(p & 0xffffffffu)}; }

// Null when the handle no longer leads to an object, so callers check.
Collider2D* ColliderOf(b2Fixture* f) {
  return static_cast<Collider2D*>(ObjectFromHandle(Unpack(f->GetUserData().pointer)));
}

bool Finite(const Placement2D& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.rotation) &&
         std::isfinite(p.scale.x) && std::isfinite(p.scale.y);
}

// The shorter way round, in degrees: 359.5 and 0.5 differ by 359, which gives min(359, 1) = 1.
// Whole turns vanish, so a body's unbounded angle compares well with an object's.
float AngleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// An invalid last placement counts as moved, so a body created without a place jumps to the first
// valid one.
bool Moved(Vec2 position, float rotation, const Placement2D& last) {
  constexpr float kPlace = 1e-4f, kTurn = 1e-3f;
  return !last.valid || std::fabs(position.x - last.position.x) > kPlace ||
         std::fabs(position.y - last.position.y) > kPlace || AngleApart(rotation, last.rotation) > kTurn;
}

/// The same fixtures: equal numbers, but for float noise (a turning object's scale wavers in
/// its last bits).
bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The tolerance is relative above 1 and absolute below: 100 may waver by 0.001, 0.01 by
    // 0.00001. Written negated so that a NaN counts as a difference.
    if (!(std::fabs(a[i] - b[i]) <= 1e-5f * std::max(1.0f, std::fabs(a[i])))) return false;
  }
  return true;
}

// Holds handles, not pointers, because a collider may be destroyed between recording and delivery.
// Point and normal stay zero for triggers and for endings.
struct ContactEvent {
  Handle a, b;
  bool begin;
  bool trigger;
  Vec2 point, normal;  ///< normal from a to b
};

/// The thread that runs a step beside the frame's drawing: started on first use, one step at a
/// time, handed over under the mutex (which orders Box2D's memory between the two threads).
class StepWorker {
 public:
  struct Job {
    b2World* world = nullptr;
    float dt = 0;
    int velocityIterations = 1, positionIterations = 1;
  };
  StepWorker() = default;
  StepWorker(const StepWorker&) = delete;
  StepWorker& operator=(const StepWorker&) = delete;
  // The flag is set under the mutex so the worker can't miss it between testing its condition and
  // falling asleep. A step under way is finished before the join returns.
  ~StepWorker() {
    if (!m_thread.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }
  // The previous job must have been waited for, since there is room for one only. m_done is
  // cleared before the wake-up, so a Wait right after this blocks until the new step ends.
  void Start(const Job& job) {
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_job = job;
      m_queued = true;
      m_done = false;
    }
    m_wake.notify_all();
  }
  // Returns at once when nothing was ever started, as m_done begins true.
  void Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_done; });
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_quit || m_queued; });
        if (m_quit) return;
        job = m_job;
        m_queued = false;
      }
      // Runs without the mutex; m_done, set under it afterwards, is what makes the results visible
      // to the waiting thread.
      job.world->Step(job.dt, job.velocityIterations, job.positionIterations);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
      }
      m_wake.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  Job m_job;
  bool m_queued = false, m_done = true, m_quit = false;
  std::thread m_thread;
};

}  // namespace

struct Physics2D::Impl : b2ContactListener {
  std::unique_ptr<b2World> world;
  // A body's m_slot is its index here, and a lone collider's m_staticSlot its index in `statics`,
  // so removal needs no search.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> statics;
  std::vector<ContactEvent> events, delivering;
  /// Touching fixture pairs per pair of colliders, for colliders made of several fixtures (edges):
  /// one enter and one exit per pair of colliders.
  std::unordered_map<uint64_t, int> touching;
  std::vector<float> key;  ///< scratch for collider keys
  std::vector<Collider2D*> attached;  ///< scratch for a body's colliders
  // Source of m_order; it only grows, and a collider takes a new number when it joins or changes
  // body.
  uint64_t order = 0;
  bool warnedPlacement = false;
  /// While a step runs on the worker: contacts are read from Box2D only, into `stepContacts`, and
  /// taken in (Admit) once the step is over; `collectOnWorker` is whether anyone listens.
  bool onWorker = false, collectOnWorker = false;
  std::vector<ContactEvent> stepContacts;
  StepWorker worker;  // last: it stops before the world goes

  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

  // Runs inside Box2D (possibly while it steps, possibly on the worker): records only.
  void Record(b2Contact* contact, bool begin) {
    if (onWorker) {
      // The flag was sampled before the step began, so the worker needn't read the handler count.
      if (collectOnWorker) stepContacts.push_back(Read(contact, begin));
      return;
    }
    if (ContactHandler::LiveCount() == 0) return;  // nobody to tell
    Admit(Read(contact, begin));
  }

  // Box2D's side of a contact: touches nothing of ours.
  static ContactEvent Read(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e{Unpack(fa->GetUserData().pointer), Unpack(fb->GetUserData().pointer), begin,
                   fa->IsSensor() || fb->IsSensor(), {0, 0}, {0, 0}};
    if (begin && !e.trigger) {
      b2WorldManifold m;
      contact->GetWorldManifold(&m);
      if (contact->GetManifold()->pointCount > 0) e.point = {m.points[0].x, m.points[0].y};
      e.normal = {m.normal.x, m.normal.y};
    }
    return e;
  }

  // Main thread: a contact between two live colliders, once per pair of colliders.
  void Admit(const ContactEvent& e) {
    const Handle ha = e.a, hb = e.b;
    const auto* ca = static_cast<Collider2D*>(ObjectFromHandle(ha));
    const auto* cb = static_cast<Collider2D*>(ObjectFromHandle(hb));
    // Either collider may have gone since the contact was recorded; such an event is dropped.
    if (!ca || !cb) return;
    if (ca->m_fixtures.size() > 1 || cb->m_fixtures.size() > 1) {
      // Sorted so that both orders of a pair share one count: 9 and 4, or 4 and 9, give (4 << 32)
      // | 9.
      const uint64_t lo = std::min(ha.index, hb.index), hi = std::max(ha.index, hb.index);
      const uint64_t pair = (lo << 32) | hi;
      if (e.begin) {
        // For a ball rolling over a corner between two segments: begin (1) is reported, begin (2)
        // is not, end (1) is not, end (0) is reported and the entry erased.
        if (++touching[pair] > 1) return;
      } else {
        auto it = touching.find(pair);
        // The begin was not counted, for instance because no handler was alive then, so its end is
        // not reported either.
        if (it == touching.end()) return;
        if (--it->second > 0) return;
        touching.erase(it);
      }
    }
    events.push_back(e);
  }
};

Physics2D& Physics2D::Get() {
  static Physics2D* physics = new Physics2D();  // never destroyed: components may outlive statics
  return *physics;
}

Physics2D::Physics2D() : m_impl(std::make_unique<Impl>()) {}
Physics2D::~Physics2D() = default;

// Made on first need, so a program without physics has no world. The listener is the Impl itself,
// whose heap address stays the same as long as the world lives.
b2World& Physics2D::World() {
  if (!m_impl->world) {
    m_impl->world = std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y});
    m_impl->world->SetContactListener(m_impl.get());
  }
  return *m_impl->world;
}

// The gate for entering and leaving: callers return on false before they have changed anything.
bool Physics2D::Unlocked(const char* what) {
  Settle();
  // Game code never runs inside Box2D's step, so this holds; Box2D would abort otherwise.
  if (!m_impl->world || !m_impl->world->IsLocked()) return true;
  LogError(std::string("Physics2D: can't ") + what + " while the world steps");
  return false;
}

void Physics2D::OnReset() {
  Settle();
  // Every component has left the world by now (Reset destroys every object first).
  for (Rigidbody2D* rb : m_impl->bodies) rb->m_body = nullptr, rb->m_slot = -1;
  for (Collider2D* c : m_impl->statics) c->m_staticBody = nullptr, c->m_body = nullptr, c->m_fixtures.clear();
  // Destroys the old world with its bodies and fixtures, which is why the pointers to them are
  // cleared first.
  m_impl = std::make_unique<Impl>();
  gravity = {0, -9.81f};
  overlapStepWithDrawing = false;
  velocityIterations = 8;
  positionIterations = 3;
  m_steps = 0;
}

// Includes the static bodies made for lone colliders.
int Physics2D::BodyCount() const { return m_impl->world ? m_impl->world->GetBodyCount() : 0; }

int Physics2D::TouchingContactCount() const {
  const_cast<Physics2D*>(this)->Settle();  // the step changes the contacts
  if (!m_impl->world) return 0;
  int n = 0;
  // Box2D's list also holds pairs whose bounding boxes merely overlap, so each contact is asked
  // whether it touches.
  for (const b2Contact* c = m_impl->world->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
  return n;
}

// ---- Bodies and colliders entering and leaving ----

void Physics2D::AddBody(Rigidbody2D* rb) {
  if (rb->m_body || !Unlocked("add a body")) return;
  rb->m_underCanvas = PlacementView::IsUnderCanvas(rb->gameObject());
  rb->m_seenParent = rb->gameObject()->Parent();
  rb->m_seenRoot = rb->gameObject()->Root();
  const Placement2D p = PlacementView::Current().Get(rb->gameObject(), rb->m_underCanvas);
  b2BodyDef def;
  // Without a usable place the body starts at the origin.
  if (p.valid && Finite(p)) {
    def.position = {p.position.x, p.position.y};
    def.angle = p.rotation * kRadians;
  }
  const Handle h = rb->GetHandle();
  def.userData.pointer = Pack(h);
  rb->m_body = World().CreateBody(&def);
  rb->m_synced = p;
  rb->m_slot = static_cast<int>(m_impl->bodies.size());
  m_impl->bodies.push_back(rb);
  // The object's colliders that stood alone join the body.
  for (const auto& comp : rb->gameObject()->Components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Takes down the collider's own static body first; does nothing when it has not entered the
    // world yet.
    RemoveCollider(c);
    c->m_order = ++m_impl->order;
    BuildFixtures(c, rb->m_body, rb, p.valid ? p.scale : Vec2{1, 1});
  }
  rb->Apply();
}

void Physics2D::RemoveBody(Rigidbody2D* rb) {
  if (!rb->m_body || !Unlocked("remove a body")) return;
  // Keep what the body was doing, for when it comes back.
  const b2Vec2 v = rb->m_body->GetLinearVelocity();
  rb->m_velocity = {v.x, v.y};
  rb->m_angularVelocity = rb->m_body->GetAngularVelocity() * kDegrees;
  rb->m_awake = rb->m_body->IsAwake();
  std::vector<Collider2D*> orphans;
  // DropFixtures takes the collider off m_attached, which is what ends this loop.
  while (!rb->m_attached.empty()) {
    Collider2D* c = rb->m_attached.back();
    DropFixtures(c);
    c->m_body = nullptr;
    if (c->IsActiveAndEnabled()) orphans.push_back(c);
  }
  // Box2D frees a body's remaining fixtures with it, so the colliders must have let go of theirs
  // by now. m_body is cleared before the orphans are added again, or attachedRigidbody would hand
  // them the dead body.
  World().DestroyBody(rb->m_body);
  rb->m_body = nullptr;
  auto& list = m_impl->bodies;
  // The last entry fills the gap: removing slot 1 of 5 moves slot 4 to 1. Removing the last entry
  // writes it onto itself, so m_slot is set to -1 only afterwards.
  list[static_cast<size_t>(rb->m_slot)] = list.back();
  list[static_cast<size_t>(rb->m_slot)]->m_slot = rb->m_slot;
  list.pop_back();
  rb->m_slot = -1;
  // A collider whose body went away (the body alone was disabled) stands alone again.
  for (Collider2D* c : orphans) AddCollider(c);
}

void Physics2D::AddCollider(Collider2D* c) {
  if (c->m_body || !Unlocked("add a collider")) return;
  c->m_order = ++m_impl->order;
  if (Rigidbody2D* rb = c->attachedRigidbody()) {
    BuildFixtures(c, rb->m_body, rb, rb->m_synced.valid ? rb->m_synced.scale : Vec2{1, 1});
    // Creating a fixture with density makes Box2D recompute the body's mass, so the mass settings
    // are applied again.
    rb->ApplyMass();
    return;
  }
  // A body about to join (its OnEnable comes later in this same activation) takes the collider
  // then: no static body meanwhile.
  for (const auto& comp : c->gameObject()->Components()) {
    auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
    if (rb && !rb->m_body && rb->IsActiveAndEnabled() && !rb->m_onEnableCalled) return;
  }
  const Placement2D p = PlacementView::Current().Get(c->gameObject());
  b2BodyDef def;  // static
  if (p.valid && Finite(p)) {
    def.position = {p.position.x, p.position.y};
    def.angle = p.rotation * kRadians;
  }
  def.userData.pointer = Pack(c->GetHandle());
  c->m_staticBody = World().CreateBody(&def);
  c->m_synced = p;
  c->m_staticSlot = static_cast<int>(m_impl->statics.size());
  m_impl->statics.push_back(c);
  BuildFixtures(c, c->m_staticBody, nullptr, p.valid ? p.scale : Vec2{1, 1});
}

void Physics2D::RemoveCollider(Collider2D* c) {
  if (!c->m_body || !Unlocked("remove a collider")) return;
  // Must come before the static body is destroyed, as the fixtures are destroyed through it.
  DropFixtures(c);
  if (c->m_staticBody) {
    World().DestroyBody(c->m_staticBody);
    c->m_staticBody = nullptr;
    auto& list = m_impl->statics;
    list[static_cast<size_t>(c->m_staticSlot)] = list.back();
    list[static_cast<size_t>(c->m_staticSlot)]->m_staticSlot = c->m_staticSlot;
    list.pop_back();
    c->m_staticSlot = -1;
  }
  c->m_body = nullptr;
}

// m_body and the key are set even when the shape turns out unusable. The collider thus stays on
// its list without fixtures, and SyncCollider tries again once its numbers change.
void Physics2D::BuildFixtures(Collider2D* c, b2Body* body, Rigidbody2D* owner, Vec2 scale) {
  c->m_body = body;
  c->m_rigidbody = owner;
  if (owner) owner->m_attached.push_back(c);
  c->m_key.clear();
  c->AppendKey(c->m_key, scale);
  c->m_builtTrigger = c->isTrigger;
  const bool made = c->MakeFixtures(body, scale);
  if (made) {
    // A success arms the warning again, so a shape that breaks later is reported once more.
    c->m_warned = false;
  } else if (!c->m_warned) {
    c->m_warned = true;
    LogWarning("Collider on " + c->gameObject()->Path() + " has no usable shape; it is left out of physics");
  }
}

void Physics2D::DropFixtures(Collider2D* c) {
  if (!c->m_body) return;
  // Destroying a touching fixture calls EndContact at once, and Admit then reads m_fixtures.size()
  // to choose whether to count. The list is therefore cleared only after the loop.
  for (b2Fixture* f : c->m_fixtures) c->m_body->DestroyFixture(f);
  c->m_fixtures.clear();
  if (Rigidbody2D* rb = c->m_rigidbody) {
    auto& list = rb->m_attached;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    c->m_rigidbody = nullptr;
  }
}

void Physics2D::SyncCollider(Collider2D* c, b2Body* body, Rigidbody2D* owner, Vec2 scale) {
  std::vector<float>& key = m_impl->key;
  key.clear();
  c->AppendKey(key, scale);
  if (!SameKey(key, c->m_key)) {
    // A rebuild ends the contacts of the old fixtures, so a touching pair gets an exit now and an
    // enter when the new ones meet.
    DropFixtures(c);
    BuildFixtures(c, body, owner, scale);
    if (owner) owner->ApplyMass();
    return;
  }
  if (c->isTrigger != c->m_builtTrigger) {
    // The shape is unchanged, so the sensor flag is switched in place.
    for (b2Fixture* f : c->m_fixtures) f->SetSensor(c->isTrigger);
    c->m_builtTrigger = c->isTrigger;
    body->SetAwake(body->GetType() != b2_staticBody);
  }
}

// ---- The step ----

void Physics2D::SyncTransforms() {
  Settle();
  if (!m_impl->world) return;
  const PlacementView view = PlacementView::Current();
  auto placementOf = [&](GameObject* o, bool underCanvas, Placement2D& out) {
    out = view.Get(o, underCanvas);
    if (out.valid && Finite(out)) return true;
    if (!m_impl->warnedPlacement) {
      m_impl->warnedPlacement = true;
      LogWarning("Physics2D: " + o->Path() + " has no place in the world; its body stays where it was");
    }
    return false;
  };
  Placement2D p;
  std::vector<Collider2D*>& attached = m_impl->attached;
  for (Rigidbody2D* rb : m_impl->bodies) {
    // Whether the object lies under a canvas changes only when it moves to another tree.
    GameObject* o = rb->gameObject();
    const GameObject* root = o;
    while (root->Parent()) root = root->Parent();
    if (o->Parent() != rb->m_seenParent || root != rb->m_seenRoot) {
      rb->m_underCanvas = PlacementView::IsUnderCanvas(o);
      rb->m_seenParent = o->Parent();
      rb->m_seenRoot = root;
    }
    // Without a place the colliders' changes wait too, since their scale is unknown.
    if (!placementOf(rb->gameObject(), rb->m_underCanvas, p)) continue;
    b2Body* body = rb->m_body;
    // m_synced also holds what EndStep wrote, so a body's own motion is not mistaken for a move by
    // game code, which would wake it needlessly.
    if (Moved(p.position, p.rotation, rb->m_synced)) {
      // Box2D leaves a body moved this way asleep, where it would neither fall nor be hit.
      body->SetTransform({p.position.x, p.position.y}, p.rotation * kRadians);
      if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
    rb->m_synced = p;
    attached = rb->m_attached;  // a rebuild reorders the list
    for (Collider2D* c : attached) SyncCollider(c, body, rb, p.scale);
  }
  for (size_t i = 0; i < m_impl->statics.size(); ++i) {
    Collider2D* c = m_impl->statics[i];
    if (!placementOf(c->gameObject(), PlacementView::IsUnderCanvas(c->gameObject()), p)) continue;
    if (Moved(p.position, p.rotation, c->m_synced)) {
      c->m_staticBody->SetTransform({p.position.x, p.position.y}, p.rotation * kRadians);
    }
    c->m_synced = p;
    SyncCollider(c, c->m_staticBody, nullptr, p.scale);
  }
}

bool Physics2D::BeginStep(float dt) {
  Settle();
  // The negated test turns away NaN along with zero and negative times.
  if (!(dt > 0) || !std::isfinite(dt)) return false;
  // Copied for every step, so a change of the field takes effect at the next one.
  World().SetGravity({gravity.x, gravity.y});
  SyncTransforms();
  ++m_steps;
  return true;
}

void Physics2D::Step(float dt) {
  if (!BeginStep(dt)) return;
  World().Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
  EndStep();
}

void Physics2D::FixedStep(float dt) {
  if (!overlapStepWithDrawing) {
    Step(dt);
    return;
  }
  if (!BeginStep(dt)) return;
  Impl& impl = *m_impl;
  // Set before the worker starts, because Record reads it there to keep away from the engine's
  // objects.
  impl.onWorker = true;
  impl.collectOnWorker = ContactHandler::LiveCount() > 0;
  impl.worker.Start({impl.world.get(), dt, std::max(1, velocityIterations), std::max(1, positionIterations)});
  m_stepping = true;
}

// Waits first: the recorded contacts and the bodies belong to the worker until then. The flags are
// cleared before EndStep, since its handlers may call back into this class and cause contacts on
// this thread.
void Physics2D::FinishStep() {
  Impl& impl = *m_impl;
  impl.worker.Wait();
  m_stepping = false;
  impl.onWorker = false;
  for (const ContactEvent& e : impl.stepContacts) impl.Admit(e);
  impl.stepContacts.clear();
  EndStep();
}

void Physics2D::EndStep() {
  // Moved bodies write their place back to their objects.
  const PlacementView view = PlacementView::Current();
  for (Rigidbody2D* rb : m_impl->bodies) {
    b2Body* body = rb->m_body;
    if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    const b2Vec2 at = body->GetPosition();
    const float angle = body->GetAngle() * kDegrees;
    if (!Moved({at.x, at.y}, angle, rb->m_synced)) continue;
    GameObject* o = rb->gameObject();
    // A body that only slid leaves its object's rotation untouched, so no rounding creeps in from
    // the trip through radians.
    if (AngleApart(angle, rb->m_synced.rotation) > 1e-3f) {
      view.Set(o, {at.x, at.y}, angle, rb->m_underCanvas);
    } else {
      view.SetPosition(o, {at.x, at.y}, rb->m_underCanvas);
    }
    // Remembers the written place, so the next SyncTransforms finds nothing to push back.
    rb->m_synced.position = {at.x, at.y};
    rb->m_synced.rotation = angle;
  }
  // After the loop, so a handler finds all the bodies' objects in their new places.
  Deliver();
}

// ---- Contacts ----

namespace {

// Gathers the handlers first and calls them afterwards, because a handler may add or remove
// components and upset a loop over them.
template <class Call>
void SendToHandlers(Collider2D* own, Call call) {
  if (!own || own->IsDestroyed() || !own->gameObject() || own->gameObject()->IsDestroyed()) return;
  GameObject* o = own->gameObject();
  struct Entry {
    Ref<Component> component;
    ContactHandler* handler;
  };
  // The first eight need no heap for the list; with ten handlers, the last two go to `more`.
  Entry entries[8];
  std::vector<Entry> more;
  int n = 0;
  for (const auto& c : o->Components()) {
    auto* h = dynamic_cast<ContactHandler*>(c.get());
    if (!h || c->IsDestroyed() || !c->enabled()) continue;
    if (n < 8) {
      entries[n++] = {Ref<Component>(c.get()), h};
    } else {
      more.push_back({Ref<Component>(c.get()), h});
    }
  }
  auto run = [&](const Entry& e) {
    Component* c = e.component.Get();
    // Checked again at the call, as an earlier handler may have destroyed or disabled this one.
    if (c && !c->IsDestroyed() && c->IsActiveAndEnabled()) call(*e.handler);
  };
  for (int i = 0; i < n; ++i) run(entries[i]);
  for (const Entry& e : more) run(e);
}

}  // namespace

void Physics2D::Deliver() {
  // Swapping keeps the memory of both lists for reuse.
  std::swap(m_impl->events, m_impl->delivering);
  m_impl->events.clear();
  // Handlers may change the world: `delivering` is only read here, and new events queue in
  // `events` for the next step.
  for (size_t i = 0; i < m_impl->delivering.size(); ++i) {
    const ContactEvent e = m_impl->delivering[i];
    // Both colliders are told, each as its own side: `a` hears about `b`, then `b` about `a`.
    for (int side = 0; side < 2; ++side) {
      auto* own = static_cast<Collider2D*>(ObjectFromHandle(side == 0 ? e.a : e.b));
      auto* other = static_cast<Collider2D*>(ObjectFromHandle(side == 0 ? e.b : e.a));
      if (!own || !other) continue;
      if (e.trigger) {
        SendToHandlers(own, [&](ContactHandler& h) {
          // Looked up for each handler, since the one before may have destroyed the other
          // collider.
          auto* o = static_cast<Collider2D*>(ObjectFromHandle(side == 0 ? e.b : e.a));
          if (!o) return;
          if (e.begin) {
            h.OnTriggerEnter2D(o);
          } else {
            h.OnTriggerExit2D(o);
          }
        });
      } else {
        SendToHandlers(own, [&](ContactHandler& h) {
          auto* o = static_cast<Collider2D*>(ObjectFromHandle(side == 0 ? e.b : e.a));
          auto* mine = static_cast<Collider2D*>(ObjectFromHandle(side == 0 ? e.a : e.b));
          if (!o || !mine) return;
          // The normal points from the receiver to the other: if `a` gets (0, 1), `b` gets (0,
          // -1).
          const Collision2D c{mine, o, e.point, side == 0 ? e.normal : Vec2{-e.normal.x, -e.normal.y}};
          if (e.begin) {
            h.OnCollisionEnter2D(c);
          } else {
            h.OnCollisionExit2D(c);
          }
        });
      }
    }
  }
  m_impl->delivering.clear();
}

// ---- Queries ----

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
  Settle();
  std::vector<Collider2D*> found;
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(point.x) || !std::isfinite(point.y)) return found;
  if (!m_impl->world) return found;
  // Brings in moves made since the last step, so the answer matches the objects as they are now.
  SyncTransforms();
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at({point.x, point.y}, b2Rot(0));
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* f) override {
      fixtures.push_back(f);
      return true;
    }
  } query;
  b2AABB box;
  box.lowerBound = {point.x - radius, point.y - radius};
  box.upperBound = {point.x + radius, point.y + radius};
  // A coarse search by bounding boxes, which may return fixtures near the circle; b2TestOverlap
  // below decides exactly.
  m_impl->world->QueryAABB(&query, box);
  for (b2Fixture* f : query.fixtures) {
    Collider2D* c = ColliderOf(f);
    if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    const int layer = Layers::Index(c->gameObject()->layer);
    if (layer < 0 || !(layerMask & (1u << layer))) continue;
    // An edge has a fixture per segment but is listed once. Only colliders that passed the exact
    // test are in `found`, so a missed segment doesn't rule out the next.
    if (std::find(found.begin(), found.end(), c) != found.end()) continue;
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) continue;
    found.push_back(c);
  }
  // Box2D reports in the order of its internal tree; sorting by entry into the world makes the
  // result repeatable.
  std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->m_order < b->m_order; });
  return found;
}

}  // namespace engine
