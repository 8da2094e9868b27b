/*
 * Keeps the registry that turns handles into live objects, and implements the object tree and
 * component switches on top of it. Each Object takes a slot when constructed and gives it back
 * when destroyed, which is what lets weak references notice a freed target. Tree edits move unique
 * ownership between a parent's child list and the runtime's root lists, then refresh the
 * persistent flag and the active state of the moved subtree. Changes of active or enabled state
 * are stored first and then reported to the Runtime.
 */
#include "engine/object.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The registry of live objects. Slot 0 is never handed out, so a zero handle is always empty.
struct Registry {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;

  Handle Add(Object* o) {
    uint32_t index;
    // Freed slots are reused last in, first out, before the vector grows. The slot's generation
    // was already raised by Remove, so the new handle differs from the old one.
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].object = o;
    return {index, slots[index].generation};
  }
  void Remove(Handle h) {
    Slot& s = slots[h.index];
    s.object = nullptr;
    // Outdates every handle given out for this slot. For example, handle {3, 1} stops matching
    // once slot 3 moves to generation 2, even after another object takes the slot.
    ++s.generation;
    freeSlots.push_back(h.index);
  }
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : m_handle(Objects().Add(this)) {}
Object::~Object() { Objects().Remove(m_handle); }

Object* ObjectFromHandle(Handle h) {
  const auto& slots = Objects().slots;
  // The bounds test must come before the slot is read. A stale handle gives null rather than the
  // slot's new occupant.
  if (h.index == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) return nullptr;
  return slots[h.index].object;
}

bool IsAlive(Handle h) {
  const auto& slots = Objects().slots;
  return h.index != 0 && h.index < slots.size() && slots[h.index].generation == h.generation &&
         slots[h.index].object != nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace {
void SetPersistentTree(GameObject* o, bool persistent);
}  // namespace

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components, so that nothing sees a half-freed parent.
  m_children.clear();
  // The base destructor releases the registry slot only after this body, so handles to this object
  // still resolve while its children and components are being destroyed.
  m_components.clear();
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return m_children[static_cast<size_t>(index)].get();
}

// A linear search through whichever list owns the object: the parent's children, or for a root the
// list chosen by its persistent flag. Returns 0 when it isn't found.
int GameObject::SiblingIndex() const {
  if (!m_parent) {
    const auto& roots = m_persistent ? Runtime::Get().PersistentRoots() : Runtime::Get().SceneRoots();
    for (size_t i = 0; i < roots.size(); ++i) {
      if (roots[i].get() == this) return static_cast<int>(i);
    }
    return 0;
  }
  const auto& siblings = m_parent->m_children;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index is the final position, since the object is taken out before it is put back. Moving A
// to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D. Out-of-range values are clamped;
// roots are left where they are.
void GameObject::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  const int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == from) return;
  auto owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(owned));
}

void GameObject::SetParent(GameObject* parent, int index) {
  if (parent == m_parent) {
    if (index >= 0) SetSiblingIndex(index);
    return;
  }
  for (GameObject* p = parent; p; p = p->m_parent) {
    if (p == this) return;  // would make a cycle
  }
  std::unique_ptr<GameObject> owned;
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // The local pointer owns the object between the two lists. Erasing the entry without moving it
    // out first would delete this object in the middle of its own method.
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    owned = Runtime::Get().TakeRoot(this);
  }
  m_parent = parent;
  if (parent) {
    auto& siblings = parent->m_children;
    // A negative index appends, and one past the end is cut to the end.
    const size_t at = index < 0 ? siblings.size() : std::min(static_cast<size_t>(index), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    SetPersistentTree(this, parent->m_persistent);
    // Comes after the object is in its new place, because this may report a change to the Runtime.
    // An active object moved under an inactive parent is deactivated here.
    UpdateActiveInHierarchy(parent->ActiveInHierarchy());
  } else {
    SetPersistentTree(this, false);
    Runtime::Get().AddRoot(std::move(owned));
    UpdateActiveInHierarchy(true);
  }
}

// Walks one name per step and takes the first child that matches and isn't destroyed. An empty
// path returns this object, a missing step returns null, and a trailing slash is ignored: "A/"
// finds A.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->m_children) {
      if (!child->m_destroyed && child->m_name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = m_name;
  for (const GameObject* p = m_parent; p; p = p->m_parent) path = p->m_name + "/" + path;
  return path;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return o;
}

RectTransform& GameObject::Rect() {
  if (!m_rect) m_rect = std::make_unique<RectTransform>();
  return *m_rect;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  UpdateActiveInHierarchy(m_parent ? m_parent->ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && m_activeSelf;
  // An unchanged result ends the walk, as the children's state depends on this object only through
  // that value. Switching a child on under an inactive parent therefore reports nothing yet.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  if (now) {
    Runtime::Get().OnObjectActivated(this);
  } else {
    Runtime::Get().OnObjectDeactivated(this);
  }
  // Index loop: a script's OnEnable may add children, which then compute their own state.
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(now);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  if (raw) AttachComponent(std::move(component));
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set before the Runtime hears of the component, because IsActiveAndEnabled
  // and transform() both go through it.
  raw->m_owner = this;
  m_components.push_back(std::move(component));
  Runtime::Get().OnComponentAttached(raw);
}

namespace {
// Marks every descendant, not just the top object, because SetParent copies the flag from
// whichever object becomes the new parent.
void SetPersistentTree(GameObject* o, bool persistent) {
  o->MarkPersistent(persistent);
  for (const auto& child : o->Children()) SetPersistentTree(child.get(), persistent);
}
}  // namespace

bool GameObject::ComponentDestroyed(const Component* c) { return c->IsDestroyed(); }

// ---------------------------------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (enabled) {
    Runtime::Get().OnComponentEnabled(this);
  } else {
    Runtime::Get().OnComponentDisabled(this);
  }
}

bool Component::IsActiveAndEnabled() const {
  // A component not yet attached has no owner and so counts as inactive.
  return m_enabled && !m_destroyed && m_owner && m_owner->ActiveInHierarchy();
}

bool Component::ReceiveMessage(std::string_view, const std::string*) { return false; }

}  // namespace engine
