#include "engine/anim/property.hpp"

#include <map>

namespace engine {
namespace {

using Registry = std::map<std::string, PropertyResolver, std::less<>>;

// Resolvers that write a field of the target object itself. The setter captures the raw object:
// callers only call it while the object lives.
template <class Write>
PropertyResolver OnObject(Write write) {
  return [write](GameObject* o) -> PropertySetter {
    if (!o) return {};
    return [o, write](float v) { write(*o, v); };
  };
}

Registry MakeBuiltIns() {
  Registry r;
  r["position.x"] = OnObject([](GameObject& o, float v) { o.transform.position.x = v; });
  r["position.y"] = OnObject([](GameObject& o, float v) { o.transform.position.y = v; });
  r["position.z"] = OnObject([](GameObject& o, float v) { o.transform.position.z = v; });
  r["rotation"] = OnObject([](GameObject& o, float v) { o.transform.rotation = v; });
  r["scale.x"] = OnObject([](GameObject& o, float v) { o.transform.scale.x = v; });
  r["scale.y"] = OnObject([](GameObject& o, float v) { o.transform.scale.y = v; });
  r["scale.z"] = OnObject([](GameObject& o, float v) { o.transform.scale.z = v; });
  // Uniform in the plane: z keeps what the scene set, so a pop from 0 leaves no flat z behind.
  r["scale"] = OnObject([](GameObject& o, float v) {
    o.transform.scale.x = v;
    o.transform.scale.y = v;
  });
  r["anchoredPosition.x"] = OnObject([](GameObject& o, float v) { o.Rect().anchoredPosition.x = v; });
  r["anchoredPosition.y"] = OnObject([](GameObject& o, float v) { o.Rect().anchoredPosition.y = v; });
  r["size.x"] = OnObject([](GameObject& o, float v) { o.Rect().size.x = v; });
  r["size.y"] = OnObject([](GameObject& o, float v) { o.Rect().size.y = v; });
  // SetActive is a no-op when the flag does not change, so writing the held value every frame
  // does not re-run OnEnable.
  r["active"] = OnObject([](GameObject& o, float v) { o.SetActive(v >= 0.5f); });
  return r;
}

Registry& Properties() {
  // Never freed: animators may resolve from destructors that run during static destruction.
  static Registry* registry = new Registry(MakeBuiltIns());
  return *registry;
}

}  // namespace

void RegisterAnimatableProperty(std::string name, PropertyResolver resolver) {
  Properties()[std::move(name)] = std::move(resolver);
}

PropertySetter ResolveAnimatableProperty(std::string_view name, GameObject* target) {
  if (!target) return {};
  auto& registry = Properties();
  auto it = registry.find(name);
  if (it == registry.end() || !it->second) return {};
  return it->second(target);
}

bool IsAnimatableProperty(std::string_view name) {
  auto& registry = Properties();
  return registry.find(name) != registry.end();
}

}  // namespace engine
