#pragma once
/// The properties an animation track or a tween can drive, by name.
///
/// Built in: "position.x", "position.y", "position.z", "rotation", "scale.x", "scale.y",
/// "scale.z", "scale" (x and y together), "anchoredPosition.x", "anchoredPosition.y",
/// "size.x", "size.y" (the UI rectangle, made on first use) and "active" (SetActive(value >= 0.5)).
/// Other layers add their own (the UI's "alpha", "color.r" ...) with RegisterAnimatableProperty,
/// once at start-up, before any clip plays. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.hpp"

namespace engine {

/// Writes one value of the property on one object.
using PropertySetter = std::function<void(float)>;
/// Given a target object, returns the setter of the property on it, or an empty function when the
/// object lacks what the property needs (a component). The setter is called only while the target
/// object lives (callers check), but it must not outlive a component it writes: capture a Ref to
/// the component, or use RegisterComponentProperty.
using PropertyResolver = std::function<PropertySetter(GameObject*)>;

/// Adds (or replaces) the property `name`.
void RegisterAnimatableProperty(std::string name, PropertyResolver resolver);
/// The setter of `name` on `target`; empty for an unknown name, a null target or a target that
/// lacks the property.
PropertySetter ResolveAnimatableProperty(std::string_view name, GameObject* target);
bool IsAnimatableProperty(std::string_view name);

/// Registers a property written on the first component of type T of the target:
///   RegisterComponentProperty<GroupFader>("alpha", [](GroupFader& f, float v) { f.alpha = v; });
/// The setter holds a weak reference, so a removed component is simply no longer written.
template <class T, class Write>
void RegisterComponentProperty(std::string name, Write write) {
  RegisterAnimatableProperty(std::move(name), [write](GameObject* target) -> PropertySetter {
    T* component = target ? target->GetComponent<T>() : nullptr;
    if (!component) return {};
    return [ref = Ref<T>(component), write](float value) {
      if (T* c = ref.Get(); c && !c->IsDestroyed()) write(*c, value);
    };
  });
}

}  // namespace engine
