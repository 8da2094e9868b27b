#pragma once
// What lies under the finger for the transform tool: the colliders of one layer that overlap a
// small circle round the pointer's world point, as their objects, in the order a press should
// try them: nearest first (the active decoration at z -1 before the others at 0), and among
// equals the one drawn on top first, so a press takes what the child sees.
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace decoration_picking {

/// The main camera's world point for a screen point (x and y).
engine::Vec2 PointerWorld(engine::Vec2 screenPoint);
/// The objects whose enabled colliders on `layer` overlap the circle, nearest and topmost first.
std::vector<engine::GameObject*> Under(engine::Vec2 world, float radius, std::string_view layer);
/// True when any enabled collider on `layer` overlaps the circle.
bool AnyUnder(engine::Vec2 world, float radius, std::string_view layer);

}  // namespace decoration_picking
