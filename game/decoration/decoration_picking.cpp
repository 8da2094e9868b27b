#include "game/decoration/decoration_picking.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_world.hpp"

namespace decoration_picking {
namespace {

using engine::GameObject;

struct Found {
  GameObject* object;
  float z;
  int order;  // drawing order: higher is drawn later, on top
};

// Walks the scene in drawing order and tests each circle collider of the layer against the
// circle in world units.
void Collect(GameObject* o, engine::Vec2 world, float radius, std::string_view layer, std::vector<Found>& out,
             int& order) {
  if (!o->ActiveInHierarchy() || o->IsDestroyed()) return;
  ++order;
  if (o->layer == layer) {
    for (auto* c : o->GetComponents<engine::CircleCollider2D>()) {
      if (!c->enabled()) continue;
      const engine::UiGeometry g = engine::ComputeGeometry(o);
      if (!g.valid) continue;
      const engine::Camera* cam = engine::Camera::Main();
      const engine::Vec2 s = g.toScreen.Apply(c->offset);
      const engine::Vec2 edge = g.toScreen.Apply({c->offset.x + c->radius, c->offset.y});
      engine::Vec3 centre{s.x, s.y, 0}, rim{edge.x, edge.y, 0};
      if (cam) {
        centre = cam->ScreenToWorldPoint(centre);
        rim = cam->ScreenToWorldPoint(rim);
      }
      const float r = std::hypot(rim.x - centre.x, rim.y - centre.y);
      if (std::hypot(world.x - centre.x, world.y - centre.y) <= r + radius) {
        out.push_back({o, engine::UiWorldPosition(o).z, order});
        break;
      }
    }
  }
  for (const auto& child : o->Children()) Collect(child.get(), world, radius, layer, out, order);
}

}  // namespace

engine::Vec2 PointerWorld(engine::Vec2 screenPoint) {
  if (const engine::Camera* cam = engine::Camera::Main()) {
    const engine::Vec3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10});
    return {w.x, w.y};
  }
  return screenPoint;
}

std::vector<GameObject*> Under(engine::Vec2 world, float radius, std::string_view layer) {
  std::vector<Found> found;
  int order = 0;
  for (GameObject* root : engine::Runtime::Get().Roots()) Collect(root, world, radius, layer, found, order);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.order > b.order;
  });
  std::vector<GameObject*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.object);
  return out;
}

bool AnyUnder(engine::Vec2 world, float radius, std::string_view layer) { return !Under(world, radius, layer).empty(); }

}  // namespace decoration_picking
