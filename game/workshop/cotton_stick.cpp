/*
 * The drag handlers raise bDrag and bAddCotton and reset timeStop; Update reads them each frame to
 * move the stick, grow percent and switch the winding animation. When percent reaches 1,
 * CompleteWinding clears the drag state and starts the Finish sequence, which glides the stick to
 * its end place and messages the main camera's object. If the shared bEnableDrag was left false, a
 * tutorial message must arrive before a drag can begin.
 */
#include "game/workshop/cotton_stick.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/item_counts.hpp"
#include "game/progress/parent_options.hpp"
#include "game/services/sound_manager.hpp"

// Static, so it outlives the stick: CompleteWinding leaves it false, and the next stick is refused
// drags until a tutorial handler or ResetStatics sets it again.
bool CottonStick::bEnableDrag = true;

namespace {

engine::Vec3 Lerp3(engine::Vec3 a, engine::Vec3 b, float t) {
  return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
}
}  // namespace

const engine::MessageTable& CottonStick::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<CottonStick>({
      {"StartTutorial", &CottonStick::StartTutorial},
      {"TutorialCottonStickAnimationFinished", &CottonStick::TutorialCottonStickAnimationFinished},
      {"AddCottonFinished", &CottonStick::AddCottonFinished},
  });
  return table;
}

engine::GameObject* CottonStick::StickArea() const { return gameObject()->Find("Stick"); }

void CottonStick::SetStickColliderEnabled(bool enabled) {
  if (engine::GameObject* area = StickArea()) {
    if (auto* c = area->GetComponent<engine::Collider2D>()) c->SetEnabled(enabled);
  }
}

void CottonStick::StartTutorial() {
  bTutorial = true;
  bEnableDrag = true;
  if (engine::Animator* a = animCottonStick.Get()) {
    a->SetEnabled(true);
    a->Play("tutorial");
  }
}

void CottonStick::TutorialCottonStickAnimationFinished() {
  if (engine::Animator* a = animCottonStick.Get()) a->SetEnabled(true);
  bTutorial = false;
  bEnableDrag = true;
  SetStickColliderEnabled(true);
  Invoke("StartTutorial", 9.0f);
}

// Ending the tutorial and cancelling its pending repeat come before the guard, so even a refused
// drag puts the hint away. The bDrag test keeps a second begin from restarting a drag already
// under way.
void CottonStick::OnBeginDrag(const engine::PointerEvent& e) {
  if (bTutorial) {
    SetStickColliderEnabled(true);
    bTutorial = false;
    if (engine::Animator* a = animCottonStick.Get()) a->Play("Default");
  }
  CancelInvoke("StartTutorial");
  if (!bEnableDrag || bDrag || bFinished) return;
  bDrag = true;
  m_lastDragPosition = e.position;
  if (engine::Animator* a = animCottonStick.Get()) a->SetBool("AddCotton", true);
}

void CottonStick::OnDrag(const engine::PointerEvent& e) {
  if (!bDrag) return;
  // Winding needs a real change of position, but the stop timer is cleared by each drag event,
  // moved or not.
  if (e.position.x != m_lastDragPosition.x || e.position.y != m_lastDragPosition.y) bAddCotton = true;
  m_lastDragPosition = e.position;
  timeStop = 0;
}

void CottonStick::OnEndDrag(const engine::PointerEvent&) {
  // After CompleteWinding bDrag is already false, so lifting the finger then changes nothing.
  if (!bDrag || bFinished) return;
  if (engine::Animator* a = animCottonStick.Get()) a->SetBool("AddCotton", false);
  bAddCotton = false;
  bDrag = false;
}

void CottonStick::Update() {
  if (!bDrag || !bEnableDrag) return;
  if (progress::IsOn(progress::ParentOption::HoldToWind)) {
    // The grown-ups' option: a finger resting on the stick winds as a moving one does.
    bAddCotton = true;
    // Cleared every frame, so the half-second stop below is not reached while the option is on.
    timeStop = 0;
  }
  const float dt = engine::Time::Delta();
  engine::Animator* anim = animCottonStick.Get();
  engine::GameObject* head = AddCottonTarget.Get();
  const engine::Vec2 pointer = engine::Runtime::Get().Input().pointer;
  x = pointer.x;
  y = pointer.y;

  const engine::Vec3 stickPos = engine::UiWorldPosition(gameObject());
  const engine::Vec3 headPos = head ? engine::UiWorldPosition(head) : stickPos;
  // The offset from the stick's origin to its head: it is added so that the head is what follows
  // the pointer and is kept in the bowl, then subtracted again to place the stick itself.
  const engine::Vec3 off{headPos.x - stickPos.x, headPos.y - stickPos.y, headPos.z - stickPos.z};
  engine::Vec3 p{x, y, 0};
  if (const engine::Camera* cam = engine::Camera::Main()) p = cam->ScreenToWorldPoint({x, y, 10});
  p = {p.x + off.x, p.y + off.y, p.z + off.z};
  // The head stays in the bowl.
  if (p.x < kBowlLeft) {
    p = {kBowlLeft, p.y, headPos.z};
  } else if (p.x > kBowlRight) {
    p = {kBowlRight, p.y, headPos.z};
  }
  if (p.y < kBowlBottom) {
    p = {p.x, kBowlBottom, headPos.z};
  } else if (p.y > kBowlTop) {
    p = {p.x, kBowlTop, headPos.z};
  }
  // The share of the remaining way covered this frame: 0.02 s at speed 10 gives 0.2. A 0.3 s frame
  // would give 3, and the clamp to 1 keeps the stick from overshooting.
  const float follow = std::clamp(dt * static_cast<float>(mouseFollowSpeed), 0.0f, 1.0f);
  engine::SetUiWorldPosition(gameObject(), Lerp3(stickPos, {p.x - off.x, p.y - off.y, p.z - off.z}, follow));

  // bAddCotton stays set between drag events, so this timer is what notices a resting finger: half
  // a second without an event stops the winding.
  if (timeStop > 0.5f) {
    bAddCotton = false;
    if (anim) anim->SetBool("AddCotton", false);
  } else {
    // Read again after the move, so the height test and the strand use this frame's place; a head
    // still gliding down from above kWindBelowY winds nothing yet.
    const engine::Vec3 headNow = head ? engine::UiWorldPosition(head) : engine::UiWorldPosition(gameObject());
    if (bAddCotton && headNow.y < kWindBelowY) {
      // From 0.3 at 0.075 a second, the full 1.0 takes about 9.3 seconds of winding; pauses keep
      // what was gained.
      percent += dt * addCottonSpeed;
      if (anim) anim->SetBool("AddCotton", true);
      if (percent >= 1.0f) {
        CompleteWinding();
      } else {
        if (engine::UiImage* shape = CottonShape.Get()) {
          // Shown only past 0.35, about 0.7 seconds into the winding; the scale is already being
          // set while it is hidden.
          if (!shape->enabled() && percent > 0.35f) shape->SetEnabled(true);
          shape->gameObject()->transform.scale = {percent, percent, percent};
        }
        if (engine::UiImage* strand = AddCottonImage.Get()) engine::SetUiWorldPosition(strand->gameObject(), headNow);
      }
    } else if (anim) {
      anim->SetBool("AddCotton", false);
    }
  }
  if (GameData::SelectedFlavor == progress::kMagicFlavor) StepMagicColour();
  timeStop += dt;
}

void CottonStick::StepMagicColour() {
  // Each channel bounces between the ends by 5 a frame, whatever the frame's length. From its
  // start of 240, b goes 245, 250, 255; passing 250 turns the step to -5, and it falls to 5 before
  // turning up again. The differing start values keep the channels out of step.
  auto step = [](int& value, int& dir) {
    value += dir;
    if (value > 250) {
      dir = -5;
    } else if (value < 10) {
      dir = 5;
    }
  };
  step(g, dirG);
  step(r, dirR);
  step(b, dirB);
  if (engine::UiImage* strand = AddCottonImage.Get()) {
    strand->color = {static_cast<float>(std::clamp(r, 0, 255)) / 255.0f, static_cast<float>(std::clamp(g, 0, 255)) / 255.0f,
                     static_cast<float>(std::clamp(b, 0, 255)) / 255.0f, 1.0f};
  }
}

// The flags are cleared before the sequence starts, so Update returns early from the next frame
// and cannot pull the stick back to the pointer during the glide.
void CottonStick::CompleteWinding() {
  bFinished = true;
  if (engine::Animator* a = animCottonStick.Get()) a->SetBool("AddCotton", false);
  bAddCotton = false;
  bDrag = false;
  bEnableDrag = false;
  SetStickColliderEnabled(false);
  AddCottonFinished();
}

void CottonStick::AddCottonFinished() { StartSequence("AddCottonFinished", Finish()); }

engine::Sequence CottonStick::Finish() {
  float timeMove = 0;
  if (engine::Animator* a = animCottonStick.Get()) a->Play("AddCottonFinished");
  co_await engine::Wait(0.5f);
  engine::GameObject* self = gameObject();
  engine::GameObject* grandparent = self->Parent() ? self->Parent()->Parent() : nullptr;
  if (engine::GameObject* holder = grandparent ? grandparent->Find("DecorationsHolder") : nullptr) {
    // Moved under the holder before the glide, keeping its place so that it does not jump; if the
    // holder is not found the stick glides under its old parent.
    engine::SetParentKeepingPlace(self, holder, 0);
  }
  const engine::Vec3 endPos{kEndX, kEndY, 0};
  co_await engine::Wait(0.2f);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_Sound(sound->CottonDone);
  // Lasts about a third of a second. Each step starts from the current place, so the pull grows:
  // with 0.1 s frames the shares are 0.3, 0.6, 0.9 and 1, leaving 0.7, 0.28, 0.028 and then
  // nothing of the way. The cap at 1 makes the last step land exactly on endPos.
  while (timeMove < 1) {
    timeMove += engine::Time::Delta() * 3;
    co_await engine::EndOfFrame();
    const engine::Vec3 now = engine::UiWorldPosition(gameObject());
    engine::SetUiWorldPosition(gameObject(), Lerp3(now, endPos, std::min(timeMove, 1.0f)));
  }
  // Sent before the long wait, so the controller can go on while the stick's animator runs for
  // another 4.6 seconds.
  if (engine::Camera* cam = engine::Camera::Main()) engine::SendMessage(cam->gameObject(), "AddCottonFinished");
  co_await engine::Wait(4.6f);
  if (engine::Animator* a = animCottonStick.Get()) a->SetEnabled(false);
}
