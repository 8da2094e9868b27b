#pragma once
/// Where an object stands in the world, whether it lives under a canvas or in the world itself.
///
/// An object under a canvas is placed by its UI geometry, seen through the main camera (see
/// engine/ui/ui_world.hpp: with the workshop's camera one world unit is 192 canvas units; with no
/// main camera world units are screen pixels). Any other object is placed by its transforms
/// composed (engine/world/world_transform.hpp). Physics reads and writes objects through this one
/// view, so a body and the picture it moves always agree. Main thread only.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

/// An object's origin (its pivot, for a UI object) in world units, its rotation about z in degrees,
/// and how many world units one unit of its own space is, along its own x and y.
struct Placement2D {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  bool valid = false;  ///< false for a UI object whose geometry can't be computed
};

/// The world as it is now: the main camera's screen-to-world map, taken once so that a pass over
/// many objects doesn't look the camera up for each.
class PlacementView {
 public:
  /// The view of the current main camera and screen.
  static PlacementView Current();

  /// `underCanvas`: whether the object lies under a canvas (IsUnderCanvas), when the caller knows.
  Placement2D Get(const GameObject* object) const { return Get(object, IsUnderCanvas(object)); }
  Placement2D Get(const GameObject* object, bool underCanvas) const;
  /// Moves the object's origin to `position` and turns it to `rotation` (world degrees), changing
  /// only its own transform (or anchored position); its z and scale stay as they are.
  void Set(GameObject* object, Vec2 position, float rotation) const { Set(object, position, rotation, IsUnderCanvas(object)); }
  void Set(GameObject* object, Vec2 position, float rotation, bool underCanvas) const;
  /// The same, leaving the rotation as it is.
  void SetPosition(GameObject* object, Vec2 position) const { SetPosition(object, position, IsUnderCanvas(object)); }
  void SetPosition(GameObject* object, Vec2 position, bool underCanvas) const;

  static bool IsUnderCanvas(const GameObject* object);

 private:
  /// Screen pixels to world units (identity without a main camera), found on first need: a
  /// world with no canvas objects never looks for the camera.
  const Affine2& ScreenToWorld() const;
  mutable Affine2 m_screenToWorld;
  mutable bool m_known = false;
};

}  // namespace engine
