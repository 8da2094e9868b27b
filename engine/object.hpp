#pragma once
/// Scene objects, components and the weak references between them.
///
/// A scene owns its root objects, an object its children and its components (unique ownership).
/// Everything else refers to objects through Ref<T>, which reads empty once its target is freed.
/// Destroy() is deferred: the target is marked at once (lookups, updates and hit tests skip it)
/// and freed in the frame's last phase. All of this is main-thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class GameObject;
class Component;
class Runtime;

/// Index and generation of a live engine object. Index 0 is never used.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
};

/// Base of everything a Ref can point at. Registers itself in the object registry for its life.
class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return m_handle; }
  /// Marked by Destroy(); the object is freed at the end of the frame.
  bool IsDestroyed() const { return m_destroyed; }

 protected:
  friend class Runtime;
  friend class GameObject;
  /// A copy is a new object with a handle of its own (copies are made by Instantiate only).
  Object(const Object&) : Object() {}
  bool m_destroyed = false;

 private:
  Handle m_handle;
};

/// True while the object behind `h` has not been freed.
bool IsAlive(Handle h);
/// The object behind `h`, or null once it is freed.
Object* ObjectFromHandle(Handle h);

/// A weak reference: empty once the target is freed (or from the start).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_ptr(target) {
    if (target) m_handle = static_cast<const Object*>(target)->GetHandle();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null once it is freed. Destroyed-but-not-yet-freed targets are returned, as
  /// an engine object marked for destruction still exists until the end of the frame.
  T* Get() const { return m_ptr && IsAlive(m_handle) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// Empty, or marked for destruction.
  bool Missing() const {
    T* p = Get();
    return p == nullptr || static_cast<const Object*>(p)->IsDestroyed();
  }
  void Reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* m_ptr = nullptr;
  Handle m_handle;
};

/// Position, rotation about z (degrees) and scale of an object relative to its parent.
struct Transform {
  Vec3 position{0, 0, 0};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

/// The UI rectangle of an object under a canvas, in canvas units (origin bottom-left, y up).
/// The object's rectangle is placed in its parent's: the anchors are fractions of the parent's
/// rectangle, `anchoredPosition` moves the pivot from the anchors' reference point, and `size`
/// is added to the anchors' span.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};

  /// Anchors that stretch over the whole parent with no margin.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    anchoredPosition = {0, 0};
  }
};

class GameObject final : public Object {
 public:
  /// Use Runtime::CreateObject (or engine::CreateObject) to make objects.
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::string layer = "Default";
  Transform transform;

  /// The object's own flag.
  bool ActiveSelf() const { return m_activeSelf; }
  /// Active in the scene: its own flag and every ancestor's are set, and it is not destroyed.
  bool ActiveInHierarchy() const { return m_activeInHierarchy && !m_destroyed; }
  /// Activation runs Awake (the first time), OnEnable and schedules Start of the subtree's scripts;
  /// deactivation runs OnDisable and stops the subtree's sequences.
  void SetActive(bool active);

  GameObject* Parent() const { return m_parent; }
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  GameObject* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Moves the object after its siblings (drawn above them).
  void SetAsLastSibling() { SetSiblingIndex(m_parent ? m_parent->ChildCount() - 1 : 0); }
  /// Moves this object under `parent` (null: to the roots of its scene) at `index` (-1: last).
  void SetParent(GameObject* parent, int index = -1);
  /// The object at `path` below this one ("A/B/C", by child names), inactive ones included.
  GameObject* Find(std::string_view path) const;
  /// The path from the root, "Root/Child/Leaf".
  std::string Path() const;
  GameObject* Root();

  /// The UI rectangle, created on first use.
  RectTransform& Rect();
  bool HasRect() const { return m_rect != nullptr; }
  const RectTransform* RectOrNull() const { return m_rect.get(); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_copy_constructible_v<T>) {
      raw->m_copy = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    AttachComponent(std::move(owned));
    return raw;
  }
  /// Attaches a component made elsewhere (a copy from Component::Clone).
  Component* AddComponent(std::unique_ptr<Component> component);
  /// The first component of type T (or derived), skipping destroyed ones.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Depth-first search of this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children) {
      if (child->m_destroyed) continue;
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }

  /// Marked to survive scene loads (only roots survive; see Runtime::DontDestroyOnLoad).
  bool IsPersistent() const { return m_persistent; }
  /// Used by the runtime when a tree moves between the scene and the persistent set.
  void MarkPersistent(bool persistent) { m_persistent = persistent; }

 private:
  friend class Runtime;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> component);
  static bool ComponentDestroyed(const Component* c);
  void UpdateActiveInHierarchy(bool parentActive);

  std::string m_name;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_persistent = false;
  GameObject* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  std::unique_ptr<RectTransform> m_rect;
};

class CopyMap;

/// A piece of behaviour or data attached to an object. Scripts derive from engine::Script.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return m_owner; }
  Transform& transform() const { return m_owner->transform; }

  bool enabled() const { return m_enabled; }
  /// Enabling runs OnEnable (and schedules Start); disabling runs OnDisable.
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the scene, and not destroyed.
  bool IsActiveAndEnabled() const;

  // Lifecycle, called by the runtime. See docs/architecture.md for when.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Named-message dispatch: true when this component has a handler called `name` (and ran it).
  /// Scripts answer through their handler table (engine/script.hpp).
  virtual bool ReceiveMessage(std::string_view name, const std::string* arg);

  /// A copy of this component for Instantiate: its fields, enabled flag and nothing of its life
  /// (not attached, not awake, not started). Free for components added with AddComponent<T> whose
  /// type can be copied: the copy is T's copy constructor. Override where a plain copy is wrong
  /// (a field that holds something only the original may own); null = this component isn't copied.
  virtual std::unique_ptr<Component> Clone() const { return m_copy ? m_copy(*this) : nullptr; }
  /// Called on a copy once its whole subtree is copied, before any Awake: point the references
  /// that lead into the original subtree at their copies (CopyMap::Remap). Nothing by default.
  virtual void RemapReferences(const CopyMap& /*map*/) {}

 protected:
  friend class Runtime;
  friend class GameObject;
  /// Copies the fields and the enabled flag only.
  Component(const Component& other) : Object(other), m_enabled(other.m_enabled), m_copy(other.m_copy) {}
  GameObject* m_owner = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_onEnableCalled = false;  ///< OnEnable ran and OnDisable has not yet

 private:
  std::unique_ptr<Component> (*m_copy)(const Component&) = nullptr;
};

}  // namespace engine
