#pragma once
/// Copies of objects: a template made once in a scene and copied where it is needed.
///
/// Instantiate(original, parent) copies the original and its whole subtree: names, layers,
/// own active flags, transforms, UI rectangles, and every component through Component::Clone
/// (a plain copy of its fields for most components; none of its life: not awake, not started, no
/// sequences, no delayed calls). The copy is staged like a scene being built: every object and
/// component of it exists before the first Awake, and then the copy wakes in tree order, parents
/// first and each object's components in order (Awake and OnEnable as any new object), if it is
/// active in the scene; an inactive one wakes when it is first activated. References inside the
/// copied subtree that lead to objects or components of the original subtree are pointed at their
/// copies (Component::RemapReferences); references to anything outside stay as they are.
///
/// The copy goes last under `parent` (null: a root of the current scene) and keeps the
/// original's local transform. A component that can't be copied (Clone gives null) is left out
/// and a warning names it. Main thread only; safe during any phase of the frame (the copy's Start
/// follows as for any object made then).
#include <unordered_map>

#include "engine/object.hpp"

namespace engine {

/// The originals of a copied subtree and their copies (objects and components).
class CopyMap {
 public:
  /// The copy of `original`, or null when it lies outside the copied subtree.
  Object* CopyOf(const Object* original) const {
    auto it = m_copies.find(original);
    return it == m_copies.end() ? nullptr : it->second;
  }
  /// Points `ref` at the copy of its target when its target was copied.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* target = ref.Get()) {
      if (Object* copy = CopyOf(target)) ref = Ref<T>(static_cast<T*>(copy));
    }
  }
  void Add(const Object* original, Object* copy) { m_copies[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> m_copies;
};

/// Copies `original` with its subtree under `parent` (see the header's comment). Null for a null
/// or destroyed original.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

}  // namespace engine
