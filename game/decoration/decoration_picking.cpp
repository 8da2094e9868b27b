#include "game/decoration/decoration_picking.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/runtime.hpp"

namespace decoration_picking {
namespace {

using engine::GameObject;

struct Found {
  GameObject* object;
  float z;
  std::vector<int> order;  // sibling indices from the root down: later is drawn on top
};

/// Sibling indices of the children of the parents met so far: a holder with a thousand
/// decorations is walked once per press, not once per decoration under the finger.
class SiblingIndices {
 public:
  int Of(const GameObject* o) {
    const GameObject* parent = o->Parent();
    auto [it, added] = m_byParent.try_emplace(parent);
    if (added) {
      const auto& children = parent->Children();
      for (size_t i = 0; i < children.size(); ++i) it->second.emplace(children[i].get(), static_cast<int>(i));
    }
    return it->second.at(o);
  }

 private:
  std::unordered_map<const GameObject*, std::unordered_map<const GameObject*, int>> m_byParent;
};

Found Describe(GameObject* o, const std::vector<GameObject*>& roots, SiblingIndices& siblings) {
  Found f{o, 0, {}};
  const GameObject* root = o;
  for (const GameObject* p = o; p; p = p->Parent()) {
    f.z += p->transform.position.z;
    f.order.push_back(p->Parent() ? siblings.Of(p) : 0);
    root = p;
  }
  // Roots in the scene's own order.
  const auto it = std::find(roots.begin(), roots.end(), root);
  f.order.back() = static_cast<int>(it - roots.begin());
  std::reverse(f.order.begin(), f.order.end());
  return f;
}

}  // namespace

engine::Vec2 PointerWorld(engine::Vec2 screenPoint) {
  if (const engine::Camera* cam = engine::Camera::Main()) {
    const engine::Vec3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10});
    return {w.x, w.y};
  }
  return screenPoint;
}

Hits Under(engine::Vec2 world, float radius, std::string_view toolLayer, std::string_view decorationLayer) {
  const auto colliders =
      engine::Physics2D::Get().OverlapCircle(world, radius, engine::Layers::Mask({toolLayer, decorationLayer}));
  std::vector<Found> tool, decorations;
  const std::vector<GameObject*> roots = engine::Runtime::Get().Roots();
  SiblingIndices siblings;
  for (engine::Collider2D* c : colliders) {
    GameObject* o = c->gameObject();
    if (!o || o->IsDestroyed()) continue;
    std::vector<Found>& list = o->layer == toolLayer ? tool : decorations;
    list.push_back(Describe(o, roots, siblings));
  }
  auto ordered = [](std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
      if (a.z != b.z) return a.z < b.z;
      return a.order > b.order;
    });
    // An object with several colliders is found once: its entries lie side by side now.
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (const Found& f : found) {
      if (out.empty() || out.back() != f.object) out.push_back(f.object);
    }
    return out;
  };
  return {ordered(tool), ordered(decorations)};
}

}  // namespace decoration_picking
