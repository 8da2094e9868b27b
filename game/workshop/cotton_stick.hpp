#pragma once
// The stick the player drags over the running machine's bowl to wind the cotton. While the
// pointer keeps moving with the stick's head in the bowl, the winding grows from 0.3 to 1.0 and
// the cotton shape on the stick grows with it; then the stick stops taking drags, glides to its
// place among the decorations and tells the workshop's controller ("AddCottonFinished").
//
// Its child "Stick" has the box collider that takes the pointer; a hand animation ("tutorial")
// shows new players what to do and comes back 9 seconds after it ends until the first drag.
#include "engine/anim/animator.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class CottonStick : public engine::Script, public engine::PointerHandler {
 public:
  engine::Ref<engine::UiImage> CottonShape;
  engine::Ref<engine::Animator> animCottonStick;
  bool bDrag = false;
  /// Drags may start and be followed; false from the winding's end until the machine starts again.
  static bool bEnableDrag;
  float x = 0, y = 0;
  bool bFinished = false;
  int mouseFollowSpeed = 10;
  bool bTutorial = false;
  int r = 0, g = 120, b = 240;
  int dirR = 5, dirG = 5, dirB = 5;
  float percent = 0.3f;
  float addCottonSpeed = 0.075f;
  bool bAddCotton = false;
  float timeStop = 0;
  engine::Ref<engine::GameObject> AddCottonTarget;
  engine::Ref<engine::UiImage> AddCottonImage;

  /// The bowl: the head stays within these world coordinates while winding.
  static constexpr float kBowlLeft = -1.7f, kBowlRight = 0.9f, kBowlBottom = -3.3f, kBowlTop = -2.5f;
  /// Cotton is only wound while the head is below this world height.
  static constexpr float kWindBelowY = -1.15f;
  /// Where the finished candy stands among the decorations (world units).
  static constexpr float kEndX = 0.0f, kEndY = -2.2f;

  void Update() override;
  const engine::MessageTable& Messages() const override;

  void StartTutorial();
  void TutorialCottonStickAnimationFinished();
  void AddCottonFinished();

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

  /// The child "Stick" with the collider that takes the pointer.
  engine::GameObject* StickArea() const;
  void SetStickColliderEnabled(bool enabled);

  static void ResetStatics() { bEnableDrag = true; }

 private:
  engine::Sequence Finish();
  void CompleteWinding();
  void StepMagicColour();
  engine::Vec2 m_lastDragPosition;
};
