/*
 * Translates between a canvas object's place on the screen or in the world and the position stored
 * on it. World points pass through the main camera to screen pixels, and those through the inverse
 * of the parent's screen map into the parent's local space, where subtracting the anchor base
 * leaves the object's own position.
 */
#include "engine/ui/ui_world.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
namespace {

/// The point in the parent's local space where the object's pivot sits when its own position
/// (anchored position, or transform position for objects without a rectangle) is zero.
Vec2 PivotBase(const UiGeometry& parent, const GameObject* object) {
  // An object without a rectangle borrows a stretched one. With a parent spanning -50 to 50,
  // anchors 0.25 and 0.75 give lo -25 and hi 25, so a pivot of 0.5 puts the base at 0.
  RectTransform stretch;
  stretch.Stretch();
  const RectTransform& r = object->HasRect() ? *object->RectOrNull() : stretch;
  const Vec2 pmin = parent.LocalMin();
  const Vec2 psize = parent.size;
  const Vec2 lo{pmin.x + r.anchorMin.x * psize.x, pmin.y + r.anchorMin.y * psize.y};
  const Vec2 hi{pmin.x + r.anchorMax.x * psize.x, pmin.y + r.anchorMax.y * psize.y};
  return {Lerp(lo.x, hi.x, r.pivot.x), Lerp(lo.y, hi.y, r.pivot.y)};
}

void SetOwnPosition(GameObject* object, Vec2 pivotInParent, const UiGeometry& parent) {
  const Vec2 base = PivotBase(parent, object);
  const Vec2 own{pivotInParent.x - base.x, pivotInParent.y - base.y};
  if (object->HasRect()) {
    object->Rect().anchoredPosition = own;
  } else {
    object->transform.position.x = own.x;
    object->transform.position.y = own.y;
  }
}

}  // namespace

Vec2 UiScreenPosition(const GameObject* object) {
  const UiGeometry g = ComputeGeometry(object);
  return g.valid ? g.toScreen.Apply({0, 0}) : Vec2{0, 0};
}

void SetUiScreenPosition(GameObject* object, Vec2 screenPoint) {
  const UiGeometry parent = ComputeGeometry(object->Parent());
  if (!parent.valid) return;
  SetOwnPosition(object, parent.toScreen.Inverse().Apply(screenPoint), parent);
}

Vec3 UiWorldPosition(const GameObject* object) {
  float z = 0;
  for (const GameObject* o = object; o; o = o->Parent()) z += o->transform.position.z;
  const Vec2 s = UiScreenPosition(object);
  if (const Camera* cam = Camera::Main()) {
    const Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    return {w.x, w.y, z};
  }
  return {s.x, s.y, z};
}

void SetUiWorldPosition(GameObject* object, Vec3 world) {
  Vec2 s{world.x, world.y};
  if (const Camera* cam = Camera::Main()) {
    const Vec3 p = cam->WorldToScreenPoint(world);
    s = {p.x, p.y};
  }
  SetUiScreenPosition(object, s);
}

void SetParentKeepingPlace(GameObject* object, GameObject* parent, int index) {
  // Taken before SetParent, because the geometry follows from the parent chain, which is about to
  // change.
  const UiGeometry before = ComputeGeometry(object);
  object->SetParent(parent, index);
  const UiGeometry newParent = ComputeGeometry(parent);
  // The object has already changed parent here; with either geometry invalid only the adjustment
  // is skipped.
  if (!before.valid || !newParent.valid) return;
  // The object's own map (pivot translation * rotation * scale) that keeps its screen map.
  const Affine2 local = newParent.toScreen.Inverse() * before.toScreen;
  const float sx = std::sqrt(local.a * local.a + local.b * local.b);
  const float det = local.Determinant();
  // Dividing the signed determinant keeps a mirror in scale y: with a = -1, b = 0 and determinant
  // -1, sx is 1, sy is -1 and the rotation 180. A collapsed x axis gives 0 instead of a division
  // by zero.
  const float sy = sx > 1e-9f ? det / sx : 0.0f;
  object->transform.rotation = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
  object->transform.scale.x = sx;
  object->transform.scale.y = sy;
  SetOwnPosition(object, {local.tx, local.ty}, newParent);
}

}  // namespace engine
