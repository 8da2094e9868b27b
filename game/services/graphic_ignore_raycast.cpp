/*
 * Rejects each point it is asked about, whatever its position.
 */
#include "game/services/graphic_ignore_raycast.hpp"

bool GraphicIgnoreRaycast::IsRaycastLocationValid(engine::Vec2) const { return false; }
