#include "engine/anim/property.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

// What animation clips can drive on the canvas: a group fader's alpha and a graphic's colour.
void RegisterUiAnimationProperties() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterComponentProperty<GroupFader>("alpha", [](GroupFader& f, float v) { f.alpha = v; });
  RegisterComponentProperty<GroupFader>("interactable", [](GroupFader& f, float v) { f.interactable = v >= 0.5f; });
  RegisterComponentProperty<Graphic>("color.r", [](Graphic& g, float v) { g.color.r = v; });
  RegisterComponentProperty<Graphic>("color.g", [](Graphic& g, float v) { g.color.g = v; });
  RegisterComponentProperty<Graphic>("color.b", [](Graphic& g, float v) { g.color.b = v; });
  RegisterComponentProperty<Graphic>("color.a", [](Graphic& g, float v) { g.color.a = v; });
  RegisterComponentProperty<UiImage>("fillAmount", [](UiImage& i, float v) { i.fillAmount = v; });
}

}  // namespace engine
