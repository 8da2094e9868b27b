#pragma once
// The transform tool for placed decorations: from the moment decorating begins it takes presses
// on decorations (bMoveDecoratins).
#include "engine/script.hpp"

class DecorationTransform : public engine::Script {
 public:
  /// Presses on decorations are taken.
  bool bMoveDecoratins = false;
};
