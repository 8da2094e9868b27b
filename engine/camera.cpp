#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world/world_transform.hpp"

namespace engine {
namespace {

void CollectCameras(const GameObject* o, std::vector<Camera*>& out) {
  if (!o->ActiveInHierarchy()) return;
  for (const auto& comp : o->Components()) {
    auto* c = dynamic_cast<Camera*>(comp.get());
    if (c && c->enabled() && !c->IsDestroyed()) out.push_back(c);
  }
  for (const auto& child : o->Children()) CollectCameras(child.get(), out);
}

}  // namespace

Camera* Camera::Main() {
  std::vector<Camera*> cameras;
  auto& runtime = Runtime::Get();
  for (const auto* roots : {&runtime.SceneRoots(), &runtime.PersistentRoots()}) {
    for (const auto& root : *roots) {
      cameras.clear();
      CollectCameras(root.get(), cameras);
      for (Camera* c : cameras) {
        if (c->isMain) return c;
      }
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  for (GameObject* root : Runtime::Get().Roots()) CollectCameras(root, cameras);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

int Camera::PixelWidth() const { return targetTexture ? std::max(1, targetTexture->Width()) : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture ? std::max(1, targetTexture->Height()) : Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

bool Camera::SeesLayer(std::string_view layer) const {
  return cullingLayers.empty() || cullingLayers.find(layer) != cullingLayers.end();
}

float Camera::ViewHalfHeight(int width, int height) const {
  if (canvasUnitsPerUnit > 0 && width > 0 && height > 0) {
    // The canvas's scale (pixels per canvas unit) for this view; see Canvas::ScaleFactor.
    const float scale = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
    return static_cast<float>(height) / (2.0f * canvasUnitsPerUnit * scale);
  }
  return orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
}

Affine2 Camera::WorldToPixels(int width, int height) const {
  const WorldPose pose = ComputeWorldPose(gameObject());
  // Position and rotation only: a camera's scale doesn't zoom it.
  const float angle = std::atan2(pose.matrix.b, pose.matrix.a) * 180.0f / 3.14159265358979f;
  const float size = ViewHalfHeight(width, height);
  const float pixelsPerUnit = static_cast<float>(height) / (2 * size);
  return Affine2::Translate(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f) *
         Affine2::Scale(pixelsPerUnit, pixelsPerUnit) * Affine2::RotateDegrees(-angle) *
         Affine2::Translate(-pose.matrix.tx, -pose.matrix.ty);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 p = WorldToPixels(PixelWidth(), PixelHeight()).Apply({world.x, world.y});
  return {p.x, p.y, world.z - ComputeWorldPose(gameObject()).z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 p = WorldToPixels(PixelWidth(), PixelHeight()).Inverse().Apply({screen.x, screen.y});
  return {p.x, p.y, ComputeWorldPose(gameObject()).z + screen.z};
}

void Camera::Render() {
  if (Renderer* r = Runtime::Get().GetRenderer()) UiRenderSystem::Get().RenderCamera(*this, *r);
}

void CanvasCamera::RemapReferences(const CopyMap& map) { map.Remap(camera); }

}  // namespace engine
