#pragma once
/// 2D colliders: the areas of objects that take the pointer (and, later, that bodies meet).
///
/// A collider's shape is given in its object's local space. On an object under a canvas that is
/// the object's rectangle space (canvas units, origin at the pivot, y up), carried to the screen
/// by the object's UI geometry; canvases drawn through the main camera share its world, where one
/// world unit is `Camera::canvasUnitsPerUnit` canvas units.
///
/// The event system treats an enabled collider as a hit area: an object with a collider and no
/// graphic takes presses inside the shape (topmost first, like graphics), and on an object that
/// also has a graphic the collider narrows the graphic's hits to its shape. A disabled collider
/// takes nothing. Main thread only.
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class Collider2D : public Component, public RaycastFilter {
 public:
  Vec2 offset{0, 0};
  /// Triggers report overlaps but don't push bodies; they still take the pointer.
  bool isTrigger = false;

  /// True when a point in the object's local space lies inside the shape.
  virtual bool ContainsLocal(Vec2 local) const = 0;
  /// True when a screen point lies inside the shape, through the object's UI geometry.
  bool ContainsScreenPoint(const UiGeometry& geometry, Vec2 screenPoint) const;
  bool IsRaycastLocationValid(Vec2 screenPoint) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{100, 100};
  bool ContainsLocal(Vec2 local) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 50;
  bool ContainsLocal(Vec2 local) const override;
};

/// A chain of segments (an outline that decorations rest against). It has no inside, so it never
/// takes the pointer.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  float edgeRadius = 0;
  bool ContainsLocal(Vec2) const override { return false; }
  bool IsRaycastLocationValid(Vec2) const override { return true; }
};

/// The first enabled collider on the object that takes the pointer, or null.
Collider2D* PointerCollider(const GameObject* object);

}  // namespace engine
