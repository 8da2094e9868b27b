#include "engine/instantiate.hpp"

#include <typeinfo>
#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

struct Copied {
  const GameObject* original;
  GameObject* copy;
};

// Makes the objects of the subtree, parents before children, and records each pair. Nothing
// wakes here: the caller keeps the copy's root inactive until the whole copy exists.
void CopyObjects(const GameObject* original, GameObject* copy, const GameObject* root, CopyMap& map,
                 std::vector<Copied>& out) {
  map.Add(original, copy);
  out.push_back({original, copy});
  copy->layer = original->layer;
  copy->transform = original->transform;
  if (const RectTransform* rect = original->RectOrNull()) copy->Rect() = *rect;
  for (const auto& child : original->Children()) {
    if (child->IsDestroyed() || child.get() == root) continue;  // a copy made under its original
    GameObject* c = CreateObject(child->Name(), copy);
    c->SetActive(child->ActiveSelf());
    CopyObjects(child.get(), c, root, map, out);
  }
}

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  if (!original || original->IsDestroyed()) return nullptr;
  // The root starts inactive so that nothing of the copy wakes before all of it exists.
  GameObject* root = CreateObject(original->Name(), parent);
  root->SetActive(false);
  CopyMap map;
  std::vector<Copied> objects;
  CopyObjects(original, root, root, map, objects);

  std::vector<Component*> components;
  for (const Copied& o : objects) {
    for (const auto& c : o.original->Components()) {
      if (c->IsDestroyed()) continue;
      std::unique_ptr<Component> copy = c->Clone();
      if (!copy) {
        const Component& uncopied = *c;
        LogWarning("Instantiate: a " + std::string(typeid(uncopied).name()) + " on " + o.original->Path() +
                   " can't be copied; the copy has none");
        continue;
      }
      map.Add(c.get(), copy.get());
      components.push_back(o.copy->AddComponent(std::move(copy)));
    }
  }
  for (Component* c : components) c->RemapReferences(map);
  root->SetActive(original->ActiveSelf());
  return root;
}

}  // namespace engine
