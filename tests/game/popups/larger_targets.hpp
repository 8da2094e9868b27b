#pragma once
// Where a press just outside a button lands: for the grown-ups' "larger buttons" option, which
// widens small buttons' hit areas without changing their pictures.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"

namespace larger_targets {

/// The screen point `units` canvas units beyond the middle of one side of `o`'s rectangle:
/// `side` is {1, 0} for the right, {-1, 0} the left, {0, 1} above, {0, -1} below.
inline engine::Vec2 JustOutside(const engine::GameObject* o, engine::Vec2 side, float units) {
  const engine::UiGeometry g = engine::ComputeGeometry(o);
  const engine::Vec2 middle = (g.LocalMin() + g.LocalMax()) * 0.5f;
  const engine::Vec2 local{middle.x + side.x * (g.size.x * 0.5f + units), middle.y + side.y * (g.size.y * 0.5f + units)};
  return g.toScreen.Apply(local);
}

/// The object whose pointer handler a press at `p` reaches, or null.
inline engine::GameObject* Taker(engine::Vec2 p) {
  const engine::UiHit hit = engine::RaycastUi(p);
  engine::GameObject* owner = nullptr;
  if (!hit.object || !engine::FindHandler(hit.object, false, &owner)) return nullptr;
  return owner;
}

/// A readable name for the test's messages.
inline std::string NameOf(const engine::GameObject* o) { return o ? o->Path() : std::string("nothing"); }

}  // namespace larger_targets
