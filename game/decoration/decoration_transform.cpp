#include "game/decoration/decoration_transform.hpp"

#include "engine/camera.hpp"
#include "engine/ui/ui_world.hpp"

const engine::MessageTable& DecorationTransform::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<DecorationTransform>({
      {"ButtonDeleteClicked", &DecorationTransform::ButtonDeleteClicked},
  });
  return table;
}

void DecorationTransform::Awake() {
  group = gameObject()->GetComponent<engine::GroupFader>();
  if (engine::GroupFader* g = group.Get()) {
    g->alpha = 0;
    g->interactable = false;
  }
  if (engine::UiImage* box = BoxImage.Get()) startSizeDelta = box->gameObject()->Rect().size;
}

void DecorationTransform::Start() { bDecorationTransformButtonDown = false; }

void DecorationTransform::Update() {}

void DecorationTransform::ShowDecorationTransformTool() {}

void DecorationTransform::HideDecorationTransformTool() {}

void DecorationTransform::ResetDecorationTransform() {
  engine::UiImage* box = BoxImage.Get();
  if (!box) return;
  box->gameObject()->transform.rotation = 0;
  box->gameObject()->Rect().size = startSizeDelta;
}

void DecorationTransform::ButtonDeleteClicked() {}

void DecorationTransform::ButtonScale_PointerDown(const engine::PointerEvent&) {}

void DecorationTransform::ButtonScale_PointerDrag(const engine::PointerEvent&) {}

void DecorationTransform::PickAt(engine::Vec2) {}

engine::Vec3 DecorationTransform::WorldPosition() const { return engine::UiWorldPosition(gameObject()); }

engine::Vec2 DecorationTransform::HandleScreenPosition() const {
  const engine::GameObject* h = ButtonScale.Get();
  return h ? engine::UiScreenPosition(h) : engine::Vec2{0, 0};
}

engine::Vec2 DecorationTransform::DeleteScreenPosition() const {
  const engine::GameObject* d = ButtonDelete.Get();
  return d ? engine::UiScreenPosition(d) : engine::Vec2{0, 0};
}

bool DecorationTransform::IsShown() const {
  const engine::GroupFader* g = group.Get();
  return g && g->alpha >= 1 && g->interactable;
}

engine::Sequence DecorationTransform::_ShowDecorationTransformTool() { co_return; }

engine::Sequence DecorationTransform::_HideDecorationTransformTool() { co_return; }

void DecorationScaleHandle::OnPointerDown(const engine::PointerEvent& e) {
  if (DecorationTransform* t = tool.Get()) t->ButtonScale_PointerDown(e);
}

void DecorationScaleHandle::OnDrag(const engine::PointerEvent& e) {
  if (DecorationTransform* t = tool.Get()) t->ButtonScale_PointerDrag(e);
}
