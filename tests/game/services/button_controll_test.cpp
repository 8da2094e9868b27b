// The pressed look of buttons, sliding off to cancel, and pictures that let touches through.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "game/scenes/button_look.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/services/button_controll.hpp"
#include "game/services/graphic_ignore_raycast.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

class ButtonControllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().AddSystem(&engine::EventSystem::Get());
    engine::Runtime::Get().AddSystem(&engine::AnimationSystem::Get());
    engine::RegisterUiAnimationProperties();
    engine::Screen::SetSize(1080, 1920);
    canvas = scenes::MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&engine::AnimationSystem::Get());
    engine::Runtime::Get().RemoveSystem(&engine::EventSystem::Get());
  }

  /// A 300 x 300 button at the screen's centre with the press feedback; counts its clicks.
  engine::Button* MakeButton(bool changeInteractable = true) {
    engine::Button* b =
        scenes::MakeButton(canvas, "Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300}, nullptr, "");
    b->listeners.push_back([this] { ++clicks; });
    scenes::AddPressFeedback(b->gameObject(), changeInteractable);
    control = b->gameObject()->GetComponent<ButtonControll>();
    animator = b->gameObject()->GetComponent<engine::Animator>();
    return b;
  }

  void Push(engine::InputType type, Vec2 p) {
    engine::Runtime::Get().PushInput({type, p});
    Frames(1);
  }
  void Press(Vec2 p = kOn) { Push(engine::InputType::PointerDown, p); }
  void MoveTo(Vec2 p) { Push(engine::InputType::PointerMove, p); }
  void Release(Vec2 p = kOn) { Push(engine::InputType::PointerUp, p); }
  /// Runs `n` frames and returns the largest x scale the button showed in them.
  float Frames(int n) {
    float most = 0;
    for (int i = 0; i < n; ++i) {
      engine::Runtime::Get().Step(16667);
      if (control) most = std::max(most, control->transform().scale.x);
    }
    return most;
  }
  float Scale() const { return control->transform().scale.x; }
  bool LookOn() const { return animator->GetBool("bPointerIn"); }

  static constexpr Vec2 kOn{540, 960};
  static constexpr Vec2 kOff{540 + 400, 960};
  GameObject* canvas = nullptr;
  ButtonControll* control = nullptr;
  engine::Animator* animator = nullptr;
  int clicks = 0;
};

TEST_F(ButtonControllTest, ATapSquashesWhileHeldSpringsBackAndClicks) {
  engine::Button* button = MakeButton();
  Press();
  EXPECT_TRUE(LookOn());
  EXPECT_TRUE(control->bPointerIn);
  EXPECT_FALSE(control->bPointerUp);
  Frames(8);
  EXPECT_NEAR(Scale(), scenes::kPressedScale, 0.005f);
  EXPECT_EQ(clicks, 0);

  Release();
  EXPECT_FALSE(LookOn());
  EXPECT_TRUE(control->bPointerUp);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(Frames(30), 1.02f) << "the return overshoots a little";
  EXPECT_NEAR(Scale(), 1, 1e-4f);
  EXPECT_TRUE(button->interactable);

  // The hover stays on the button after the tap; a touch elsewhere later must not count as
  // sliding off it.
  Press(kOff);
  Release(kOff);
  Frames(30);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_NEAR(Scale(), 1, 1e-4f);
}

TEST_F(ButtonControllTest, AButtonHiddenByItsOwnClickIsFullSizeWhenShownAgain) {
  engine::Button* button = MakeButton();
  GameObject* o = button->gameObject();
  button->listeners.push_back([o] { o->SetActive(false); });
  Press();
  Frames(8);
  Release();
  Frames(30);
  o->SetActive(true);
  Frames(30);
  EXPECT_NEAR(Scale(), 1, 1e-4f);
}

TEST_F(ButtonControllTest, SlidingOffCancelsUntilTheNextPress) {
  engine::Button* button = MakeButton();
  Press();
  Frames(8);
  MoveTo(kOff);
  EXPECT_FALSE(LookOn());
  EXPECT_FALSE(control->bPointerIn);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(animator->IsInState("Highlighted"));

  // Coming back over the button and letting go there clicks nothing.
  MoveTo(kOn);
  Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(control->bPointerUp);
  EXPECT_FALSE(button->interactable);
  Frames(30);
  EXPECT_NEAR(Scale(), 1, 1e-4f);

  // The next press restores it and is a normal tap.
  Press();
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(LookOn());
  Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControllTest, WithoutChangeInteractableTheGameKeepsControlOfInteractivity) {
  struct Case {
    bool interactable;
    bool look;  ///< the press shows the pressed look
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.interactable ? "interactable" : "not interactable");
    engine::Button* button = MakeButton(false);
    button->interactable = c.interactable;
    Press();
    EXPECT_EQ(LookOn(), c.look);
    EXPECT_EQ(control->bPointerIn, c.look);
    Frames(8);
    EXPECT_EQ(Scale() < 0.95f, c.look);
    MoveTo(kOff);
    Release(kOff);
    Frames(30);
    EXPECT_EQ(button->interactable, c.interactable);
    EXPECT_FALSE(animator->IsInState("Highlighted"));
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    engine::Destroy(button->gameObject());
    control = nullptr;
    Frames(1);
  }
}

TEST_F(ButtonControllTest, ASecondPressWhileOneIsHeldIsIgnored) {
  engine::Button* button = MakeButton();
  Press();
  MoveTo(kOff);
  ASSERT_FALSE(button->interactable);
  // One pointer reaches the game; a second finger's press is delivered straight to the script.
  control->OnPointerDown({kOn, kOn, {0, 0}});
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(control->bPointerIn);
  EXPECT_FALSE(LookOn());
  Release(kOff);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonControllTest, AMarkedPictureLetsThePressThroughToTheButtonBehind) {
  MakeButton();
  // A picture that takes hits (scene pictures usually do not), lying over the button.
  GameObject* label = engine::CreateObject("Sparkle", canvas);
  scenes::Place(label, {0.5f, 0.5f}, {0, 0}, {200, 200});
  scenes::AddImage(label, nullptr)->raycastTarget = true;
  Press();
  Release();
  EXPECT_EQ(clicks, 0) << "an unmarked picture on top takes the press";

  label->AddComponent<GraphicIgnoreRaycast>();
  Press();
  EXPECT_TRUE(LookOn());
  Release();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
