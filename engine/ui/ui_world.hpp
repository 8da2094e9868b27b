#pragma once
/// Canvas objects in the world: a canvas shares the main camera's world, so a UI object has a
/// world position (its pivot's screen point, seen through the main camera) and can be moved to a
/// world point or to another parent without jumping. With no main camera, world units are screen
/// pixels. Main thread only; layout is computed afresh on every call.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

/// The screen point (pixels, bottom-left) of the object's pivot.
Vec2 UiScreenPosition(const GameObject* object);
/// Moves the object's pivot to a screen point, changing only its own position.
void SetUiScreenPosition(GameObject* object, Vec2 screenPoint);

/// The world position of the object's pivot; z is the sum of the local z positions down to it.
Vec3 UiWorldPosition(const GameObject* object);
/// Moves the object's pivot to the world point's x and y (its own z is left as it is).
void SetUiWorldPosition(GameObject* object, Vec3 world);

/// Moves the object under `parent` at `index` (-1: last) keeping where it is on the screen: its
/// position, rotation and scale are recomputed in the new parent's space.
void SetParentKeepingPlace(GameObject* object, GameObject* parent, int index = -1);

}  // namespace engine
