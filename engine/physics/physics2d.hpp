#pragma once
/// The physics world: Box2D stepping the game's rigid bodies and colliders.
///
/// One world holds every body of the scene (and of the persistent objects): Rigidbody2D bodies
/// with the colliders of their objects, and a static body for each collider on an object without
/// one. It steps in the frame's physics phase (phase 5), in fixed steps of 1/60 s up to the
/// frame's time (the programs add Physics2D::Get() to the runtime's systems). Each step:
///   1. every body takes its object's placement when the object was moved since the world last
///      saw it (kinematic and static bodies follow their objects; a dynamic one is carried there
///      and woken), and colliders whose shape, material or object scale changed are rebuilt;
///   2. Box2D steps (8 velocity and 3 position iterations);
///   3. every awake dynamic or kinematic body that moved writes its place back to its object;
///   4. contacts that began or ended in the step are delivered (ContactHandler), one enter and one
///      exit per pair of colliders; a contact of a trigger is a trigger overlap.
/// No game code runs while Box2D is inside its step, so contact handlers, and everything else,
/// may create, change, disable and destroy bodies and colliders freely. A body's user data holds
/// its component's handle, never a pointer.
///
/// World units are the camera's: objects under a canvas are placed through the main camera
/// (192 canvas units to the unit in the workshop), see engine/world/placement.hpp.
///
/// Drawing beside the step (opt-in, `overlapStepWithDrawing`; the game keeps it off): the
/// physics phase does step 1, hands step 2 to a worker thread and returns, so the frame draws and
/// presents while Box2D steps; steps 3 and 4 run when the next frame starts (its phase 2) or as
/// soon as anything reads or changes the world. The step reads and writes Box2D's own memory
/// only, never an object, so what the frame draws stays still under it; but the objects then show
/// the place of the step before, and contacts are delivered one frame later, before the scripts'
/// Update. The steps themselves, and every velocity a script sets from the places they give, are
/// exactly those of the ordinary order.
///
/// Layers: a collider's layer is its object's `layer` name; Layers gives each name a bit, in the
/// order names are first seen ("Default" is bit 0), for the masks of queries. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/runtime.hpp"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

namespace Layers {
inline constexpr uint32_t kAll = 0xffffffffu;
/// The layer's index (0..31), given on first use. -1 (and an error) once 32 names are taken.
int Index(std::string_view name);
/// The bit of every named layer.
uint32_t Mask(std::initializer_list<std::string_view> names);
}  // namespace Layers

/// A contact between two solid colliders, as one of them sees it.
struct Collision2D {
  Collider2D* collider = nullptr;  ///< the receiver's own collider
  Collider2D* other = nullptr;
  Vec2 point;   ///< a world point of the contact (on enter)
  Vec2 normal;  ///< from the receiver towards the other (on enter)
};

/// Components that hear about their object's contacts. Delivered after the step, to every enabled
/// handler on the object of each collider, in component order. The colliders are valid during the
/// call only.
class ContactHandler {
 public:
  ContactHandler() { ++s_live; }
  ContactHandler(const ContactHandler&) { ++s_live; }
  ContactHandler& operator=(const ContactHandler&) = default;
  virtual ~ContactHandler() { --s_live; }
  /// Handlers in existence: with none, the world doesn't collect contacts at all.
  static int LiveCount() { return s_live; }
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

 private:
  static inline int s_live = 0;
};

class Physics2D final : public System {
 public:
  /// The one world; it lives for the whole process.
  static Physics2D& Get();
  ~Physics2D() override;

  /// World units per second squared.
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;

  /// The physics phase's step runs beside the frame's drawing (see above). Off by default.
  bool overlapStepWithDrawing = false;

  void DispatchInput(const FrameInput&) override { Settle(); }
  void FixedStep(float dt) override;
  void OnReset() override;

  /// One step of `dt` seconds, whole, on this thread (tests and benchmarks call it too).
  void Step(float dt);
  /// Ends a step running beside the drawing, if one is: waits for it, then objects take their
  /// bodies' places and contacts are delivered. Every call that reads or changes the world (and
  /// every Rigidbody2D call) does this first.
  void Settle() {
    if (m_stepping) FinishStep();
  }
  /// Step 1 of a step alone: bodies and colliders take their objects' places and shapes now.
  void SyncTransforms();

  /// Every collider on a layer of `layerMask` whose shape overlaps the circle (world units),
  /// triggers included, each once, in the order they entered the world. Moves bodies to their
  /// objects first (SyncTransforms). Empty for a radius that isn't positive and finite.
  std::vector<Collider2D*> OverlapCircle(Vec2 point, float radius, uint32_t layerMask = Layers::kAll);

  /// Bodies in the world (static colliders' own bodies included).
  int BodyCount() const;
  /// Contacts whose shapes touch now.
  int TouchingContactCount() const;
  /// Steps taken since the last reset.
  int64_t StepCount() const { return m_steps; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;
  Physics2D();
  b2World& World();
  bool Unlocked(const char* what);
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void BuildFixtures(Collider2D* collider, b2Body* body, Rigidbody2D* owner, Vec2 scale);
  void DropFixtures(Collider2D* collider);
  void SyncCollider(Collider2D* collider, b2Body* body, Rigidbody2D* owner, Vec2 scale);
  bool BeginStep(float dt);
  void EndStep();
  void FinishStep();
  void Deliver();

  std::unique_ptr<Impl> m_impl;
  int64_t m_steps = 0;
  bool m_stepping = false;  ///< a step runs on the worker
};

}  // namespace engine
