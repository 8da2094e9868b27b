#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {

namespace {

// ---- Colliders as hit areas ----

/// True when a screen point lies inside the collider's shape, through the object's UI geometry.
bool ColliderContains(const Collider2D& c, const UiGeometry& geometry, Vec2 screenPoint) {
  if (!geometry.valid) return false;
  return c.ContainsLocal(geometry.toScreen.Inverse().Apply(screenPoint));
}

/// How the object's colliders take the pointer: `any` when it has an enabled collider that takes
/// the pointer, `inside` when every such collider holds the point.
struct ColliderVerdict {
  bool any = false;
  bool inside = true;
};

ColliderVerdict CollidersAt(const GameObject* o, const UiGeometry& geometry, Vec2 p) {
  ColliderVerdict v;
  for (const auto& comp : o->Components()) {
    auto* c = dynamic_cast<const Collider2D*>(comp.get());
    if (!c || !c->enabled() || c->IsDestroyed() || !c->TakesPointer()) continue;
    v.any = true;
    if (v.inside && !ColliderContains(*c, geometry, p)) v.inside = false;
  }
  return v;
}

bool HasPointerCollider(const GameObject* o) {
  for (const auto& comp : o->Components()) {
    auto* c = dynamic_cast<const Collider2D*>(comp.get());
    if (c && c->enabled() && !c->IsDestroyed() && c->TakesPointer()) return true;
  }
  return false;
}

/// World z of a UI object: the sum of the local z positions down to it (nearer is lower).
float WorldZ(const GameObject* o) {
  float z = 0;
  for (; o; o = o->Parent()) z += o->transform.position.z;
  return z;
}

/// An object of a canvas as the hit test sees it, worked out once on the way down the tree
/// (computing each object's geometry and faders from the canvas afresh would cost the depth of
/// the tree for every object).
struct Candidate {
  GameObject* object;
  UiGeometry geometry;
  bool blocks;  ///< every fader above (and on) it blocks input
  float z;      ///< world z: the sum of the local z positions down to it
};

/// Whether the faders on `o` let input through, given what the faders above it say.
bool BlocksBelow(const GameObject* o, bool above) {
  bool ok = true;
  for (const auto& c : o->Components()) {
    if (auto* f = dynamic_cast<const GroupFader*>(c.get()); f && f->enabled() && !f->IsDestroyed()) {
      ok = ok && f->blocksInput;
      if (f->ignoreParentGroups) return ok;
    }
  }
  return ok && above;
}

void CollectGraphics(GameObject* o, const UiGeometry& geometry, bool blocks, float z, std::vector<Candidate>& out) {
  if (!o->ActiveInHierarchy()) return;
  out.push_back({o, geometry, blocks, z});
  for (const auto& child : o->Children()) {
    GameObject* c = child.get();
    if (!c->ActiveInHierarchy()) continue;
    CollectGraphics(c, ChildGeometry(geometry, c), BlocksBelow(c, blocks), z + c->transform.position.z, out);
  }
}

/// The canvases that take touches on the screen, topmost first. A canvas drawn into a camera's
/// target (a capture) is not on the screen, so it takes none.
std::vector<Canvas*> CanvasesTopFirst() {
  std::vector<Canvas*> canvases;
  const auto all = AllCanvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    auto* binding = (*it)->gameObject()->GetComponent<CanvasCamera>();
    if (binding && binding->enabled() && binding->camera) continue;
    canvases.push_back(*it);
  }
  return canvases;
}

}  // namespace

std::vector<UiHit> RaycastUiAll(Vec2 p) {
  std::vector<UiHit> hits;
  std::vector<Candidate> objects;
  struct Found {
    UiHit hit;
    float z;
  };
  std::vector<Found> inCanvas;
  for (Canvas* canvas : CanvasesTopFirst()) {
    objects.clear();
    inCanvas.clear();
    GameObject* root = canvas->gameObject();
    CollectGraphics(root, ComputeGeometry(root), GroupsBlockInput(root), WorldZ(root), objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      GameObject* o = it->object;
      auto* g = o->GetComponent<Graphic>();
      const bool graphicTakes = g && g->enabled() && g->raycastTarget;
      // An object with a collider and no graphic that takes hits is an invisible hit area; on an
      // object with a graphic, the collider narrows the graphic's hits to its shape.
      if (!graphicTakes && !HasPointerCollider(o)) continue;
      if (!it->blocks) continue;
      const UiGeometry& geometry = it->geometry;
      if (graphicTakes && !g->Hit(geometry, p)) continue;
      if (const ColliderVerdict v = CollidersAt(o, geometry, p); (v.any || !graphicTakes) && !v.inside) continue;
      if (!PassesScrollClips(o, p)) continue;
      bool refused = false;
      for (const auto& c : o->Components()) {
        if (auto* f = dynamic_cast<const RaycastFilter*>(c.get()); f && c->enabled() && !f->IsRaycastLocationValid(p)) {
          refused = true;
        }
      }
      if (refused) continue;
      inCanvas.push_back({{graphicTakes ? g : nullptr, o}, it->z});
    }
    // Nearer first (the camera looks towards +z), then topmost in drawing order.
    std::stable_sort(inCanvas.begin(), inCanvas.end(), [](const Found& a, const Found& b) { return a.z < b.z; });
    for (const Found& f : inCanvas) hits.push_back(f.hit);
  }
  return hits;
}

UiHit RaycastUi(Vec2 p) {
  auto hits = RaycastUiAll(p);
  return hits.empty() ? UiHit{} : hits.front();
}

PointerHandler* FindHandler(GameObject* object, bool forDrag, GameObject** owner) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed() || !c->enabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
        if (forDrag && !h->WantsDrag()) continue;
        if (owner) *owner = o;
        return h;
      }
    }
  }
  return nullptr;
}

EventSystem& EventSystem::Get() {
  static EventSystem system;
  return system;
}

void EventSystem::Clear() {
  m_pressObject.Reset();
  m_dragObject.Reset();
  m_hoverObject.Reset();
  m_pressing = false;
  m_dragging = false;
}

void EventSystem::DispatchInput(const FrameInput& input) {
  for (const InputEvent& e : input.events) {
    switch (e.type) {
      case InputType::PointerDown:
        Down(e.position);
        break;
      case InputType::PointerMove:
        Move(e.position);
        break;
      case InputType::PointerUp:
        Up(e.position);
        break;
      default:
        break;
    }
  }
}

namespace {
PointerHandler* HandlerOn(GameObject* owner, bool forDrag) {
  if (!owner || owner->IsDestroyed()) return nullptr;
  GameObject* found = nullptr;
  PointerHandler* h = FindHandler(owner, forDrag, &found);
  return found == owner ? h : nullptr;
}

// Press, release, click, enter and exit go to every pointer handler on the object that owns
// them, in component order: a button and the script that gives it its pressed look both need
// them. The handlers are collected first, and each is checked before its call, so a handler
// that destroys its object (a click that changes the scene) or disables a sibling stops the rest.
// Drags stay with the single handler that wants them.
template <class Call>
void ForEachHandlerOn(GameObject* owner, Call call) {
  if (!owner || owner->IsDestroyed()) return;
  struct Entry {
    Ref<Component> component;
    PointerHandler* handler;
  };
  std::vector<Entry> entries;
  for (const auto& c : owner->Components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) entries.push_back({Ref<Component>(c.get()), h});
  }
  const Ref<GameObject> keep(owner);
  for (const Entry& e : entries) {
    GameObject* o = keep.Get();
    if (!o || o->IsDestroyed()) return;
    Component* c = e.component.Get();
    if (!c || c->IsDestroyed() || !c->enabled()) continue;
    call(*e.handler);
  }
}
}  // namespace

void EventSystem::UpdateHover(Vec2 p) {
  const UiHit hit = RaycastUi(p);
  GameObject* owner = nullptr;
  if (hit.object) FindHandler(hit.object, false, &owner);
  GameObject* previous = m_hoverObject.Get();
  if (owner == previous) return;
  const PointerEvent ev{p, m_pressPos, {0, 0}};
  ForEachHandlerOn(previous, [&](PointerHandler& h) { h.OnPointerExit(ev); });
  m_hoverObject = Ref<GameObject>(owner);
  ForEachHandlerOn(owner, [&](PointerHandler& h) { h.OnPointerEnter(ev); });
}

void EventSystem::Down(Vec2 p) {
  m_pressing = true;
  m_dragging = false;
  m_pressPos = p;
  m_lastPos = p;
  UpdateHover(p);
  const UiHit hit = RaycastUi(p);
  GameObject* owner = nullptr;
  if (hit.object) FindHandler(hit.object, false, &owner);
  m_pressObject = Ref<GameObject>(owner);
  GameObject* dragOwner = nullptr;
  if (hit.object) FindHandler(hit.object, true, &dragOwner);
  m_dragObject = Ref<GameObject>(dragOwner);
  const PointerEvent ev{p, p, {0, 0}};
  ForEachHandlerOn(owner, [&](PointerHandler& h) { h.OnPointerDown(ev); });
}

void EventSystem::Move(Vec2 p) {
  const Vec2 delta = p - m_lastPos;
  m_lastPos = p;
  UpdateHover(p);
  if (!m_pressing) return;
  const PointerEvent ev{p, m_pressPos, delta};
  if (!m_dragging) {
    const Vec2 d = p - m_pressPos;
    if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
    PointerHandler* dh = HandlerOn(m_dragObject.Get(), true);
    if (!dh) return;
    m_dragging = true;
    // The drag takes the press over: the pressed control will not click.
    if (m_pressObject.Get() != m_dragObject.Get()) {
      ForEachHandlerOn(m_pressObject.Get(), [&](PointerHandler& h) { h.OnPointerUp(ev); });
      m_pressObject = m_dragObject;
    }
    dh->OnBeginDrag(ev);
  }
  // A drag event means the pointer moved: a report of the same position (some touch screens
  // repeat a resting finger) is not one.
  if (delta.x == 0 && delta.y == 0) return;
  if (PointerHandler* dh = HandlerOn(m_dragObject.Get(), true)) dh->OnDrag(ev);
}

void EventSystem::Up(Vec2 p) {
  if (!m_pressing) return;
  m_pressing = false;
  const PointerEvent ev{p, m_pressPos, p - m_lastPos};
  m_lastPos = p;
  GameObject* pressed = m_pressObject.Get();
  ForEachHandlerOn(pressed, [&](PointerHandler& h) { h.OnPointerUp(ev); });
  if (m_dragging) {
    if (PointerHandler* dh = HandlerOn(m_dragObject.Get(), true)) dh->OnEndDrag(ev);
  } else if (pressed) {
    // A click needs the release over the same control that took the press.
    const UiHit hit = RaycastUi(p);
    GameObject* owner = nullptr;
    if (hit.object) FindHandler(hit.object, false, &owner);
    if (owner == pressed) ForEachHandlerOn(pressed, [&](PointerHandler& h) { h.OnPointerClick(ev); });
  }
  m_dragging = false;
  m_pressObject.Reset();
  m_dragObject.Reset();
}

}  // namespace engine
