#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world/world_transform.hpp"

namespace engine {
namespace {

/// Every camera that exists, so finding the scene's cameras never walks the whole tree (a
/// workshop with a thousand decorations has thousands of objects and a handful of cameras).
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

/// Where an object stands in the tree: its root's place among `roots`, then its sibling index at
/// each level down. Empty when it is under none of them.
std::vector<int> TreeOrder(const GameObject* o, const std::vector<GameObject*>& roots) {
  std::vector<int> order;
  const GameObject* top = o;
  for (const GameObject* p = o; p; p = p->Parent()) {
    if (p->Parent()) order.push_back(p->SiblingIndex());
    top = p;
  }
  const auto it = std::find(roots.begin(), roots.end(), top);
  if (it == roots.end()) return {};
  order.push_back(static_cast<int>(it - roots.begin()));
  std::reverse(order.begin(), order.end());
  return order;
}

/// The enabled cameras on active objects of `roots`, in tree order.
std::vector<Camera*> CamerasUnder(const std::vector<GameObject*>& roots) {
  std::vector<std::pair<std::vector<int>, Camera*>> found;
  for (Camera* c : Registry()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    const GameObject* o = c->gameObject();
    if (!o || !o->ActiveInHierarchy()) continue;
    std::vector<int> order = TreeOrder(o, roots);
    if (order.empty()) continue;
    // Cameras on one object keep their component order.
    const auto& components = o->Components();
    for (size_t i = 0; i < components.size(); ++i) {
      if (components[i].get() == c) order.push_back(static_cast<int>(i));
    }
    found.emplace_back(std::move(order), c);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Camera*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::Camera(const Camera& other) : Component(other), clearColor(other.clearColor), clearFlags(other.clearFlags),
    orthographicSize(other.orthographicSize), canvasUnitsPerUnit(other.canvasUnitsPerUnit), nearClip(other.nearClip),
    farClip(other.farClip), isMain(other.isMain), cullingLayers(other.cullingLayers), depth(other.depth),
    targetTexture(other.targetTexture) {
  Registry().push_back(this);
}
Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::Main() {
  auto& runtime = Runtime::Get();
  for (const auto* roots : {&runtime.SceneRoots(), &runtime.PersistentRoots()}) {
    std::vector<GameObject*> list;
    list.reserve(roots->size());
    for (const auto& root : *roots) list.push_back(root.get());
    for (Camera* c : CamerasUnder(list)) {
      if (c->isMain) return c;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras = CamerasUnder(Runtime::Get().Roots());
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
