#pragma once
// The pressed look of a button and the "slide off to cancel" rule. The script sits next to the
// button and its animator on the same object and takes the button's pointer events: a press sets
// the animator bool "bPointerIn" (the pressed look), the release clears it, and a finger that
// slides off the button clears it too, makes the button not interactable (so letting go over it
// later clicks nothing) and fires the animator trigger "Highlighted". The next press makes the
// button interactable again.
#include "engine/anim/animator.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class ButtonControll : public engine::Script, public engine::PointerHandler {
 public:
  /// True: the script switches the button's interactable flag itself (on at a press, off when
  /// the finger slides off). False: it never switches it, and presses on a button the game has
  /// made not interactable are ignored.
  bool changeInteractable = true;
  /// The finger is down on the button and has not left it.
  bool bPointerIn = false;
  /// The last press has been released; a new press is only taken while this is set.
  bool bPointerUp = true;
  /// The animator and the button on this object, looked up at start.
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> btn;

  void Start() override;

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void OnPointerExit(const engine::PointerEvent&) override;

 private:
  /// Looks the animator and the button up if they are not known yet: a press may arrive in the
  /// frame the button was made, before Start has run.
  void FindPartsIfMissing();
  void ShowPressed(bool pressed);
};
