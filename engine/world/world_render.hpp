#pragma once
/// Drawing the world's sprites through a camera (used by the frame's render pass and by
/// Camera::Render).
#include <span>
#include <vector>

#include "engine/camera.hpp"
#include "engine/world/sprite_renderer.hpp"
#include "engine/world/world_transform.hpp"

namespace engine {

/// A sprite with its world pose, as gathered for one frame.
struct WorldSprite {
  SpriteRenderer* sprite = nullptr;
  WorldPose pose;
};

/// Every enabled sprite on an active object (the scene's, then the persistent ones), in draw
/// order: sorting order, then farther first (larger z), then tree order.
std::vector<WorldSprite> CollectWorldSprites();

/// Draws the sprites of `sprites` that `camera` sees (layer, near and far planes, inside the view)
/// into the renderer's current target, which is `width` x `height` pixels. Returns how many it drew.
int DrawWorldSprites(Renderer& renderer, const Camera& camera, std::span<const WorldSprite> sprites, int width,
                     int height);

}  // namespace engine
