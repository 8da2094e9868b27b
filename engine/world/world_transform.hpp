#pragma once
/// Where an object is in the world: its Transform composed with its parents'.
///
/// In the plane, a child's position, rotation and scale are taken in its parent's frame (an
/// affine map). Depth is separate: rotation is about z only, so a child's world z is its parent's
/// world z plus its own z times the parent's z scale. These are world units (metre-like, the
/// physics' units); objects under a canvas are laid out in canvas units instead (engine/ui).
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

struct WorldPose {
  Affine2 matrix;     ///< local x, y to world x, y
  float z = 0;        ///< world z of the object's origin
  float zScale = 1;   ///< world z per unit of a child's local z

  /// The pose of a child whose local transform is `t`.
  WorldPose Child(const Transform& t) const {
    WorldPose out;
    out.matrix = matrix * Affine2::Translate(t.position.x, t.position.y) * Affine2::RotateDegrees(t.rotation) *
                 Affine2::Scale(t.scale.x, t.scale.y);
    out.z = z + zScale * t.position.z;
    out.zScale = zScale * t.scale.z;
    return out;
  }
  Vec3 Position() const { return {matrix.tx, matrix.ty, z}; }
};

/// The object's pose from the root down (identity for null).
WorldPose ComputeWorldPose(const GameObject* object);
/// The object's origin in world units.
inline Vec3 WorldPosition(const GameObject* object) { return ComputeWorldPose(object).Position(); }

}  // namespace engine
