#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {

/// Samples older than this no longer count towards the speed of a drag: a finger that stops
/// before it lifts leaves the list still.
constexpr double kVelocityWindow = 0.1;
/// Below this speed (units per second) a glide or a spring counts as stopped.
constexpr float kStopSpeed = 1.0f;

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// The axis-aligned box around a UI rectangle, in the space `toSpace` maps screen pixels to.
ScrollView::Bounds BoxIn(const Affine2& toSpace, const UiGeometry& g) {
  const Affine2 m = toSpace * g.toScreen;
  const Vec2 lo = g.LocalMin(), hi = g.LocalMax();
  const Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  ScrollView::Bounds b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
  }
  return b;
}

/// How far the content shows when pulled `overshoot` past an end: half as far at first, never
/// more than half the viewport, so the list feels like it is held by a rubber band.
float Resist(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  return overshoot * viewSize / (2.0f * (viewSize + std::fabs(overshoot)));
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

GameObject* ScrollView::ContentObject() const {
  GameObject* c = content.Get();
  return c && !c->IsDestroyed() && c->HasRect() && c->Parent() ? c : nullptr;
}

GameObject* ScrollView::Viewport() const {
  GameObject* v = viewport.Get();
  return v && !v->IsDestroyed() ? v : gameObject();
}

bool ScrollView::ParentFromScreen(Affine2& out) const {
  GameObject* c = ContentObject();
  if (!c) return false;
  const UiGeometry pg = ComputeGeometry(c->Parent());
  if (!pg.valid || std::fabs(pg.toScreen.Determinant()) < 1e-12f) return false;
  out = pg.toScreen.Inverse();
  return true;
}

bool ScrollView::Measure(Bounds& view, Bounds& contentBounds) const {
  GameObject* c = ContentObject();
  Affine2 toParent;
  if (!c || !ParentFromScreen(toParent)) return false;
  const UiGeometry cg = ComputeGeometry(c);
  const UiGeometry vg = ComputeGeometry(Viewport());
  if (!cg.valid || !vg.valid) return false;
  view = BoxIn(toParent, vg);
  contentBounds = BoxIn(toParent, cg);
  return true;
}

Vec2 ScrollView::Offset(const Bounds& view, const Bounds& c, Vec2 delta) const {
  const Vec2 pivot = ContentObject() ? ContentObject()->RectOrNull()->pivot : Vec2{0.5f, 0.5f};
  Vec2 offset{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float lo = Axis(c.min, axis) + Axis(delta, axis);
    float hi = Axis(c.max, axis) + Axis(delta, axis);
    const float viewLo = Axis(view.min, axis), viewHi = Axis(view.max, axis);
    const float spare = (viewHi - viewLo) - (hi - lo);
    if (spare > 0) {
      // Content shorter than the viewport rests with its pivot at the same place in the
      // viewport (a list pivoted at its top-left corner stays in the top-left corner).
      lo -= spare * Axis(pivot, axis);
      hi += spare * (1 - Axis(pivot, axis));
    }
    float o = 0;
    if (lo > viewLo) {
      o = viewLo - lo;
    } else if (hi < viewHi) {
      o = viewHi - hi;
    }
    Axis(offset, axis) = std::fabs(o) < 1e-3f ? 0.0f : o;
  }
  return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
  Bounds view, c;
  if (!Measure(view, c)) return {0, 0};
  Vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float size = Axis(c.max, axis) - Axis(c.min, axis);
    const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
    const float range = size - viewSize;
    if (range <= 1e-3f) {
      Axis(out, axis) = Axis(view.min, axis) > Axis(c.min, axis) + 1e-3f ? 1.0f : 0.0f;
    } else {
      Axis(out, axis) = (Axis(view.min, axis) - Axis(c.min, axis)) / range;
    }
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  Bounds view, c;
  if (!Measure(view, c)) return;
  Vec2 pos = ContentObject()->Rect().anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float range = (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    if (range <= 1e-3f) continue;  // nothing to scroll along this axis
    const float wantedMin = Axis(view.min, axis) - Axis(position, axis) * range;
    Axis(pos, axis) += wantedMin - Axis(c.min, axis);
    Axis(velocity, axis) = 0;
  }
  MoveContent(pos);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
  const bool v = vertical;
  vertical = false;
  SetNormalizedPosition({x, 0});
  vertical = v;
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
  const bool h = horizontal;
  horizontal = false;
  SetNormalizedPosition({0, y});
  horizontal = h;
}

void ScrollView::MoveContent(Vec2 position) {
  GameObject* c = ContentObject();
  if (!c) return;
  RectTransform& r = c->Rect();
  if (r.anchoredPosition == position && m_haveLastPosition) return;
  r.anchoredPosition = position;
  Notify();
}

void ScrollView::Notify() {
  GameObject* c = ContentObject();
  if (!c) return;
  m_lastPosition = c->Rect().anchoredPosition;
  m_haveLastPosition = true;
  // A listener that moves the list itself (a snapping list) must not call itself again.
  if (m_notifying || onValueChanged.empty()) return;
  m_notifying = true;
  const Ref<ScrollView> self(this);
  const auto listeners = onValueChanged;
  const Vec2 value = NormalizedPosition();
  for (const auto& fn : listeners) {
    if (!self) break;
    if (fn) fn(value);
  }
  if (self) m_notifying = false;
}

void ScrollView::RecordSample(double time) {
  GameObject* c = ContentObject();
  if (!c) return;
  const Vec2 pos = c->Rect().anchoredPosition;
  if (!m_samples.empty() && m_samples.back().time >= time) {
    m_samples.back().position = pos;
  } else {
    m_samples.push_back({time, pos});
  }
  // Keep the window and the one sample just before it.
  size_t first = 0;
  while (first + 1 < m_samples.size() && m_samples[first + 1].time < time - kVelocityWindow) ++first;
  if (first > 0) m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(first));
}

Vec2 ScrollView::DragVelocity(double now) const {
  if (m_samples.size() < 2) return {0, 0};
  const Sample& last = m_samples.back();
  // The oldest sample inside the window, or the newest one before it when the window holds no
  // other (the pointer moved once after a long hold: a slow release, not a fling).
  const Sample* from = nullptr;
  for (const Sample& s : m_samples) {
    if (s.time < last.time && s.time >= now - kVelocityWindow) {
      from = &s;
      break;
    }
  }
  if (!from) {
    for (auto it = m_samples.rbegin(); it != m_samples.rend(); ++it) {
      if (it->time < last.time) {
        from = &*it;
        break;
      }
    }
  }
  if (!from) return {0, 0};
  const float span = static_cast<float>(last.time - from->time);
  if (span <= 0) return {0, 0};
  Vec2 v = (last.position - from->position) * (1.0f / span);
  if (!horizontal) v.x = 0;
  if (!vertical) v.y = 0;
  return v;
}

bool ScrollView::PressedInside(const FrameInput& input) const {
  if (!input.pointerDown) return false;
  for (const InputEvent& e : input.events) {
    if (e.type != InputType::PointerDown) continue;
    const UiHit hit = RaycastUi(e.position);
    if (hit.object && IsUnder(hit.object, gameObject())) return true;
  }
  return false;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  Affine2 toParent;
  if (!ParentFromScreen(toParent)) return;
  m_dragging = true;
  m_dragStartPointer = toParent.Apply(e.pressPosition);
  m_dragStartContent = ContentObject()->Rect().anchoredPosition;
  velocity = {0, 0};
  m_samples.clear();
  RecordSample(Time::Now());
}

void ScrollView::DragTo(const PointerEvent& e, bool release) {
  Affine2 toParent;
  if (!ParentFromScreen(toParent)) return;
  const Vec2 current = ContentObject()->Rect().anchoredPosition;
  // The content follows the pointer from where it was when the press began, so the spot under
  // the finger stays under it.
  Vec2 wanted = m_dragStartContent + (toParent.Apply(e.position) - m_dragStartPointer);
  if (!horizontal) wanted.x = current.x;
  if (!vertical) wanted.y = current.y;
  Bounds view, c;
  if (movementType != MovementType::Free && Measure(view, c)) {
    const Vec2 offset = Offset(view, c, wanted - current);
    for (int axis = 0; axis < 2; ++axis) {
      const float o = Axis(offset, axis);
      if (o == 0) continue;
      Axis(wanted, axis) += o;  // back at the end...
      if (movementType == MovementType::Elastic) {
        // ...then out again by the resisted overshoot.
        Axis(wanted, axis) += Resist(-o, Axis(view.max, axis) - Axis(view.min, axis));
      }
    }
  }
  MoveContent(wanted);
  // A lift where the finger last was says nothing new about its speed: the release often comes
  // a frame after the last move, and counting that frame as a pause would weaken every fling.
  if (!release || !(wanted == current)) RecordSample(Time::Now());
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!m_dragging) return;
  DragTo(e, false);
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
  if (!m_dragging) return;
  // The release point counts: the list ends where the finger lifted.
  DragTo(e, true);
  velocity = inertia ? DragVelocity(Time::Now()) : Vec2{0, 0};
  m_dragging = false;
  m_samples.clear();
}

void ScrollView::OnDisable() {
  m_dragging = false;
  m_samples.clear();
  velocity = {0, 0};
}

void ScrollView::Update() {
  GameObject* c = ContentObject();
  if (!c) return;
  RectTransform& r = c->Rect();
  // Moved by someone else (a script, a layout): the listeners hear of it too.
  if (!m_haveLastPosition) {
    m_lastPosition = r.anchoredPosition;
    m_haveLastPosition = true;
  } else if (r.anchoredPosition != m_lastPosition) {
    Notify();
  }

  if (!m_dragging && PressedInside(Runtime::Get().Input())) StopMovement();

  const float dt = Time::Delta();
  if (dt <= 0) return;
  if (m_dragging) {
    RecordSample(Time::Now());
    velocity = DragVelocity(Time::Now());
    return;
  }

  Bounds view, bounds;
  const bool bounded = movementType != MovementType::Free && Measure(view, bounds);
  const Vec2 offset = bounded ? Offset(view, bounds, {0, 0}) : Vec2{0, 0};
  const Vec2 start = r.anchoredPosition;
  Vec2 pos = start;
  for (int axis = 0; axis < 2; ++axis) {
    float& v = Axis(velocity, axis);
    if (!(axis == 0 ? horizontal : vertical)) {
      v = 0;
      continue;
    }
    const float o = Axis(offset, axis);
    if (movementType == MovementType::Elastic && o != 0) {
      // A critically damped spring towards the end, solved exactly for the frame so it behaves
      // the same at any frame rate: x(t) = (x0 + (v0 + w x0) t) e^(-w t).
      const float rest = Axis(pos, axis) + o;
      const float x0 = -o;
      const float w = 2.0f / std::max(elasticity, 1e-3f);
      const float decay = std::exp(-w * dt);
      const float k = v + w * x0;
      const float x1 = (x0 + k * dt) * decay;
      float v1 = (v - w * k * dt) * decay;
      float next = rest + x1;
      if (std::fabs(x1) < 0.05f && std::fabs(v1) < kStopSpeed) {
        next = rest;
        v1 = 0;
      }
      Axis(pos, axis) = next;
      v = v1;
    } else if (inertia && v != 0) {
      // Speed falls by decelerationRate per second; the distance is its exact integral over the
      // frame, so long and short frames glide the same way.
      const float rate = decelerationRate;
      if (rate <= 0) {
        v = 0;
      } else if (rate >= 1) {
        Axis(pos, axis) += v * dt;
      } else {
        const float k = std::log(rate);
        const float f = std::exp(k * dt);
        Axis(pos, axis) += v * (f - 1) / k;
        v *= f;
      }
      if (std::fabs(v) < kStopSpeed) v = 0;
    } else {
      v = 0;
    }
  }
  if (movementType == MovementType::Clamped && bounded) {
    const Vec2 o = Offset(view, bounds, pos - start);
    for (int axis = 0; axis < 2; ++axis) {
      if (Axis(o, axis) == 0) continue;
      Axis(pos, axis) += Axis(o, axis);
      Axis(velocity, axis) = 0;
    }
  }
  if (pos != start) MoveContent(pos);
}

bool PassesScrollClips(const GameObject* object, Vec2 screenPoint) {
  for (const GameObject* o = object ? object->Parent() : nullptr; o; o = o->Parent()) {
    for (const auto& comp : o->Components()) {
      auto* sv = dynamic_cast<const ScrollView*>(comp.get());
      if (!sv || !sv->clipChildren || !sv->enabled() || sv->IsDestroyed()) continue;
      if (!ComputeGeometry(sv->Viewport()).Contains(screenPoint)) return false;
    }
  }
  return true;
}

std::optional<PixelRect> ScrollClipRect(const GameObject* object, int outputHeight) {
  if (!object) return std::nullopt;
  for (const auto& comp : object->Components()) {
    auto* sv = dynamic_cast<const ScrollView*>(comp.get());
    if (!sv || !sv->clipChildren || !sv->enabled() || sv->IsDestroyed()) continue;
    const UiGeometry g = ComputeGeometry(sv->Viewport());
    if (!g.valid) return PixelRect{0, 0, 0, 0};
    const ScrollView::Bounds b = BoxIn(Affine2{}, g);
    const int x0 = static_cast<int>(std::floor(b.min.x + 1e-3f));
    const int x1 = static_cast<int>(std::ceil(b.max.x - 1e-3f));
    const int top = static_cast<int>(std::floor(static_cast<float>(outputHeight) - b.max.y + 1e-3f));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(outputHeight) - b.min.y - 1e-3f));
    return PixelRect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  }
  return std::nullopt;
}

}  // namespace engine
