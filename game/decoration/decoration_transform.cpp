/*
 * Runs the frame that selects, resizes, turns and deletes one decoration at a time. A press goes
 * from Update to PickAt, which chooses the active decoration, gives it a reference to this tool so
 * it can be dragged, fits the frame to it and starts the fade-in. Dragging the handle reshapes the
 * frame first and then copies the result to the active decoration, while a dragged decoration
 * calls back through FollowDecoration. Showing and hiding are sequences sharing one fader, so each
 * stops the other before it starts.
 */
#include "game/decoration/decoration_transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_picking.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/sound_manager.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

Decoration* DecorationOf(GameObject* o) { return o ? o->GetComponent<Decoration>() : nullptr; }

}  // namespace

// Maps message names to methods. The table is built on the first call and shared by later ones, so
// a renamed method needs its string checked as well.
const engine::MessageTable& DecorationTransform::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<DecorationTransform>({
      {"ButtonDeleteClicked", &DecorationTransform::ButtonDeleteClicked},
      {"ShowDecorationTransformTool", &DecorationTransform::ShowDecorationTransformTool},
      {"HideDecorationTransformTool", &DecorationTransform::HideDecorationTransformTool},
      {"ResetDecorationTransform", &DecorationTransform::ResetDecorationTransform},
  });
  return table;
}

void DecorationTransform::Awake() {
  group = gameObject()->GetComponent<engine::GroupFader>();
  if (engine::GroupFader* g = group.Get()) {
    g->alpha = 0;
    g->interactable = false;
  }
  // Remembered before picking or the handle can change the frame; ResetDecorationTransform returns
  // to this size.
  if (engine::UiImage* box = BoxImage.Get()) startSizeDelta = box->gameObject()->Rect().size;
  ControlsTakePresses(false);
}

void DecorationTransform::ControlsTakePresses(bool take) {
  // A tool faded right out is not there for the child: its controls neither take presses nor
  // stand in the way of the decorations under them.
  if (engine::GroupFader* g = group.Get()) g->blocksInput = take;
  // PickAt stops at a hit on the tool's layer, so a control there with its collider left on would
  // swallow presses while invisible.
  for (GameObject* control : {ButtonScale.Get(), ButtonDelete.Get()}) {
    if (!control) continue;
    for (auto* c : control->GetComponents<engine::Collider2D>()) c->SetEnabled(take);
  }
}

void DecorationTransform::Start() {
  bDecorationTransformButtonDown = false;
  // How far the handle stands from the centre for the frame's own size: the frame's half
  // diagonal over the handle's x offset, so holding the handle where it started keeps the size.
  const engine::UiImage* box = BoxImage.Get();
  const GameObject* handle = ButtonScale.Get();
  if (!box || !handle) return;
  const float dx = engine::UiWorldPosition(handle).x - engine::UiWorldPosition(box->gameObject()).x;
  // A frame 200 wide with its handle 1 unit to the side gives 141. A handle at (1, -1) is about
  // 1.414 units away, and 1.414 * 141 is about 199, the starting size again. An offset near zero
  // would blow up the division, so the ratio then keeps its earlier value.
  if (std::fabs(dx) > 1e-6f) WorldToCanvasPercent = box->gameObject()->Rect().size.x * 0.5f * 1.41f / dx;
}

void DecorationTransform::Update() {
  // While this is false, a press neither picks a decoration nor hides the tool.
  if (!bMoveDecoratins) return;
  const engine::FrameInput& input = engine::Runtime::Get().Input();
  if (input.pointerDown) PickAt(input.pointer);
}

// ---- Showing and hiding ----

void DecorationTransform::FollowDecoration(GameObject* decoration) {
  if (decoration) PlaceAt(engine::UiWorldPosition(decoration) + posOffset);
}

void DecorationTransform::ShowDecorationTransformTool() {
  FollowDecoration(ActiveDecoration.Get());
  GameObject* self = gameObject();
  // Last among its siblings, the tool is drawn over them.
  if (GameObject* parent = self->Parent()) self->SetSiblingIndex(parent->ChildCount() - 1);
  // A fade-out still running would pull alpha down against the new fade-in. Alpha itself is not
  // reset, so the fade continues from its current value: from 0.4 it needs another 0.15 seconds.
  StopAllSequences();
  StartSequence("_ShowDecorationTransformTool", _ShowDecorationTransformTool());
}

void DecorationTransform::HideDecorationTransformTool() {
  StopAllSequences();
  StartSequence("_HideDecorationTransformTool", _HideDecorationTransformTool());
}

engine::Sequence DecorationTransform::_ShowDecorationTransformTool() {
  engine::Ref<engine::GroupFader> fader = group;
  // The controls catch presses from the start of the fade, but the handle ignores drags until
  // interactable is set at its end.
  ControlsTakePresses(true);
  co_await engine::EndOfFrame();
  while (true) {
    // Fetched again after each wait, since the fader may be gone by the next frame.
    engine::GroupFader* g = fader.Get();
    if (!g) co_return;
    if (g->alpha >= 1) break;
    g->alpha += 4 * engine::Time::Delta();
    co_await engine::EndOfFrame();
  }
  if (engine::GroupFader* g = fader.Get()) {
    g->alpha = 1;
    g->interactable = true;
  }
}

engine::Sequence DecorationTransform::_HideDecorationTransformTool() {
  engine::Ref<engine::GroupFader> fader = group;
  // Switched off before the fade, so IsShown turns false and handle drags stop at once. The
  // colliders stay on until alpha reaches 0, a third of a second from full.
  if (engine::GroupFader* g = fader.Get()) g->interactable = false;
  co_await engine::EndOfFrame();
  while (true) {
    engine::GroupFader* g = fader.Get();
    if (!g) co_return;
    if (g->alpha <= 0) break;
    g->alpha -= 3 * engine::Time::Delta();
    co_await engine::EndOfFrame();
  }
  if (engine::GroupFader* g = fader.Get()) g->alpha = 0;
  ControlsTakePresses(false);
}

// Resets the frame alone; the active decoration keeps its size and rotation.
void DecorationTransform::ResetDecorationTransform() {
  engine::UiImage* box = BoxImage.Get();
  if (!box) return;
  box->gameObject()->transform.rotation = 0;
  box->gameObject()->Rect().size = startSizeDelta;
  KeepDeleteUpright();
}

bool DecorationTransform::IsShown() const {
  const engine::GroupFader* g = group.Get();
  return g && g->alpha >= 1 && g->interactable;
}

// ---- Picking ----

void DecorationTransform::PickAt(Vec2 screenPoint) {
  if (!MenuManager::activeMenu.empty()) {
    HideDecorationTransformTool();
    return;
  }
  const Vec2 world = decoration_picking::PointerWorld(screenPoint);
  const decoration_picking::Hits hits = decoration_picking::Under(world, kPickRadius, kToolLayer, kDecorationLayer);
  if (!hits.tool.empty()) {
    // Tells Decoration::OnDrag to ignore this press. The flag stays set until a later press gets
    // past this check.
    bDecorationTransformButtonDown = true;
    return;
  }
  bDecorationTransformButtonDown = false;
  const std::vector<GameObject*>& under = hits.decorations;
  if (under.empty()) {
    // ActiveDecoration is kept, so pressing the same decoration again brings the tool back through
    // the branch below.
    HideDecorationTransformTool();
    return;
  }
  // The active decoration wins wherever it stands in the list, so a press on overlapping
  // decorations does not switch away from it.
  if (GameObject* active = ActiveDecoration.Get(); active && std::find(under.begin(), under.end(), active) != under.end()) {
    if (Decoration* d = DecorationOf(active)) d->decorationTransform = this;
    ShowDecorationTransformTool();
    return;
  }
  GameObject* picked = under.front();
  if (GameObject* old = ActiveDecoration.Get()) {
    // The old decoration returns to the common depth and loses its tool reference, without which
    // it can't begin a drag.
    SetWorldZ(old, 0);
    if (Decoration* d = DecorationOf(old)) d->decorationTransform.Reset();
  }
  ActiveDecoration = picked;
  // Under sorts by ascending z, so the active decoration comes before those at 0.
  SetWorldZ(picked, -1);
  if (engine::UiImage* box = BoxImage.Get()) {
    box->gameObject()->transform.rotation = picked->transform.rotation;
    // The frame is larger than the picture by offsetSizeDelta; ButtonScale_PointerDrag subtracts
    // the same amount on the way back.
    box->gameObject()->Rect().size = picked->Rect().size + offsetSizeDelta;
  }
  KeepDeleteUpright();
  if (GameObject* parent = picked->Parent()) {
    if (parent->Name() == Decoration::kToysHolder) {
      picked->SetSiblingIndex(parent->ChildCount() - 1);
    } else if (parent->ChildCount() >= 5) {
      // Leaves the last four siblings above the picked one: of 7 children it moves to index 2.
      // With fewer than five the index would be negative, so the order is left alone.
      picked->SetSiblingIndex(parent->ChildCount() - 5);
    }
  }
  if (Decoration* d = DecorationOf(picked)) d->decorationTransform = this;
  ShowDecorationTransformTool();
}

// ---- The handle and the delete button ----

void DecorationTransform::ButtonScale_PointerDown(const engine::PointerEvent&) { SoundManager::PlayClick(); }

void DecorationTransform::ButtonScale_PointerDrag(const engine::PointerEvent& data) {
  const engine::GroupFader* g = group.Get();
  if (!g || !g->interactable) return;
  if (data.delta.x == 0 && data.delta.y == 0) return;
  engine::UiImage* box = BoxImage.Get();
  if (!box) return;
  const Vec2 p = decoration_picking::PointerWorld(data.position);
  const Vec3 c = WorldPosition();
  const HandlePose pose = HandlePoseFor({c.x, c.y}, p, WorldToCanvasPercent);
  GameObject* frame = box->gameObject();
  frame->transform.rotation = pose.rotation;
  frame->Rect().size = {pose.size, pose.size};
  KeepDeleteUpright();
  if (GameObject* active = ActiveDecoration.Get()) {
    // The size limits were applied to the frame, so the picture's own limits are those less
    // offsetSizeDelta.
    active->Rect().size = frame->Rect().size - offsetSizeDelta;
    active->transform.rotation = frame->transform.rotation;
  }
}

// Measures the angle from the pointer to the centre, so a handle at the lower right reads 135
// degrees, which counts as no turn. With the centre at (0, 0), a pointer at (1, -1) gives rotation
// 0 and one at (1, 1) gives -135 - 135 = -270, a quarter turn. Size grows with the distance and is
// held between kMinFrame and kMaxFrame.
DecorationTransform::HandlePose DecorationTransform::HandlePoseFor(Vec2 centre, Vec2 pointer, float worldToCanvas) {
  const float angle = std::atan2(centre.y - pointer.y, centre.x - pointer.x) * kDegreesPerRadian;
  const float dx = pointer.x - centre.x, dy = pointer.y - centre.y;
  float size = worldToCanvas * std::sqrt(dx * dx + dy * dy);
  if (size > kMaxFrame) size = kMaxFrame;
  if (size < kMinFrame) size = kMinFrame;
  return {angle - 135, size};
}

void DecorationTransform::ButtonDeleteClicked() {
  SoundManager::PlayClick();
  HideDecorationTransformTool();
  GameObject* active = ActiveDecoration.Get();
  if (!active) return;
  Decoration* d = DecorationOf(active);
  if (DecorationsMenuScript* menu = decorationsMenu.Get()) {
    // The menu's list is keyed by the circle collider, so the entry is removed while the object
    // still has it.
    if (auto* circle = active->GetComponent<engine::CircleCollider2D>()) menu->RemoveFromDecorationsList(circle);
  }
  // Cut before Destroy, so the decoration no longer has a tool to move.
  if (d) d->decorationTransform.Reset();
  engine::Destroy(active);
  ActiveDecoration.Reset();
}

// ---- Places ----

Vec3 DecorationTransform::WorldPosition() const { return engine::UiWorldPosition(gameObject()); }

void DecorationTransform::PlaceAt(Vec3 world) {
  GameObject* self = gameObject();
  engine::SetUiWorldPosition(self, world);
  // Written last, so the final depth is world.z whatever the call above left there.
  SetWorldZ(self, world.z);
}

// Sums the parents' z values just as the picking code does, so both agree on depth. For a world z
// of -1 under parents adding up to 2, the local z becomes -3. The object must not be null.
void DecorationTransform::SetWorldZ(GameObject* o, float z) {
  float above = 0;
  for (const GameObject* p = o->Parent(); p; p = p->Parent()) above += p->transform.position.z;
  o->transform.position.z = z - above;
}

// Must run after each change to the frame's rotation. With the frame at 30 degrees and the other
// parents at 0, the button gets -30.
void DecorationTransform::KeepDeleteUpright() {
  GameObject* del = ButtonDelete.Get();
  const engine::UiImage* box = BoxImage.Get();
  if (!del || !box) return;
  // The button is a corner of the frame and turns with it; undoing the frame's turn keeps it
  // upright on the screen.
  float above = 0;
  for (const GameObject* p = del->Parent(); p; p = p->Parent()) above += p->transform.rotation;
  del->transform.rotation = -above;
}

// Gives (0, 0) when there is no handle, which a caller can't tell from a real position there.
Vec2 DecorationTransform::HandleScreenPosition() const {
  const GameObject* h = ButtonScale.Get();
  return h ? engine::UiScreenPosition(h) : Vec2{0, 0};
}

Vec2 DecorationTransform::DeleteScreenPosition() const {
  const GameObject* d = ButtonDelete.Get();
  return d ? engine::UiScreenPosition(d) : Vec2{0, 0};
}

// Passes the handle's pointer events to the tool; with no tool set they are dropped.
void DecorationScaleHandle::OnPointerDown(const engine::PointerEvent& e) {
  if (DecorationTransform* t = tool.Get()) t->ButtonScale_PointerDown(e);
}

void DecorationScaleHandle::OnDrag(const engine::PointerEvent& e) {
  if (DecorationTransform* t = tool.Get()) t->ButtonScale_PointerDrag(e);
}
