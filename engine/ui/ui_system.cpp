/*
 * Draws a frame of the scene: the cameras in turn, with the world sprites and the canvases bound
 * to them, then the remaining canvases on top. A canvas is walked depth first, passing geometry,
 * fader alpha and clip from parent to child. Layout is always in the output's pixels, so a target
 * of another size is drawn through a wrapper that rescales positions and clips. Render must choose
 * the camera whose clear the frame's start takes over before it calls DrawScene. A single camera
 * or subtree can also be drawn outside the frame, after which the previous target is restored.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {

UiRenderSystem& UiRenderSystem::Get() {
  static UiRenderSystem system;
  return system;
}

namespace {

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
  if (!a) return b;
  const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  // Spans 0 to 100 and 60 to 160 give x 60, width 40. Rectangles that do not meet get size 0, not
  // a negative one.
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// `clip`: the output pixels the scroll views above `o` let it draw in (nothing = everywhere).
/// `drawn` counts the graphics drawn.
void DrawTree(GameObject* o, const UiGeometry& parentGeometry, float parentAlpha, Renderer& renderer, bool isRoot,
              int& drawn, const std::optional<PixelRect>& clip = std::nullopt) {
  if (!o->ActiveInHierarchy()) return;
  const float alpha = FaderAlpha(o, parentAlpha);
  if (alpha <= 0.001f) return;
  // The root's geometry already includes its own placement; ChildGeometry would apply it a second
  // time.
  const UiGeometry g = isRoot ? parentGeometry : ChildGeometry(parentGeometry, o);
  if (auto* graphic = o->GetComponent<Graphic>(); graphic && graphic->enabled()) {
    DrawContext ctx{&renderer, alpha};
    graphic->Draw(ctx, g);
    ++drawn;
    // A graphic that drew through a layer of its own dropped the clip with the target change.
    if (clip) renderer.SetClipRect(clip);
  }
  // The object's own graphic was drawn under the outer clip; a scroll view's clip binds its
  // children only.
  std::optional<PixelRect> childClip = clip;
  if (const std::optional<PixelRect> own = ScrollClipRect(o, renderer.OutputHeight())) {
    childClip = Intersect(clip, *own);
    // Leaving before the clip is set means there is nothing to restore.
    if (childClip->width <= 0 || childClip->height <= 0) return;  // none of the children shows
    renderer.SetClipRect(childClip);
  }
  for (size_t i = 0; i < o->Children().size(); ++i) {
    DrawTree(o->Children()[i].get(), g, alpha, renderer, false, drawn, childClip);
  }
  // The next sibling must not inherit this object's narrower clip.
  if (childClip != clip) renderer.SetClipRect(clip);
}

/// The number of graphics drawn.
int DrawCanvas(Canvas* c, Renderer& renderer) {
  int drawn = 0;
  // Alpha starts at 1 and no clip is set, so faders and scroll views above the canvas's object
  // have no effect on it.
  DrawTree(c->gameObject(), ComputeGeometry(c->gameObject()), 1.0f, renderer, true, drawn);
  return drawn;
}

/// The camera a canvas is drawn through, or null for the screen.
Camera* CanvasCameraOf(const Canvas* canvas) {
  // A disabled binding, or one whose camera reference yields null, puts the canvas back on the
  // screen.
  auto* binding = canvas->gameObject()->GetComponent<CanvasCamera>();
  return binding && binding->enabled() ? binding->camera.Get() : nullptr;
}

/// Stands in for the renderer while a canvas laid out for the screen is drawn into a target of
/// another size: what is drawn into that target is stretched from the screen's pixels to the
/// target's. Drawing into any other target (a graphic's own layer) passes through unchanged.
class StretchToTarget final : public Renderer {
 public:
  // An output of 1080 x 1920 and a target of 540 x 960 give factors of 0.5. Both the renderer and
  // the target must outlive this object.
  StretchToTarget(Renderer& inner, const Texture* target)
      : m_inner(inner),
        m_target(target),
        m_sx(static_cast<float>(target->Width()) / static_cast<float>(std::max(1, inner.OutputWidth()))),
        m_sy(static_cast<float>(target->Height()) / static_cast<float>(std::max(1, inner.OutputHeight()))) {}

  // Reports the screen's size, not the target's: graphics flip y and size their layers by it, and
  // the stretch comes afterwards.
  int OutputWidth() const override { return m_inner.OutputWidth(); }
  int OutputHeight() const override { return m_inner.OutputHeight(); }
  void BeginFrame(Color clear) override { m_inner.BeginFrame(clear); }
  void Present() override { m_inner.Present(); }
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override {
    if (m_inner.GetRenderTarget() != m_target) {
      m_inner.DrawTriangles(texture, vertices, indices, blend);
      return;
    }
    // The caller's vertices are read-only, so a copy is scaled; as a member it reuses its memory
    // between draws.
    m_scaled.assign(vertices.begin(), vertices.end());
    for (Vertex& v : m_scaled) v.position = {v.position.x * m_sx, v.position.y * m_sy};
    m_inner.DrawTriangles(texture, m_scaled, indices, blend);
  }
  TexturePtr CreateTexture(const Image& image) override { return m_inner.CreateTexture(image); }
  TexturePtr CreateRestorableTexture(const Image& image, PixelSource source) override {
    return m_inner.CreateRestorableTexture(image, std::move(source));
  }
  bool UpdateTexture(Texture& texture, const Image& image) override { return m_inner.UpdateTexture(texture, image); }
  TexturePtr CreateRenderTarget(int width, int height) override { return m_inner.CreateRenderTarget(width, height); }
  void SetRenderTarget(const Texture* target) override { m_inner.SetRenderTarget(target); }
  const Texture* GetRenderTarget() const override { return m_inner.GetRenderTarget(); }
  void SetClipRect(std::optional<PixelRect> rect) override {
    if (rect && m_inner.GetRenderTarget() == m_target) {
      // Rounds outwards so that no partly covered pixel is cut off: at 0.5, x 11 to 21 becomes 5
      // to 11.
      const int x0 = static_cast<int>(std::floor(static_cast<float>(rect->x) * m_sx));
      const int y0 = static_cast<int>(std::floor(static_cast<float>(rect->y) * m_sy));
      const int x1 = static_cast<int>(std::ceil(static_cast<float>(rect->x + rect->width) * m_sx));
      const int y1 = static_cast<int>(std::ceil(static_cast<float>(rect->y + rect->height) * m_sy));
      rect = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    m_inner.SetClipRect(rect);
  }
  void Clear(Color color) override { m_inner.Clear(color); }
  Image ReadPixels() override { return m_inner.ReadPixels(); }
  Image ReadPixels(int x, int y, int w, int h) override { return m_inner.ReadPixels(x, y, w, h); }
  uint64_t TargetResets() const override { return m_inner.TargetResets(); }
  Image RenderText(const std::string& utf8, const TextStyle& style) override { return m_inner.RenderText(utf8, style); }
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override { return m_inner.MeasureText(utf8, style); }
  int DrawCallsThisFrame() const override { return m_inner.DrawCallsThisFrame(); }
  bool DrawsPixels() const override { return m_inner.DrawsPixels(); }

 private:
  Renderer& m_inner;
  const Texture* m_target;
  float m_sx, m_sy;
  std::vector<Vertex> m_scaled;
};

}  // namespace

void UiRenderSystem::DrawCamera(Camera& camera, Renderer& renderer, const Texture* screen, bool clear,
                                std::span<const WorldSprite> sprites) {
  // The camera's own texture wins over the screen; null stands for the output itself.
  const Texture* target = camera.targetTexture ? camera.targetTexture.get() : screen;
  renderer.SetRenderTarget(target);
  if (clear && camera.clearFlags == CameraClearFlags::SolidColor) renderer.Clear(camera.clearColor);
  const int w = target ? target->Width() : renderer.OutputWidth();
  const int h = target ? target->Height() : renderer.OutputHeight();
  ++m_stats.cameras;
  m_stats.sprites += DrawWorldSprites(renderer, camera, sprites, w, h);
  for (Canvas* canvas : AllCanvases()) {
    if (CanvasCameraOf(canvas) != &camera) continue;
    ++m_stats.canvases;
    // At equal size the factors would be 1, so the wrapper is skipped.
    if (!target || (w == renderer.OutputWidth() && h == renderer.OutputHeight())) {
      m_stats.graphics += DrawCanvas(canvas, renderer);
    } else {
      StretchToTarget stretched(renderer, target);
      m_stats.graphics += DrawCanvas(canvas, stretched);
    }
    // A graphic may have drawn through a layer of its own; make sure we are back.
    renderer.SetRenderTarget(target);
  }
}

void UiRenderSystem::DrawScene(Renderer& renderer) {
  const Texture* screen = renderer.GetRenderTarget();
  m_stats = {};
  // Gathered once and shared by the cameras of this frame.
  const std::vector<WorldSprite> sprites = CollectWorldSprites();
  for (Camera* camera : Camera::AllCameras()) {
    DrawCamera(*camera, renderer, screen, camera != m_clearedByFrame, sprites);
  }
  // The last camera may have left its own texture as the target.
  renderer.SetRenderTarget(screen);
  for (Canvas* canvas : AllCanvases()) {
    if (CanvasCameraOf(canvas)) continue;
    ++m_stats.canvases;
    m_stats.graphics += DrawCanvas(canvas, renderer);
  }
  renderer.SetRenderTarget(screen);
}

void UiRenderSystem::RenderCamera(Camera& camera, Renderer& renderer) {
  const Texture* previous = renderer.GetRenderTarget();
  // DrawCamera adds to the counters; putting them back keeps this extra draw out of the frame's
  // figures.
  const Stats frame = m_stats;
  DrawCamera(camera, renderer, nullptr, true, CollectWorldSprites());
  m_stats = frame;
  renderer.SetRenderTarget(previous);
}

void UiRenderSystem::DrawSubtree(const GameObject& root, Renderer& renderer, const Texture& target) {
  const Texture* previous = renderer.GetRenderTarget();
  renderer.SetRenderTarget(&target);
  int drawn = 0;
  // The walk takes objects it may not change; nothing below changes the tree.
  GameObject* o = const_cast<GameObject*>(&root);
  if (target.Width() == renderer.OutputWidth() && target.Height() == renderer.OutputHeight()) {
    // The geometry still comes from the canvas, so the subtree lands where it would on the screen,
    // but faders above it are left out. The target is not cleared here.
    DrawTree(o, ComputeGeometry(o), 1.0f, renderer, true, drawn);
  } else {
    StretchToTarget stretched(renderer, &target);
    DrawTree(o, ComputeGeometry(o), 1.0f, stretched, true, drawn);
  }
  renderer.SetRenderTarget(previous);
}

void UiRenderSystem::Render() {
  Renderer* r = Runtime::Get().GetRenderer();
  if (!r) return;
  // The first camera drawing onto the screen clears it anyway: let the frame's start do that
  // clear instead of clearing the screen twice.
  Color clear = clearColor;
  m_clearedByFrame = nullptr;
  // Stops at the first camera without a target texture, whatever its clear flags: a later one must
  // do its own clear, over what was drawn before it.
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->targetTexture) continue;
    if (camera->clearFlags == CameraClearFlags::SolidColor) {
      clear = camera->clearColor;
      m_clearedByFrame = camera;
    }
    break;
  }
  r->BeginFrame(clear);
  DrawScene(*r);
  // Reset so that a DrawScene call outside Render does not skip this camera's clear.
  m_clearedByFrame = nullptr;
}

}  // namespace engine
