/*
 * Reads and writes an object's world position and rotation by one of two routes. Under a canvas,
 * the object's screen map is combined with the camera's screen-to-world map; elsewhere the
 * composed world pose is used directly. Position writes go back through the inverse of the
 * parent's map.
 */
#include "engine/world/placement.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world/world_transform.hpp"

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

Placement2D FromMatrix(const Affine2& m) {
  Placement2D p;
  p.position = {m.tx, m.ty};
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  // The determinant carries the sign, so a mirrored object gets a negative scale y, whichever axis
  // was flipped.
  p.scale = {sx, sx > 1e-12f ? m.Determinant() / sx : 0.0f};
  p.rotation = std::atan2(m.b, m.a) * kDegrees;
  p.valid = true;
  return p;
}

}  // namespace

PlacementView PlacementView::Current() { return PlacementView(); }

const Affine2& PlacementView::ScreenToWorld() const {
  // Looked up once and then kept, so a view held across a camera move goes on using the old map.
  if (!m_known) {
    m_known = true;
    if (const Camera* cam = Camera::Main()) {
      m_screenToWorld = cam->WorldToPixels(cam->PixelWidth(), cam->PixelHeight()).Inverse();
    }
  }
  return m_screenToWorld;
}

bool PlacementView::IsUnderCanvas(const GameObject* object) { return object && FindCanvas(object); }

Placement2D PlacementView::Get(const GameObject* object, bool underCanvas) const {
  if (!object) return {};
  if (underCanvas) {
    const UiGeometry g = ComputeGeometry(object);
    if (!g.valid) return {};
    return FromMatrix(ScreenToWorld() * g.toScreen);
  }
  return FromMatrix(ComputeWorldPose(object).matrix);
}

void PlacementView::Set(GameObject* object, Vec2 position, float rotation, bool underCanvas) const {
  if (!object) return;
  SetPosition(object, position, underCanvas);
  const GameObject* parent = object->Parent();
  // The stored rotation is relative to the parent: 90 wanted under a parent turned by 30 stores
  // 60.
  object->transform.rotation = rotation - (parent ? Get(parent, underCanvas).rotation : 0.0f);
}

void PlacementView::SetPosition(GameObject* object, Vec2 position, bool underCanvas) const {
  if (!object) return;
  const GameObject* parent = object->Parent();
  if (underCanvas && parent) {
    const UiGeometry pg = ComputeGeometry(parent);
    if (!pg.valid) return;
    const Affine2 parentToWorld = ScreenToWorld() * pg.toScreen;
    const Vec2 inParent = parentToWorld.Inverse().Apply(position);
    // The own position (anchored position, or the transform's for an object without a rectangle)
    // moves the pivot one for one in the parent's space: move it by what is missing.
    const Placement2D now = Get(object, true);
    const Vec2 nowInParent = parentToWorld.Inverse().Apply(now.position);
    if (object->HasRect()) {
      Vec2& own = object->Rect().anchoredPosition;
      // If the pivot is at x 10 in the parent's space and belongs at 25, an anchored x of 3
      // becomes 18.
      own = own + (inParent - nowInParent);
    } else {
      object->transform.position.x += inParent.x - nowInParent.x;
      object->transform.position.y += inParent.y - nowInParent.y;
    }
    return;
  }
  // With no parent this is the default pose, also when underCanvas is set.
  const Affine2 parentToWorld = ComputeWorldPose(parent).matrix;
  const Vec2 local = parentToWorld.Inverse().Apply(position);
  object->transform.position.x = local.x;
  object->transform.position.y = local.y;
}

}  // namespace engine
