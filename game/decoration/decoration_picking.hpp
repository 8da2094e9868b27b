#pragma once
// What lies under the finger for the transform tool: one overlap query of a small circle round
// the pointer's world point, on the tool's layer and the decorations' layer at once, split by
// layer. Each list holds objects (each once) in the order a press should try them: nearest first
// (the active decoration at z -1 before the others at 0), and among equals the one drawn on top
// first, so a press takes what the child sees.
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace decoration_picking {

/// The main camera's world point for a screen point (x and y).
engine::Vec2 PointerWorld(engine::Vec2 screenPoint);

struct Hits {
  std::vector<engine::GameObject*> tool;         ///< objects on `toolLayer`
  std::vector<engine::GameObject*> decorations;  ///< objects on `decorationLayer`
};
/// The objects whose enabled colliders on either layer overlap the circle (world units).
Hits Under(engine::Vec2 world, float radius, std::string_view toolLayer, std::string_view decorationLayer);

}  // namespace decoration_picking
