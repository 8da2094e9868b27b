#pragma once
// The workshop on its first decorating page with decorations placed by hand, as the menu places
// them: copies of the scene's template under the candy's holder (or the toys' holder), the new one
// made the tool's active decoration at z -1 with the tool shown round it. Pointer helpers work in
// world units (192 screen pixels a unit on the 1080 x 1920 test screen, origin at its centre).
#include <string>

#include "engine/instantiate.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace decoration_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class DecoratingFixture : public workshop_test::WorkshopFixture {
 protected:
  /// Phase 10 with candy shape `shape`, the tool taking presses.
  void Decorate(int shape = 1) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ToDecorating(shape));
    FindHolders();
  }
  /// The candy's holder and the toys' holder of the workshop on its decorating page.
  void FindHolders() {
    ASSERT_TRUE(Tool().bMoveDecoratins);
    holder = engine::Find("Canvas/CandyArea/DecorationsHolder");
    ASSERT_NE(holder, nullptr);
    toys = holder->Find("ToysHolder");
    if (!toys) {
      toys = engine::CreateObject("ToysHolder", holder);
      toys->Rect().Stretch();
    }
  }

  DecorationTransform& Tool() { return *G().decorationTransform.Get(); }
  DecorationsMenuScript& Menu() { return *G().decorationsMenu.Get(); }
  engine::GroupFader& Fader() { return *Tool().group.Get(); }
  GameObject* Active() { return Tool().ActiveDecoration.Get(); }
  static Decoration& D(GameObject* o) { return *o->GetComponent<Decoration>(); }
  static Vec3 At(GameObject* o) { return engine::UiWorldPosition(o); }
  static engine::Rigidbody2D& Body(GameObject* o) { return *o->GetComponent<engine::Rigidbody2D>(); }

  /// A copy of the template under `parent` at world (x, y), made active and the tool shown.
  GameObject* Place(Vec2 world, GameObject* parent = nullptr, bool toy = false) {
    if (!parent) parent = toy ? toys : holder;
    GameObject* copy = engine::Instantiate(Menu().prefabDecotation.Get(), parent);
    engine::SetUiWorldPosition(copy, {world.x, world.y, 0});
    copy->Rect().size = Tool().startSizeDelta - Vec2{20, 20};
    if (GameObject* old = Active()) DecorationTransform::SetWorldZ(old, 0);
    Tool().ActiveDecoration = copy;
    Tool().ResetDecorationTransform();
    Tool().ShowDecorationTransformTool();
    if (toy) {
      copy->SetSiblingIndex(parent->ChildCount() - 1);
      Menu().decorationsGroup2.emplace_back(copy->GetComponent<engine::CircleCollider2D>());
    } else {
      copy->SetSiblingIndex(parent->ChildCount() - 5);
      Menu().decorationsGroup1.emplace_back(copy->GetComponent<engine::CircleCollider2D>());
    }
    DecorationTransform::SetWorldZ(copy, -1);
    game->Frames(1);
    return copy;
  }
  /// Every placed decoration gone, nothing active, the tool hidden: a fresh candy.
  void Clear() {
    for (GameObject* parent : {holder, toys}) {
      for (const auto& child : parent->Children()) {
        if (child->GetComponent<Decoration>()) engine::Destroy(child.get());
      }
    }
    Menu().decorationsGroup1.clear();
    Menu().decorationsGroup2.clear();
    Tool().ActiveDecoration.Reset();
    Tool().bDecorationTransformButtonDown = false;
    Tool().HideDecorationTransformTool();
    Settle();
  }
  /// Runs until the tool's fade has finished.
  void Settle() { Run(0.5); }

  static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }
  static Vec2 Screen(Vec3 world) { return Screen(Vec2{world.x, world.y}); }
  void PressAt(Vec2 world) { Press(Screen(world)); }
  void MoveToWorld(Vec2 world) { MoveTo(Screen(world)); }
  /// Presses a little left of the decoration's middle and moves to its middle, past the drag
  /// threshold: its drag has begun, the finger on its middle.
  void Grab(GameObject* o) {
    const Vec3 p = At(o);
    PressAt({p.x - 0.1f, p.y});
    MoveToWorld({p.x, p.y});
  }

  GameObject* holder = nullptr;
  GameObject* toys = nullptr;
};

}  // namespace decoration_test
