#include "engine/ui/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/assets.hpp"

namespace engine {

namespace Screen {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace
int Width() { return g_width; }
int Height() { return g_height; }
void SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
}  // namespace Screen

// ---- Canvas and layout ----

float Canvas::ScaleFactor() const {
  return std::min(static_cast<float>(Screen::Width()) / referenceWidth,
                  static_cast<float>(Screen::Height()) / referenceHeight);
}

Vec2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vec2 UiGeometry::ScreenCenter() const {
  const Vec2 lo = LocalMin(), hi = LocalMax();
  return toScreen.Apply({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f});
}

bool UiGeometry::Contains(Vec2 screenPoint) const {
  if (!valid) return false;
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
  const UiGeometry parent = ComputeGeometry(object->Parent());
  if (!parent.valid) return {};
  RectTransform stretch;
  stretch.Stretch();
  const RectTransform& r = object->HasRect() ? *object->RectOrNull() : stretch;
  const Vec2 pmin = parent.LocalMin();
  const Vec2 psize = parent.size;
  UiGeometry g;
  g.size = {(r.anchorMax.x - r.anchorMin.x) * psize.x + r.size.x, (r.anchorMax.y - r.anchorMin.y) * psize.y + r.size.y};
  g.pivot = r.pivot;
  // The pivot sits at the anchors' reference point (the anchors' span, weighted by the pivot)
  // moved by the anchored position.
  const Vec2 anchorLo{pmin.x + r.anchorMin.x * psize.x, pmin.y + r.anchorMin.y * psize.y};
  const Vec2 anchorHi{pmin.x + r.anchorMax.x * psize.x, pmin.y + r.anchorMax.y * psize.y};
  Vec2 pivotPos{Lerp(anchorLo.x, anchorHi.x, r.pivot.x) + r.anchoredPosition.x,
                Lerp(anchorLo.y, anchorHi.y, r.pivot.y) + r.anchoredPosition.y};
  if (!object->HasRect()) {
    pivotPos = {pivotPos.x + object->transform.position.x, pivotPos.y + object->transform.position.y};
  }
  const Transform& t = object->transform;
  g.toScreen = parent.toScreen * Affine2::Translate(pivotPos.x, pivotPos.y) * Affine2::RotateDegrees(t.rotation) *
               Affine2::Scale(t.scale.x, t.scale.y);
  g.valid = true;
  return g;
}

// ---- Group faders ----

namespace {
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

float EffectiveAlpha(const GameObject* object) {
  float a = 1;
  ForEachFader(object, [&](const GroupFader& f) {
    a *= f.alpha;
    return true;
  });
  return a;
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

void DrawContext::Quad(const Texture* texture, const UiGeometry& g, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi,
                       Color color) const {
  if (!renderer) return;
  color.a *= alpha;
  if (color.a <= 0.001f) return;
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
  renderer->DrawTriangles(texture, v, idx, BlendMode::Alpha);
}

void UiImage::Draw(const DrawContext& ctx, const UiGeometry& g) {
  Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  if (preserveAspect && sprite && sprite->Width() > 0 && sprite->Height() > 0) {
    const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    const float w = hi.x - lo.x, h = hi.y - lo.y;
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
  if (filled) {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      hi.x = lo.x + (hi.x - lo.x) * f;
      uvHi.x = f;
    } else {
      hi.y = lo.y + (hi.y - lo.y) * f;
      uvLo.y = 1 - f;
    }
  }
  const Texture* tex = sprite ? sprite.get() : Assets::White().get();
  ctx.Quad(tex, g, lo, hi, uvLo, uvHi, color);
}

void RawImage::Draw(const DrawContext& ctx, const UiGeometry& g) {
  const Texture* tex = texture ? texture.get() : Assets::White().get();
  ctx.Quad(tex, g, g.LocalMin(), g.LocalMax(), uvMin, uvMax, color);
}

void Text::Draw(const DrawContext& ctx, const UiGeometry& g) {
  if (text.empty() || !ctx.renderer) return;
  // Rasterize at the size the text has on the screen, so it stays sharp on every display.
  const float det = std::sqrt(std::fabs(g.toScreen.Determinant()));
  const int pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * det)));
  const int outlinePx = outline > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * det))) : 0;
  const int wrapPx = wrap ? static_cast<int>(g.size.x * det) : 0;
  const std::string key = text + "\x1f" + std::to_string(pixelSize) + "\x1f" + std::to_string(outlinePx) + "\x1f" +
                          std::to_string(wrapPx) + "\x1f" + std::to_string(outlineColor.r) +
                          std::to_string(outlineColor.g) + std::to_string(outlineColor.b);
  if (key != m_cacheKey || !m_texture || !m_texture->IsValid()) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = {1, 1, 1, 1};
    style.outlinePixels = outlinePx;
    style.outlineColor = outlineColor;
    style.wrapWidth = wrapPx;
    const Image img = ctx.renderer->RenderText(text, style);
    m_texture = img.Empty() ? nullptr : ctx.renderer->CreateTexture(img);
    m_texturePixels = {static_cast<float>(img.width), static_cast<float>(img.height)};
    m_cacheKey = key;
  }
  if (!m_texture) return;
  // Outlined text keeps its outline colour: tint only the fill by drawing white-on-colour.
  const float w = m_texturePixels.x / det, h = m_texturePixels.y / det;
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
  if (!IsInteractable()) return;
  // Copy: a handler may destroy this button (a scene change) or change its bindings.
  auto targets = onClick;
  auto fns = listeners;
  for (const auto& t : targets) t.Send();
  for (const auto& fn : fns) {
    if (fn) fn();
  }
}

void Button::ShowPressed(bool pressed) {
  if (Graphic* g = targetGraphic.Get()) g->color = pressed ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  m_pressed = true;
  m_inside = true;
  ShowPressed(true);
}

void Button::OnPointerUp(const PointerEvent&) {
  m_pressed = false;
  ShowPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnPointerEnter(const PointerEvent&) {
  m_inside = true;
  if (m_pressed) ShowPressed(true);
}

void Button::OnPointerExit(const PointerEvent&) {
  m_inside = false;
  if (m_pressed) ShowPressed(false);
}

}  // namespace engine
