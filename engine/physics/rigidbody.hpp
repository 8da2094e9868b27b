#pragma once
/// A rigid body: makes its object's colliders move as one body in the physics world.
///
/// Dynamic bodies are moved by the world (velocity, gravity, contacts) and write their place back
/// to the object after every step; kinematic bodies move by their velocity only, meet nothing
/// static or kinematic (they pass through edges and walls: only dynamic bodies are stopped), and
/// push dynamic ones; static bodies don't move by themselves. A script that moves the object
/// moves the body before the next step, and wakes it. Velocities are world units per second;
/// one step moves a body at most 2 world units (120 units a second at 60 steps a second: faster
/// bodies are slowed to that). The world is engine/physics/physics2d.hpp; settings may change at
/// any time, also inside contact callbacks. Bad numbers (not finite, negative damping) are refused
/// with a warning and change nothing. Main thread only.
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world/placement.hpp"

class b2Body;

namespace engine {

class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  /// A copy has the settings and velocity, and no place in the world until it is enabled.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  BodyType bodyType() const { return m_type; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return m_type == BodyType::Kinematic; }
  /// Kinematic, or dynamic again.
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  /// World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Multiplies the world's gravity for this body (0: it floats).
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  /// Velocity lost per second, as a fraction (0: none).
  float linearDamping() const { return m_linearDamping; }
  void SetLinearDamping(float damping);
  /// Spin lost per second. A circle rolling on a surface loses no speed without it, and so never
  /// comes to rest.
  float angularDamping() const { return m_angularDamping; }
  void SetAngularDamping(float damping);
  /// The body never turns (its object's rotation is left to scripts).
  bool fixedRotation() const { return m_fixedRotation; }
  void SetFixedRotation(bool fixed);
  /// 0: from the colliders' density and area; else this mass.
  float mass() const { return m_mass; }
  void SetMass(float mass);

  /// Sleeping bodies stop (velocity zero) and take no part in steps until something wakes them:
  /// WakeUp, a touch, or their object being moved.
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  /// The body's place as the world has it (world units, degrees).
  Vec2 position() const;
  float rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  void Apply();      ///< pushes every setting to a new body
  void ApplyMass();  ///< the mass again, after the colliders changed

  BodyType m_type = BodyType::Dynamic;
  Vec2 m_velocity{0, 0};
  float m_angularVelocity = 0;  ///< degrees per second
  float m_gravityScale = 1;
  float m_linearDamping = 0;
  float m_angularDamping = 0.05f;
  float m_mass = 0;
  bool m_fixedRotation = false;
  bool m_awake = true;

  b2Body* m_body = nullptr;
  Placement2D m_synced;  ///< the placement last read from or written to the object
  bool m_underCanvas = false;  ///< as last seen by the world, for this parent and root:
  const GameObject* m_seenParent = nullptr;
  const GameObject* m_seenRoot = nullptr;
  std::vector<Collider2D*> m_attached;  ///< colliders with fixtures on this body
  int m_slot = -1;       ///< index in the world's body list
};

}  // namespace engine
