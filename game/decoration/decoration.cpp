#include "game/decoration/decoration.hpp"

#include "engine/ui/ui_world.hpp"
#include "game/decoration/decoration_transform.hpp"

void Decoration::Awake() { destintaion = WorldPosition(); }

void Decoration::Update() {}

void Decoration::OnBeginDrag(const engine::PointerEvent&) {}

void Decoration::OnDrag(const engine::PointerEvent&) {}

void Decoration::OnEndDrag(const engine::PointerEvent&) {}

bool Decoration::IsToy() const {
  const engine::GameObject* parent = gameObject()->Parent();
  return parent && parent->Name() == kToysHolder;
}

engine::Vec3 Decoration::WorldPosition() const { return engine::UiWorldPosition(gameObject()); }

void Decoration::KeepBelowTopAndFollow() {}
