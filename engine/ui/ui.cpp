/*
 * Places UI objects on the screen, draws their graphics and handles button presses. Geometry is
 * resolved from the nearest canvas down, giving a local rectangle and a transform to screen
 * pixels; hit tests run the same transform backwards. Draw code works in local units with y up and
 * flips y only as vertices are made for the renderer. Group faders are read by climbing from an
 * object towards the root, or one object at a time when a walk already knows the parent's alpha.
 * Raw images and texts keep a picture between draws.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"

namespace engine {

namespace Screen {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace
int Width() { return g_width; }
int Height() { return g_height; }
void SetSize(int width, int height) {
  // At least one pixel each way keeps the scale factor above zero, as Canvas::Size divides by it.
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
}  // namespace Screen

// ---- Canvas and layout ----

float Canvas::ScaleFactor() const {
  // The tighter axis decides: a 1536 x 2048 screen gives min(1.42, 1.07) = 1.07, and a canvas of
  // 1440 x 1920 units.
  return std::min(static_cast<float>(Screen::Width()) / referenceWidth,
                  static_cast<float>(Screen::Height()) / referenceHeight);
}

Vec2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vec2 UiGeometry::ScreenCenter() const {
  // Local space has its origin at the pivot, so mapping (0, 0) would give the pivot, not the
  // centre.
  const Vec2 lo = LocalMin(), hi = LocalMax();
  return toScreen.Apply({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f});
}

bool UiGeometry::Contains(Vec2 screenPoint) const {
  if (!valid) return false;
  // Taking the point back into local space lets a plain box test serve rotated and scaled
  // rectangles. Edges count as inside.
  const Vec2 p = toScreen.Inverse().Apply(screenPoint);
  const Vec2 lo = LocalMin(), hi = LocalMax();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Canvas* FindCanvas(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

std::vector<Canvas*> AllCanvases() {
  std::vector<Canvas*> canvases;
  for (GameObject* root : Runtime::Get().Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (auto* c = root->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
    for (const auto& child : root->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      if (auto* c = child->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
    }
  }
  // A stable sort leaves canvases of equal order as gathered, a root's own before those of its
  // children.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

// Climbs to the nearest canvas, then places the objects one by one as the calls return. A walk
// over a tree saves that climb by passing its own result to ChildGeometry. With no canvas above,
// the invalid result is handed down unchanged.
UiGeometry ComputeGeometry(const GameObject* object) {
  if (!object) return {};
  if (auto* canvas = object->GetComponent<Canvas>()) {
    UiGeometry g;
    const float s = canvas->ScaleFactor();
    g.size = canvas->Size();
    g.pivot = {0, 0};
    g.toScreen = Affine2::Scale(s, s);
    g.valid = true;
    return g;
  }
  return ChildGeometry(ComputeGeometry(object->Parent()), object);
}

UiGeometry ChildGeometry(const UiGeometry& parent, const GameObject* object) {
  if (!parent.valid) return {};
  RectTransform stretch;
  stretch.Stretch();
  const RectTransform& r = object->HasRect() ? *object->RectOrNull() : stretch;
  const Vec2 pmin = parent.LocalMin();
  const Vec2 psize = parent.size;
  UiGeometry g;
  // The size is added to the part of the parent the anchors span. In a parent 1080 wide, anchors 0
  // to 1 with size -80 give 1000; both at 0.5 with size 300 give 300.
  g.size = {(r.anchorMax.x - r.anchorMin.x) * psize.x + r.size.x, (r.anchorMax.y - r.anchorMin.y) * psize.y + r.size.y};
  g.pivot = r.pivot;
  // The pivot sits at the anchors' reference point (the anchors' span, weighted by the pivot)
  // moved by the anchored position.
  const Vec2 anchorLo{pmin.x + r.anchorMin.x * psize.x, pmin.y + r.anchorMin.y * psize.y};
  const Vec2 anchorHi{pmin.x + r.anchorMax.x * psize.x, pmin.y + r.anchorMax.y * psize.y};
  // In a parent running from -540 to 540, anchors 0 to 1 and pivot 0.5 give 0, so an anchored
  // position of 20 puts the pivot at 20.
  Vec2 pivotPos{Lerp(anchorLo.x, anchorHi.x, r.pivot.x) + r.anchoredPosition.x,
                Lerp(anchorLo.y, anchorHi.y, r.pivot.y) + r.anchoredPosition.y};
  // Only an object without a rectangle is moved by its transform's position; otherwise just the
  // rotation and scale are used.
  if (!object->HasRect()) {
    pivotPos = {pivotPos.x + object->transform.position.x, pivotPos.y + object->transform.position.y};
  }
  const Transform& t = object->transform;
  // Read from the right: scale and turn about the pivot, move the pivot into place, then apply the
  // parent. Moving first would scale and turn the offset too.
  g.toScreen = parent.toScreen * Affine2::Translate(pivotPos.x, pivotPos.y) * Affine2::RotateDegrees(t.rotation) *
               Affine2::Scale(t.scale.x, t.scale.y);
  g.valid = true;
  return g;
}

// ---- Group faders ----

namespace {
// Climbs until `fn` returns false, a fader ignores its parents or the root is passed. `fn` runs
// before the ignore test, so such a fader still counts itself.
template <class Fn>
void ForEachFader(const GameObject* object, Fn&& fn) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (auto* f = dynamic_cast<GroupFader*>(c.get()); f && f->enabled() && !f->IsDestroyed()) {
        if (!fn(*f)) return;
        if (f->ignoreParentGroups) return;
      }
    }
  }
}
}  // namespace

// A fader at 0.5 under one at 0.8 gives 0.4, or 0.5 if the lower one ignores its parents.
float EffectiveAlpha(const GameObject* object) {
  float a = 1;
  ForEachFader(object, [&](const GroupFader& f) {
    a *= f.alpha;
    return true;
  });
  return a;
}

float FaderAlpha(const GameObject* object, float parentAlpha) {
  float alpha = parentAlpha;
  for (const auto& c : object->Components()) {
    if (auto* f = dynamic_cast<const GroupFader*>(c.get()); f && f->enabled()) {
      // With 0.5 from the parent, a fader at 0.4 gives 0.2; one that ignores the groups above
      // gives 0.4.
      alpha = f->ignoreParentGroups ? f->alpha : alpha * f->alpha;
    }
  }
  return alpha;
}

bool GroupsInteractable(const GameObject* object) {
  bool ok = true;
  ForEachFader(object, [&](const GroupFader& f) {
    ok = ok && f.interactable;
    return ok;
  });
  return ok;
}

bool GroupsBlockInput(const GameObject* object) {
  bool ok = true;
  ForEachFader(object, [&](const GroupFader& f) {
    ok = ok && f.blocksInput;
    return ok;
  });
  return ok;
}

// ---- Drawing ----

namespace {

/// True for a quad that cannot show: wholly beside the target (the scene-change cover's halves
/// while it is open) or of no area (a badge scaled to 0). Its texture is then never asked for,
/// so a picture made on first draw stays unmade. The box tested is the larger of the screen and
/// the current target, which holds the positions drawn into either.
bool Unseen(const Renderer& r, const Vertex (&v)[4]) {
  float w = static_cast<float>(r.OutputWidth()), h = static_cast<float>(r.OutputHeight());
  if (const Texture* target = r.GetRenderTarget()) {
    w = std::max(w, static_cast<float>(target->Width()));
    h = std::max(h, static_cast<float>(target->Height()));
  }
  // A turned quad is judged by its surrounding box, so it may pass with only an empty corner in
  // view. That costs a draw call, not a wrong picture.
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const Vertex& p : v) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  return x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h || (x0 == x1 && y0 == y1);
}

}  // namespace

void DrawContext::Quad(const Texture* texture, const UiGeometry& g, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi,
                       Color color) const {
  if (!renderer) return;
  color.a *= alpha;
  if (color.a <= 0.001f) return;
  // The flip uses the output's height even when a texture is the target, because layout is in
  // screen pixels. At height 1920, y 100 becomes 1820.
  const float h = static_cast<float>(renderer->OutputHeight());
  auto toPixels = [&](Vec2 local) {
    const Vec2 s = g.toScreen.Apply(local);
    return Vec2{s.x, h - s.y};
  };
  // Texture v runs down the picture; local y runs up.
  const Vertex v[4] = {
      {toPixels({lo.x, hi.y}), color, {uvLo.x, uvLo.y}},
      {toPixels({hi.x, hi.y}), color, {uvHi.x, uvLo.y}},
      {toPixels({hi.x, lo.y}), color, {uvHi.x, uvHi.y}},
      {toPixels({lo.x, lo.y}), color, {uvLo.x, uvHi.y}},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (Unseen(*renderer, v)) return;
  renderer->DrawTriangles(texture, v, idx, BlendMode::Alpha);
}

void DrawContext::Mesh(const Texture* texture, const UiGeometry& g, std::span<Vertex> vertices,
                       std::span<const int> indices, BlendMode blend) const {
  if (!renderer || vertices.empty() || alpha <= 0.001f) return;
  const float h = static_cast<float>(renderer->OutputHeight());
  // The caller's vertices are overwritten, so they must be filled again before another call; a
  // second pass would transform pixels as if they were local positions.
  for (Vertex& v : vertices) {
    const Vec2 s = g.toScreen.Apply(v.position);
    v.position = {s.x, h - s.y};
    v.color.a *= alpha;
  }
  renderer->DrawTriangles(texture, vertices, indices, blend);
}

void UiImage::DrawSliced(const DrawContext& ctx, const UiGeometry& g) {
  if (color.a * ctx.alpha <= 0.001f) return;
  const Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  const float texW = static_cast<float>(std::max(1, sprite->Width()));
  const float texH = static_cast<float>(std::max(1, sprite->Height()));
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  float left = std::max(0.0f, border.left) / ppu, right = std::max(0.0f, border.right) / ppu;
  float bottom = std::max(0.0f, border.bottom) / ppu, top = std::max(0.0f, border.top) / ppu;
  // A rectangle smaller than its two corners shrinks the corners rather than overlap them.
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  // Two 20-unit corners in a width of 30 give k = 0.75, so both become 15 and meet. A negative
  // width collapses them to zero.
  if (left + right > w && left + right > 0) {
    const float k = std::max(0.0f, w) / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > h && bottom + top > 0) {
    const float k = std::max(0.0f, h) / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {lo.x, lo.x + left, hi.x - right, hi.x};
  const float ys[4] = {lo.y, lo.y + bottom, hi.y - top, hi.y};
  // Texture v runs down the picture, local y up.
  const float us[4] = {0, border.left / texW, 1 - border.right / texW, 1};
  // Rows go upwards, so v falls from 1 to 0. The cuts use the full border, so a shrunk corner
  // still shows its whole picture.
  const float vs[4] = {1, 1 - border.bottom / texH, border.top / texH, 0};
  Vertex v[16];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) v[row * 4 + col] = {{xs[col], ys[row]}, color, {us[col], vs[row]}};
  }
  int idx[54];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (hollow && row == 1 && col == 1) continue;
      const int a = row * 4 + col, b = a + 1, c = a + 5, d = a + 4;
      for (int i : {a, b, c, a, c, d}) idx[n++] = i;
    }
  }
  // The span stops at `n`: leaving the middle out fills 48 of the 54 indices, and the rest are
  // unset.
  ctx.Mesh(sprite.get(), g, v, std::span<const int>(idx, static_cast<size_t>(n)));
}

void UiImage::Draw(const DrawContext& ctx, const UiGeometry& g) {
  if (sliced && sprite) {
    DrawSliced(ctx, g);
    return;
  }
  Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  if (preserveAspect && sprite && sprite->Width() > 0 && sprite->Height() > 0) {
    const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    // Too wide for the picture: 200 x 100 with a square sprite becomes 100 wide, moved in by 50.
    // The other branch trims the height likewise.
    if (w / h > aspect) {
      const float nw = h * aspect;
      lo.x += (w - nw) * 0.5f;
      hi.x = lo.x + nw;
    } else {
      const float nh = w / aspect;
      lo.y += (h - nh) * 0.5f;
      hi.y = lo.y + nh;
    }
  }
  Vec2 uvLo{0, 0}, uvHi{1, 1};
  // Comes after the aspect fit, so the fraction is of the picture as shown. Rectangle and texture
  // are cut alike, which crops the picture instead of squeezing it.
  if (filled) {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      hi.x = lo.x + (hi.x - lo.x) * f;
      uvHi.x = f;
    } else {
      hi.y = lo.y + (hi.y - lo.y) * f;
      // v runs down, so the bottom quarter (f = 0.25) is v from 0.75 to 1.
      uvLo.y = 1 - f;
    }
  }
  const Texture* tex = sprite ? sprite.get() : Assets::White().get();
  ctx.Quad(tex, g, lo, hi, uvLo, uvHi, color);
}

std::unique_ptr<Component> RawImage::Clone() const {
  auto copy = std::make_unique<RawImage>(*this);
  // The copy constructor took the layer pointer too; once emptied, the copy makes its own layer at
  // its first masked draw.
  copy->m_layer.reset();
  return copy;
}

void RawImage::Draw(const DrawContext& ctx, const UiGeometry& g) {
  const Texture* tex = texture ? texture.get() : Assets::White().get();
  const TexturePtr mask = material ? material->GetTexture(Material::kAlphaTex) : nullptr;
  // Quad blends with plain alpha, which does not suit premultiplied colour, so a render target
  // goes to DrawLayer even without a mask.
  if (ctx.renderer && (mask || tex->IsRenderTarget())) {
    DrawLayer(ctx, g, tex, mask.get());
    return;
  }
  ctx.Quad(tex, g, g.LocalMin(), g.LocalMax(), uvMin, uvMax, color);
}

void RawImage::DrawLayer(const DrawContext& ctx, const UiGeometry& g, const Texture* picture, const Texture* mask) {
  Renderer& r = *ctx.renderer;
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= 0.001f) return;
  // A render target holds premultiplied colour (what blending into a cleared target gives): it
  // is drawn premultiplied, and so is the tint that goes with it.
  const bool premultiplied = picture->IsRenderTarget();
  const BlendMode pictureBlend = premultiplied ? BlendMode::Premultiplied : BlendMode::Alpha;
  // (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5). Premultiplied blending does not scale
  // the source colour by alpha, so the fade must be in the colour already.
  if (premultiplied) tint = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};

  // The image's corners in output pixels (y down), as DrawContext::Quad places them.
  const float outW = static_cast<float>(r.OutputWidth()), outH = static_cast<float>(r.OutputHeight());
  const Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  Vertex v[4];
  float minX = outW, maxX = 0, minY = outH, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = g.toScreen.Apply(local[i]);
    v[i] = {{s.x, outH - s.y}, tint, uv[i]};
    minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
  }
  if (!mask) {
    r.DrawTriangles(picture, v, idx, pictureBlend);
    return;
  }

  // The layer covers the visible part of the image, on whole pixels so that compositing maps
  // its texels one to one.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
  // Left and top round down, right and bottom round up, all kept within the output: 10.3 to 50.2
  // becomes 10 to 51.
  const int x1 = std::min(static_cast<int>(outW), static_cast<int>(std::ceil(maxX)));
  const int y1 = std::min(static_cast<int>(outH), static_cast<int>(std::ceil(maxY)));
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0, h = y1 - y0;
  // Kept while the image fits, so an image that grows and shrinks doesn't reallocate every frame.
  if (!m_layer || !m_layer->IsValid() || m_layer->Width() < w || m_layer->Height() < h) {
    m_layer = r.CreateRenderTarget(std::max(w, m_layer ? m_layer->Width() : 0), std::max(h, m_layer ? m_layer->Height() : 0));
  }
  for (Vertex& vertex : v) vertex.position = {vertex.position.x - static_cast<float>(x0), vertex.position.y - static_cast<float>(y0)};

  const Texture* previous = r.GetRenderTarget();
  r.SetRenderTarget(m_layer.get());
  r.Clear({0, 0, 0, 0});
  // Blended into a transparent layer, the picture is stored premultiplied; the mask then thins
  // colour and alpha alike, so the layer stays premultiplied.
  r.DrawTriangles(picture, v, idx, pictureBlend);
  // The tint went in with the picture; left on the mask, its alpha would count twice.
  for (Vertex& vertex : v) vertex.color = {1, 1, 1, 1};
  r.DrawTriangles(mask, v, idx, BlendMode::MultiplyAlpha);
  r.SetRenderTarget(previous);

  // The layer may be larger than the part just drawn: 100 pixels used of 200 give u1 = 0.5.
  const float u1 = static_cast<float>(w) / static_cast<float>(m_layer->Width());
  const float v1 = static_cast<float>(h) / static_cast<float>(m_layer->Height());
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  const Color white{1, 1, 1, 1};
  const Vertex quad[4] = {{{fx0, fy0}, white, {0, 0}},
                          {{fx1, fy0}, white, {u1, 0}},
                          {{fx1, fy1}, white, {u1, v1}},
                          {{fx0, fy1}, white, {0, v1}}};
  r.DrawTriangles(m_layer.get(), quad, idx, BlendMode::Premultiplied);
}

void Text::Draw(const DrawContext& ctx, const UiGeometry& g) {
  if (text.empty() || !ctx.renderer) return;
  // Rasterize at the size the text has on the screen, so it stays sharp on every display. A text
  // that is only scaling (a popup popping in) keeps its picture while the scale stays within a
  // fifth of the one it was made at, instead of being made again every frame.
  const float det = std::sqrt(std::fabs(g.toScreen.Determinant()));
  // The settings that force a new picture. The fill colour is left out because it is applied at
  // draw time, and the width counts only for wrapped text, so other boxes can be resized freely.
  // The separator keeps neighbouring values from running together.
  const std::string key = text + "\x1f" + std::to_string(fontSize) + "\x1f" + std::to_string(outline) + "\x1f" +
                          std::to_string(static_cast<int>(align)) + "\x1f" +
                          std::to_string(wrap ? static_cast<int>(g.size.x) : 0) + "\x1f" +
                          std::to_string(outlineColor.r) + std::to_string(outlineColor.g) + std::to_string(outlineColor.b);
  const bool reuse = m_texture && m_texture->IsValid() && key == m_cacheKey && det > m_rasterScale * 0.8f &&
                     det < m_rasterScale * 1.25f;
  if (!reuse) {
    TextStyle style;
    // Size 64 at a screen scale of 0.5 is rasterized at 32 pixels, and never below 4.
    style.pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * det)));
    style.color = {1, 1, 1, 1};
    style.outlinePixels = outline > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * det))) : 0;
    style.outlineColor = outlineColor;
    style.wrapWidth = wrap ? static_cast<int>(g.size.x * det) : 0;
    style.centerLines = align == Align::Center;
    const Image img = ctx.renderer->RenderText(text, style);
    m_texture = img.Empty() ? nullptr : ctx.renderer->CreateTexture(img);
    m_texturePixels = {static_cast<float>(img.width), static_cast<float>(img.height)};
    m_cacheKey = key;
    m_rasterScale = det;
  }
  // Text scaled to nothing has a raster scale of 0, which the division below could not take.
  if (!m_texture || m_rasterScale <= 0) return;
  // Outlined text keeps its outline colour: tint only the fill by drawing white-on-colour.
  const float w = m_texturePixels.x / m_rasterScale, h = m_texturePixels.y / m_rasterScale;
  // The size above is in canvas units, found with the scale the picture was made at, not the
  // current one: 160 pixels made at 0.5 are 320 units, which the transform then scales for the
  // screen.
  const Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  float x0 = lo.x;
  if (align == Align::Center) x0 = (lo.x + hi.x - w) * 0.5f;
  if (align == Align::Right) x0 = hi.x - w;
  const float y0 = (lo.y + hi.y - h) * 0.5f;
  ctx.Quad(m_texture.get(), g, {x0, y0}, {x0 + w, y0 + h}, {0, 0}, {1, 1}, color);
}

// ---- Buttons ----

void MessageTarget::Send() const {
  GameObject* t = target.Get();
  if (!t || t->IsDestroyed()) return;
  if (argument) {
    SendMessage(t, method, &*argument);
  } else {
    SendMessage(t, method, nullptr);
  }
}

void Button::AddTarget(GameObject* target, std::string method, std::optional<std::string> argument) {
  onClick.push_back({Ref<GameObject>(target), std::move(method), std::move(argument)});
}

bool Button::IsInteractable() const { return interactable && GroupsInteractable(gameObject()); }

void Button::Click() {
  // Tested again at the click, as a fader may have changed since the press.
  if (!IsInteractable()) return;
  // Copy: a handler may destroy this button (a scene change) or change its bindings.
  auto targets = onClick;
  auto fns = listeners;
  // From here on only the local copies are used, no member, so the loops can finish after this
  // button is gone.
  for (const auto& t : targets) t.Send();
  for (const auto& fn : fns) {
    if (fn) fn();
  }
}

void Button::ShowPressed(bool pressed) {
  // The whole colour is replaced, alpha included, so a lasting tint belongs in `normalColor`, not
  // on the graphic.
  if (Graphic* g = targetGraphic.Get()) g->color = pressed ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  m_pressed = true;
  m_inside = true;
  ShowPressed(true);
}

// There is no interactable test: a button disabled while held must still get its normal colour
// back.
void Button::OnPointerUp(const PointerEvent&) {
  m_pressed = false;
  ShowPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnPointerEnter(const PointerEvent&) {
  m_inside = true;
  if (m_pressed) ShowPressed(true);
}

// Points a copied button at the copies of its graphic and targets, where it would otherwise go on
// using the original's. Listeners are not remapped.
void Button::RemapReferences(const CopyMap& map) {
  map.Remap(targetGraphic);
  for (MessageTarget& t : onClick) map.Remap(t.target);
}

void Button::OnPointerExit(const PointerEvent&) {
  m_inside = false;
  if (m_pressed) ShowPressed(false);
}

}  // namespace engine
