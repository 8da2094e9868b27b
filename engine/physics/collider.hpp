#pragma once
/// 2D colliders: the shapes of objects, as bodies meet them and as the pointer finds them.
///
/// A collider's shape is given in its object's local space: for an object under a canvas that is
/// its rectangle space (canvas units, origin at the pivot, y up); in the world, world units. The
/// physics world (engine/physics/physics2d.hpp) carries the shape into world units through the
/// object's placement (engine/world/placement.hpp): with the workshop's camera, 192 canvas units
/// are one world unit. The event system (engine/ui/event_system.hpp) gives colliders their pointer
/// role: an enabled box or circle on an object is a hit area.
///
/// In the physics world, an enabled collider on an active object is a fixture: of the object's
/// Rigidbody2D when it has an enabled one, else of a static body of its own that follows the
/// object. Its fields may change at any time (the shape, offset, trigger flag, material): the
/// world picks the change up before its next step, and so does a change of the object's scale.
/// A collider whose shape can't make a fixture (a radius or size that is zero, negative or not a
/// number; a chain of fewer than two distinct points) is left out of the world, with one warning,
/// until its shape is mended. The collider's layer is its object's `layer`. Main thread only.
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world/placement.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  /// A trigger reports overlaps but doesn't push bodies or stop them.
  bool isTrigger = false;
  float density = 1;
  float friction = 0.4f;
  float restitution = 0;
  /// Colliders that share a negative group never meet (no contact, not even a trigger's), and
  /// cost the step nothing when they overlap; a positive shared group always meets; 0 = none.
  int collisionGroup = 0;

  /// True when a point in the object's local space lies inside the shape (the offset included).
  /// Edges have no inside.
  virtual bool ContainsLocal(Vec2 local) const = 0;
  /// Takes the pointer as a hit area (boxes and circles; edges never do).
  virtual bool TakesPointer() const { return true; }

  /// The body this collider belongs to: the object's enabled Rigidbody2D, or null (a static
  /// collider, or none in the world).
  Rigidbody2D* attachedRigidbody() const;
  /// In the physics world now (enabled, active, with a shape that makes a fixture).
  bool InWorld() const { return !m_fixtures.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  /// A copy has the shape and settings, and no place in the world until it is enabled.
  Collider2D(const Collider2D& other);
  Collider2D() = default;
  ~Collider2D() override;

 protected:
  friend class Physics2D;
  friend class Rigidbody2D;
  /// The numbers that decide the fixtures, for a given scale of the object: the world rebuilds
  /// the fixtures when they change. Appends to `key`.
  void AppendKey(std::vector<float>& key, Vec2 scale) const;
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;
  /// Makes the fixtures on `body` for the object's scale. False when the shape is unusable.
  virtual bool MakeFixtures(b2Body* body, Vec2 scale) = 0;
  /// Adds a fixture with this collider's material and trigger flag (the shape is a b2Shape).
  void AddFixture(b2Body* body, const void* shape);

  std::vector<b2Fixture*> m_fixtures;
  b2Body* m_body = nullptr;        ///< the body the fixtures are on
  Rigidbody2D* m_rigidbody = nullptr;  ///< its owner, when that is a Rigidbody2D
  b2Body* m_staticBody = nullptr;  ///< own static body when the object has no rigid body
  Placement2D m_synced;            ///< the static body's placement as last read
  std::vector<float> m_key;        ///< what the fixtures were made from
  bool m_builtTrigger = false;
  bool m_warned = false;
  uint64_t m_order = 0;  ///< when it entered the world: the order of query results
  int m_staticSlot = -1;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{100, 100};
  bool ContainsLocal(Vec2 local) const override;

 protected:
  void AppendShapeKey(std::vector<float>& key) const override;
  bool MakeFixtures(b2Body* body, Vec2 scale) override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 50;
  bool ContainsLocal(Vec2 local) const override;

 protected:
  void AppendShapeKey(std::vector<float>& key) const override;
  bool MakeFixtures(b2Body* body, Vec2 scale) override;
};

/// A line of segments through `points` (an outline that decorations rest against). It blocks
/// bodies from both sides whichever way it is wound; close it by repeating the first point at the
/// end. It has no inside, so it never takes the pointer. Points closer than 0.005 world units to
/// the one before are skipped.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  /// Thickness added around the line, in the object's units.
  float edgeRadius = 0;
  bool ContainsLocal(Vec2) const override { return false; }
  bool TakesPointer() const override { return false; }

 protected:
  void AppendShapeKey(std::vector<float>& key) const override;
  bool MakeFixtures(b2Body* body, Vec2 scale) override;
};

}  // namespace engine
