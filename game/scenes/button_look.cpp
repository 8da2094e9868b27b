#include "game/scenes/button_look.hpp"

#include "engine/anim/builder.hpp"
#include "engine/ui/ui.hpp"
#include "game/services/button_controll.hpp"

namespace scenes {

using engine::ClipBuilder;
using engine::ControllerBuilder;
using engine::Ease;

engine::ControllerPtr PressedLookController() {
  static const engine::ControllerPtr controller = [] {
    // Down fast, so the squash is already visible in a short tap.
    auto pressed = ClipBuilder("ButtonPressed", 0.08f)
                       .Track("", "scale").Key(0, 1).Key(0.08f, kPressedScale, Ease::Out).Done()
                       .Build();
    // Up past the rest size and settle: the button feels like soft candy.
    auto released = ClipBuilder("ButtonReleased", 0.3f)
                        .Track("", "scale")
                        .Key(0, kPressedScale)
                        .Key(0.11f, 1.06f, Ease::Out)
                        .Key(0.22f, 0.98f, Ease::InOut)
                        .Key(0.3f, 1, Ease::InOut)
                        .Done()
                        .Build();
    // The finger slid off: a jelly wobble out of the squash, wide then tall, back to rest.
    auto wobble = ClipBuilder("ButtonHighlighted", 0.4f)
                      .Track("", "scale.x")
                      .Key(0, kPressedScale)
                      .Key(0.1f, 1.1f, Ease::Out)
                      .Key(0.2f, 0.96f, Ease::InOut)
                      .Key(0.3f, 1.02f, Ease::InOut)
                      .Key(0.4f, 1, Ease::InOut)
                      .Done()
                      .Track("", "scale.y")
                      .Key(0, kPressedScale)
                      .Key(0.1f, 0.95f, Ease::Out)
                      .Key(0.2f, 1.06f, Ease::InOut)
                      .Key(0.3f, 0.98f, Ease::InOut)
                      .Key(0.4f, 1, Ease::InOut)
                      .Done()
                      .Build();
    return ControllerBuilder()
        .State("Idle", nullptr)
        .State("Pressed", pressed)
        .State("Released", released)
        .State("Highlighted", wobble)
        .Bool("bPointerIn")
        .Trigger("Highlighted")
        // The wobble first: it consumes its trigger before a new press can squash the button,
        // so a stale trigger never wobbles a button that is held down.
        .TransitionFromAny("Highlighted").WhenTrigger("Highlighted")
        .TransitionFromAny("Pressed").WhenBool("bPointerIn", true)
        .Transition("Pressed", "Released").WhenBool("bPointerIn", false)
        .Transition("Released", "Idle").AtEnd()
        .Transition("Highlighted", "Idle").AtEnd()
        .Build();
  }();
  return controller;
}

void AddPressFeedback(engine::GameObject* button, bool changeInteractable) {
  if (!button) return;
  if (auto* existing = button->GetComponent<ButtonControll>()) {
    existing->changeInteractable = changeInteractable;
    return;
  }
  auto* animator = button->AddComponent<engine::Animator>(PressedLookController());
  // A click that hides the button (or its panel) stops the animator mid-squash. Carrying on when
  // it is shown again lets the release spring finish; starting over would leave it small.
  animator->keepStateOnDisable = true;
  auto* control = button->AddComponent<ButtonControll>();
  control->changeInteractable = changeInteractable;
  if (auto* b = button->GetComponent<engine::Button>()) {
    // The button tints on its own press state, which does not know about sliding off: it would
    // tint again when the finger comes back over a button that no longer clicks.
    b->pressedColor = b->normalColor;
  }
}

}  // namespace scenes
