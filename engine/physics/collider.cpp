/*
 * Turns a collider's fields into Box2D fixtures and answers whether a local point lies inside the
 * shape. Enabling hands the collider to Physics2D, which calls back into MakeFixtures with a body
 * and the object's scale; each shape builds its geometry there and passes it to AddFixture, which
 * adds the material and records the fixture. AppendKey lists the numbers those fixtures depend on,
 * so a field that affects them has to be in the key for a later change to reach the world.
 */
#include "engine/physics/collider.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// The fixture and body pointers stay at their defaults: two colliders holding the same ones would
// both destroy them.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      density(other.density),
      friction(other.friction),
      restitution(other.restitution),
      collisionGroup(other.collisionGroup) {}

Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  for (const auto& c : gameObject()->Components()) {
    auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
    // A null m_body means the rigid body has not joined the world, so it can't own fixtures yet.
    if (rb && rb->m_body && !rb->IsDestroyed()) return rb;
  }
  return nullptr;
}

void Collider2D::OnEnable() { Physics2D::Get().AddCollider(this); }
void Collider2D::OnDisable() { Physics2D::Get().RemoveCollider(this); }

// isTrigger is left out because SyncCollider flips it on the existing fixtures without a rebuild.
void Collider2D::AppendKey(std::vector<float>& key, Vec2 scale) const {
  key.insert(key.end(), {scale.x, scale.y, offset.x, offset.y, density, friction, restitution,
                         static_cast<float>(collisionGroup)});
  AppendShapeKey(key);
}

void Collider2D::AddFixture(b2Body* body, const void* shape) {
  b2FixtureDef def;
  def.shape = static_cast<const b2Shape*>(shape);
  def.density = Finite(density) ? std::max(0.0f, density) : 0.0f;
  def.friction = Finite(friction) ? std::max(0.0f, friction) : 0.0f;
  def.restitution = Finite(restitution) ? std::max(0.0f, restitution) : 0.0f;
  def.isSensor = isTrigger;
  // Box2D keeps the group in 16 bits. Unclamped, 40000 would wrap to -25536 and turn "always meet"
  // into "never meet".
  def.filter.groupIndex = static_cast<int16_t>(std::clamp(collisionGroup, -32768, 32767));
  const Handle h = GetHandle();
  // Same layout as Pack in physics2d.cpp, which unpacks it to find the collider again.
  def.userData.pointer = (static_cast<uintptr_t>(h.index) << 32) | h.generation;
  m_fixtures.push_back(body->CreateFixture(&def));
}

// ---- Box ----

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
  return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const { key.insert(key.end(), {size.x, size.y}); }

bool BoxCollider2D::MakeFixtures(b2Body* body, Vec2 scale) {
  // A mirrored object keeps a positive extent but moves its centre: size 100, offset 20 and scale
  // -0.01 give hx 0.5 and centre -0.2.
  const float hx = 0.5f * size.x * std::fabs(scale.x), hy = 0.5f * size.y * std::fabs(scale.y);
  const Vec2 centre{offset.x * scale.x, offset.y * scale.y};
  // Box2D asserts on a box without area.
  if (!Finite(hx) || !Finite(hy) || !Finite(centre) || hx < b2_linearSlop || hy < b2_linearSlop) return false;
  b2PolygonShape box;
  box.SetAsBox(hx, hy, {centre.x, centre.y}, 0);
  AddFixture(body, &box);
  return true;
}

// ---- Circle ----

bool CircleCollider2D::ContainsLocal(Vec2 local) const {
  const float dx = local.x - offset.x, dy = local.y - offset.y;
  return dx * dx + dy * dy <= radius * radius;
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const { key.push_back(radius); }

bool CircleCollider2D::MakeFixtures(b2Body* body, Vec2 scale) {
  // A circle can't become an ellipse, so the larger axis wins: radius 50 at scale (1, 2) gives
  // 100.
  const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  const Vec2 centre{offset.x * scale.x, offset.y * scale.y};
  if (!Finite(r) || !Finite(centre) || r < b2_linearSlop) return false;
  b2CircleShape circle;
  circle.m_radius = r;
  circle.m_p = {centre.x, centre.y};
  AddFixture(body, &circle);
  return true;
}

// ---- Edge ----

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.push_back(edgeRadius);
  for (const Vec2& p : points) key.insert(key.end(), {p.x, p.y});
}

bool EdgeCollider2D::MakeFixtures(b2Body* body, Vec2 scale) {
  // Two-sided segments: Box2D's chains collide on one side only (the right of their winding),
  // which would let a body inside an outline wound the other way slip out.
  const float r = edgeRadius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  b2EdgeShape edge;
  edge.m_radius = b2_polygonRadius + (Finite(r) ? std::max(0.0f, r) : 0.0f);
  bool havePrevious = false;
  b2Vec2 previous;
  int made = 0;
  for (const Vec2& p : points) {
    const b2Vec2 v{(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    if (havePrevious) {
      // `previous` stays put on a skip, so short steps add up: from x = 0, a point at 0.003 is
      // dropped and one at 0.006 is joined to 0.
      if (b2DistanceSquared(previous, v) < b2_linearSlop * b2_linearSlop) continue;
      edge.SetTwoSided(previous, v);
      AddFixture(body, &edge);
      ++made;
    }
    previous = v;
    havePrevious = true;
  }
  return made > 0;
}

}  // namespace engine
