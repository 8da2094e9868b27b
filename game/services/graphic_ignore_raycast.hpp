#pragma once
// Marks a picture or text as see-through for touches: it never takes a pointer hit, so a press
// on it lands on whatever lies behind (a label drawn over a button, a sparkle over the candy).
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class GraphicIgnoreRaycast : public engine::Script, public engine::RaycastFilter {
 public:
  bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;
};
