/*
 * Works out a sprite's unscaled size in world units and composes an object's transforms from the
 * root down into its world pose.
 */
#include "engine/world/sprite_renderer.hpp"

#include <algorithm>

#include "engine/world/world_transform.hpp"

namespace engine {

Vec2 SpriteRenderer::Size() const {
  const bool hasPicture = sprite && sprite->Width() > 0 && sprite->Height() > 0;
  // One axis given: the other follows the picture's shape.
  const float aspect = hasPicture ? static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height()) : 1;
  if (size.x > 0 && size.y > 0) return size;
  // A 200 x 100 picture has aspect 2, so a size of {4, 0} gives 4 x 2.
  if (size.x > 0) return {size.x, size.x / aspect};
  if (size.y > 0) return {size.y * aspect, size.y};
  if (!hasPicture) return {1, 1};
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return {static_cast<float>(sprite->Width()) / ppu, static_cast<float>(sprite->Height()) / ppu};
}

WorldPose ComputeWorldPose(const GameObject* object) {
  // Ends the climb above the root with the default pose.
  if (!object) return {};
  return ComputeWorldPose(object->Parent()).Child(object->transform);
}

}  // namespace engine
