#include "engine/physics/collider.hpp"

#include <cmath>

namespace engine {

bool Collider2D::ContainsScreenPoint(const UiGeometry& geometry, Vec2 screenPoint) const {
  if (!geometry.valid) return false;
  const Vec2 local = geometry.toScreen.Inverse().Apply(screenPoint);
  return ContainsLocal({local.x - offset.x, local.y - offset.y});
}

bool Collider2D::IsRaycastLocationValid(Vec2 screenPoint) const {
  return ContainsScreenPoint(ComputeGeometry(gameObject()), screenPoint);
}

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
  return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vec2 local) const { return local.x * local.x + local.y * local.y <= radius * radius; }

Collider2D* PointerCollider(const GameObject* object) {
  for (Collider2D* c : object->GetComponents<Collider2D>()) {
    if (c->enabled() && !dynamic_cast<EdgeCollider2D*>(c)) return c;
  }
  return nullptr;
}

}  // namespace engine
