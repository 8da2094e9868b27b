/*
 * Keeps each body's settings and start state in its own fields and mirrors them into a Box2D body
 * while the component is in the world. Enabling and disabling hand the component to the physics
 * world. Setters store the value and pass it on when a body exists, while velocity, place and
 * sleep state are read from the live body, with the stored fields as fallback. The accessors here
 * first finish a step still running on the worker, since Box2D's memory belongs to that step until
 * then.
 */
#include "engine/physics/rigidbody.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/log.hpp"
#include "engine/physics/physics2d.hpp"

namespace engine {
namespace {

// Degrees to radians: 180 degrees times this is about 3.14159. The component speaks degrees, Box2D
// radians.
constexpr float kRadians = 0.017453292519943295f;

b2BodyType ToBox2d(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// True when the value must be dropped. Infinity and NaN fail for every setting; -0.5 fails for a
// damping or mass but passes as a gravity scale.
bool Refused(float v, const char* what, bool nonNegative) {
  if (std::isfinite(v) && (!nonNegative || v >= 0)) return false;
  LogWarning(std::string("Rigidbody2D: ") + what + " " + std::to_string(v) + " refused");
  return true;
}

/// A step running beside the frame's drawing ends before anything reads or changes a body.
void SettleWorld() { Physics2D::Get().Settle(); }

}  // namespace

// Velocity and sleep state come through the getters, because steps change them in the body and not
// in these fields. The body pointer, slot and attached colliders keep their defaults, so the copy
// shares nothing with the original's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      m_type(other.m_type),
      m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()),
      m_gravityScale(other.m_gravityScale),
      m_linearDamping(other.m_linearDamping),
      m_angularDamping(other.m_angularDamping),
      m_mass(other.m_mass),
      m_fixedRotation(other.m_fixedRotation),
      m_awake(other.IsAwake()) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { Physics2D::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { Physics2D::Get().RemoveBody(this); }

// The order matters: changing the type or fixed rotation makes Box2D recompute the mass and can
// clear velocity, so mass and velocities follow. A nonzero velocity wakes a body, so the sleep
// state goes last.
void Rigidbody2D::Apply() {
  SettleWorld();
  if (!m_body || !Physics2D::Get().Unlocked("change a body")) return;
  if (m_body->GetType() != ToBox2d(m_type)) m_body->SetType(ToBox2d(m_type));
  m_body->SetGravityScale(m_gravityScale);
  m_body->SetLinearDamping(m_linearDamping);
  m_body->SetAngularDamping(m_angularDamping);
  m_body->SetFixedRotation(m_fixedRotation);
  ApplyMass();
  m_body->SetLinearVelocity({m_velocity.x, m_velocity.y});
  m_body->SetAngularVelocity(m_angularVelocity * kRadians);
  m_body->SetAwake(m_awake);
}

void Rigidbody2D::ApplyMass() {
  SettleWorld();
  if (!m_body || m_type != BodyType::Dynamic) return;
  // Starts again from the colliders' densities, so an earlier explicit mass is not the base for
  // the scaling below, and a mass of 0 returns to the computed one.
  m_body->ResetMassData();
  if (m_mass <= 0) return;
  b2MassData md;
  m_body->GetMassData(&md);
  // Inertia grows with mass for the same shape: computed mass 2 and inertia 3 with a wanted mass
  // of 6 give inertia 9. The test avoids dividing by zero when the colliders give no mass.
  if (md.mass > 0) md.I *= m_mass / md.mass;
  md.mass = m_mass;
  m_body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  SettleWorld();
  // Leaves before the field changes, so the stored type and the body's type stay equal when the
  // world refuses.
  if (m_body && !Physics2D::Get().Unlocked("change a body's type")) return;
  m_type = type;
  if (m_body) {
    // Box2D wakes a body whose type changes and keeps its velocity: a body put to sleep before
    // it turns kinematic stays where it is, as it would have slept.
    const bool awake = m_body->IsAwake();
    m_body->SetType(ToBox2d(type));
    ApplyMass();
    m_body->SetAwake(awake || type == BodyType::Dynamic);
  }
}

Vec2 Rigidbody2D::velocity() const {
  SettleWorld();
  if (!m_body) return m_velocity;
  const b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  SettleWorld();
  // Both components are checked before either is stored, so (3, NaN) leaves the old velocity
  // whole.
  if (Refused(v.x, "velocity", false) || Refused(v.y, "velocity", false)) return;
  m_velocity = v;
  if (m_body) m_body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  SettleWorld();
  return m_body ? m_body->GetAngularVelocity() / kRadians : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  SettleWorld();
  if (Refused(degreesPerSecond, "angular velocity", false)) return;
  m_angularVelocity = degreesPerSecond;
  if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kRadians);
}

void Rigidbody2D::SetGravityScale(float scale) {
  SettleWorld();
  if (Refused(scale, "gravity scale", false)) return;
  m_gravityScale = scale;
  if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  SettleWorld();
  if (Refused(damping, "linear damping", true)) return;
  m_linearDamping = damping;
  if (m_body) m_body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  SettleWorld();
  if (Refused(damping, "angular damping", true)) return;
  m_angularDamping = damping;
  if (m_body) m_body->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  SettleWorld();
  if (m_body && !Physics2D::Get().Unlocked("change a body")) return;
  m_fixedRotation = fixed;
  if (m_body) m_body->SetFixedRotation(fixed);
}

void Rigidbody2D::SetMass(float mass) {
  SettleWorld();
  if (Refused(mass, "mass", true)) return;
  if (m_body && !Physics2D::Get().Unlocked("change a body")) return;
  m_mass = mass;
  ApplyMass();
}

bool Rigidbody2D::IsAwake() const {
  SettleWorld();
  return m_body ? m_body->IsAwake() : m_awake;
}

void Rigidbody2D::WakeUp() {
  SettleWorld();
  m_awake = true;
  if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  SettleWorld();
  m_awake = false;
  // Box2D zeroes a body's velocities when it is put to sleep; the fields follow, so a body built
  // from them later does not start with the old speed.
  m_velocity = {0, 0};
  m_angularVelocity = 0;
  if (m_body) m_body->SetAwake(false);
}

Vec2 Rigidbody2D::position() const {
  SettleWorld();
  // Without a body, this is the placement last exchanged with the object.
  if (!m_body) return m_synced.position;
  const b2Vec2 p = m_body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  SettleWorld();
  return m_body ? m_body->GetAngle() / kRadians : m_synced.rotation;
}

}  // namespace engine
