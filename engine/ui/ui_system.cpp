#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/camera.hpp"

namespace engine {

UiRenderSystem& UiRenderSystem::Get() {
  static UiRenderSystem system;
  return system;
}

namespace {

void DrawTree(GameObject* o, const UiGeometry& parentGeometry, float parentAlpha, Renderer& renderer, bool isRoot) {
  if (!o->ActiveInHierarchy()) return;
  float alpha = parentAlpha;
  for (const auto& c : o->Components()) {
    if (auto* f = dynamic_cast<GroupFader*>(c.get()); f && f->enabled()) {
      alpha = f->ignoreParentGroups ? f->alpha : alpha * f->alpha;
    }
  }
  if (alpha <= 0.001f) return;
  UiGeometry g = isRoot ? parentGeometry : UiGeometry{};
  if (!isRoot) {
    // Same placement rule as ComputeGeometry, from the parent's geometry we already have.
    RectTransform stretch;
    stretch.Stretch();
    const RectTransform& r = o->HasRect() ? *o->RectOrNull() : stretch;
    const Vec2 pmin = parentGeometry.LocalMin();
    const Vec2 psize = parentGeometry.size;
    g.size = {(r.anchorMax.x - r.anchorMin.x) * psize.x + r.size.x, (r.anchorMax.y - r.anchorMin.y) * psize.y + r.size.y};
    g.pivot = r.pivot;
    const Vec2 lo{pmin.x + r.anchorMin.x * psize.x, pmin.y + r.anchorMin.y * psize.y};
    const Vec2 hi{pmin.x + r.anchorMax.x * psize.x, pmin.y + r.anchorMax.y * psize.y};
    Vec2 pivotPos{Lerp(lo.x, hi.x, r.pivot.x) + r.anchoredPosition.x, Lerp(lo.y, hi.y, r.pivot.y) + r.anchoredPosition.y};
    if (!o->HasRect()) pivotPos = {pivotPos.x + o->transform.position.x, pivotPos.y + o->transform.position.y};
    g.toScreen = parentGeometry.toScreen * Affine2::Translate(pivotPos.x, pivotPos.y) *
                 Affine2::RotateDegrees(o->transform.rotation) * Affine2::Scale(o->transform.scale.x, o->transform.scale.y);
    g.valid = true;
  }
  if (auto* graphic = o->GetComponent<Graphic>(); graphic && graphic->enabled()) {
    DrawContext ctx{&renderer, alpha};
    graphic->Draw(ctx, g);
  }
  for (size_t i = 0; i < o->Children().size(); ++i) DrawTree(o->Children()[i].get(), g, alpha, renderer, false);
}

}  // namespace

void UiRenderSystem::DrawScene(Renderer& renderer) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : Runtime::Get().Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (auto* c = root->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
    for (const auto& child : root->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      if (auto* c = child->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) DrawTree(c->gameObject(), ComputeGeometry(c->gameObject()), 1.0f, renderer, true);
}

void UiRenderSystem::Render() {
  Renderer* r = Runtime::Get().GetRenderer();
  if (!r) return;
  const Camera* camera = Camera::Main();
  r->BeginFrame(camera ? camera->clearColor : clearColor);
  DrawScene(*r);
}

}  // namespace engine
