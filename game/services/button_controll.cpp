#include "game/services/button_controll.hpp"

void ButtonControll::Start() {
  anim = gameObject()->GetComponent<engine::Animator>();
  btn = gameObject()->GetComponent<engine::Button>();
}

void ButtonControll::FindPartsIfMissing() {
  if (anim.Missing()) anim = gameObject()->GetComponent<engine::Animator>();
  if (btn.Missing()) btn = gameObject()->GetComponent<engine::Button>();
}

void ButtonControll::ShowPressed(bool pressed) {
  if (engine::Animator* a = anim.Get()) a->SetBool("bPointerIn", pressed);
}

void ButtonControll::OnPointerDown(const engine::PointerEvent&) {
  FindPartsIfMissing();
  engine::Button* button = btn.Get();
  if (!changeInteractable && button && !button->interactable) return;
  // The event system delivers one pointer; a second press while one is held (a second finger
  // on devices that report it) must not restart the look.
  if (!bPointerUp) return;
  if (button) button->interactable = true;
  bPointerIn = true;
  bPointerUp = false;
  ShowPressed(true);
}

void ButtonControll::OnPointerUp(const engine::PointerEvent&) {
  FindPartsIfMissing();
  // Every release, also one after the finger has left the button.
  bPointerIn = false;
  bPointerUp = true;
  ShowPressed(false);
}

void ButtonControll::OnPointerExit(const engine::PointerEvent&) {
  // Only the finger leaving while its press shows the pressed look counts. The event system keeps
  // the hover on the last control touched until the next touch lands elsewhere, and that late
  // exit must not switch off or wobble a button the player is no longer touching.
  if (!bPointerIn) return;
  FindPartsIfMissing();
  bPointerIn = false;
  ShowPressed(false);
  if (!changeInteractable) return;
  if (engine::Button* button = btn.Get()) button->interactable = false;
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Highlighted");
}
