/*
 * Moves one decoration under the finger by steering its physics body instead of setting its
 * position. OnBeginDrag makes the body solid and records the grip, OnDrag stores a target, Update
 * turns the remaining distance into a velocity, and OnEndDrag puts the body back to rest. The
 * tool's reference decides whether a drag starts and is also how the tool's frame gets carried
 * along.
 */
#include "game/decoration/decoration.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/decoration_picking.hpp"
#include "game/decoration/decoration_transform.hpp"

using engine::Vec2;
using engine::Vec3;

void Decoration::Awake() {
  rigdbody = gameObject()->GetComponent<engine::Rigidbody2D>();
  collider = gameObject()->GetComponent<engine::Collider2D>();
  m_circle = gameObject()->GetComponent<engine::CircleCollider2D>();
  destintaion = WorldPosition();
}

void Decoration::Update() {
  if (engine::CircleCollider2D* circle = m_circle.Get()) {
    // Checked even at rest, because the scale handle resizes the picture without dragging it. A
    // width of 200 gives a radius of 90.
    const float radius = gameObject()->Rect().size.x * kColliderPerSize;
    if (circle->radius != radius) circle->radius = radius;
  }
  if (!bMove) return;
  const Vec3 at = WorldPosition();
  Vec2 v{(destintaion.x - at.x) * sens, (destintaion.y - at.y) * sens};
  const float speed = std::hypot(v.x, v.y);
  // With sens 10, a target 0.5 units away gives 5 units per second; one 3 units away gives 30, cut
  // to 10 with its direction kept.
  if (speed > kMaxSpeed) v = v * (kMaxSpeed / speed);
  if (engine::Rigidbody2D* body = rigdbody.Get()) body->SetVelocity(v);
  KeepBelowTopAndFollow();
}

void Decoration::OnBeginDrag(const engine::PointerEvent& e) {
  if (!decorationTransform) return;
  const Vec2 p = decoration_picking::PointerWorld(e.position);
  const Vec3 at = WorldPosition();
  // Keeping the grip point stops the decoration from jumping its centre to the finger.
  dragOffset = {p.x - at.x, p.y - at.y, 0};
  engine::Rigidbody2D* body = rigdbody.Get();
  if (body) body->WakeUp();
  if (engine::Collider2D* c = collider.Get()) c->isTrigger = false;
  if (body) body->SetKinematic(false);
}

void Decoration::OnDrag(const engine::PointerEvent& e) {
  if (e.delta.x == 0 && e.delta.y == 0) return;
  const DecorationTransform* tool = decorationTransform.Get();
  // A press that landed on the tool's controls must not also drag the decoration beneath them.
  if (!tool || tool->bDecorationTransformButtonDown) return;
  bMove = true;
  const Vec2 p = decoration_picking::PointerWorld(e.position);
  Vec2 target{p.x - dragOffset.x, p.y - dragOffset.y};
  if (IsToy()) {
    target.x = std::fmin(std::fmax(target.x, kToyLeft), kToyRight);
    target.y = std::fmin(std::fmax(target.y, kToyBottom), kToyTop);
  }
  // Pulled no higher than the top line either: the body then comes to rest on it rather than
  // going past it in the physics step and being put back on the next frame.
  target.y = std::fmin(target.y, kTopY);
  destintaion = {target.x, target.y, 0};
}

void Decoration::OnEndDrag(const engine::PointerEvent&) {
  engine::Rigidbody2D* body = rigdbody.Get();
  if (body) body->Sleep();
  // Movement ends where the body has got to, even short of the target.
  bMove = false;
  if (engine::Collider2D* c = collider.Get()) c->isTrigger = true;
  if (body) body->SetKinematic(true);
  KeepBelowTopAndFollow();
}

bool Decoration::IsToy() const {
  const engine::GameObject* parent = gameObject()->Parent();
  return parent && parent->Name() == kToysHolder;
}

Vec3 Decoration::WorldPosition() const { return engine::UiWorldPosition(gameObject()); }

void Decoration::KeepBelowTopAndFollow() {
  Vec3 at = WorldPosition();
  if (at.y > kTopY) {
    at.y = kTopY;
    engine::SetUiWorldPosition(gameObject(), at);
  }
  if (DecorationTransform* tool = decorationTransform.Get()) tool->FollowDecoration(gameObject());
}
