#pragma once
// The decorations menu along the bottom of the workshop: it slides in when decorating begins and
// shows one of its two pages.
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class DecorationsMenuScript : public engine::Script {
 public:
  /// The panel that slides in from below the screen.
  engine::Ref<engine::GameObject> BottomMenu;
  /// Page 1 (on the candy) and page 2 (around it).
  engine::Ref<engine::GameObject> Page1, Page2;
  /// The chosen pictures around the candy, handed to the eating scene.
  engine::Ref<engine::UiImage> Background, Bow, CottonBag;
  int activePage = 1;
  /// A decoration to copy: picture, circle collider, body and Decoration.
  engine::Ref<engine::GameObject> prefabDecotation;
  /// The colliders of the stick decorations and of the toys placed, in placing order.
  std::vector<engine::Ref<engine::CircleCollider2D>> decorationsGroup1, decorationsGroup2;
  /// The bottom menu's page: 1 or 2.
  int MenuNo = 1;
  bool bMenuShown = false;

  const engine::MessageTable& Messages() const override;
  /// Slides the menu in (once).
  void ShowBotttomMenu();
  /// Shows page 1 or 2.
  void ChangeBottomMenu(int page);
  /// A rewarded video for a decoration was watched to the end.
  void EndWatchingVideoDecoration();
  /// Takes a deleted decoration's collider off the current page's list (no change if absent).
  void RemoveFromDecorationsList(engine::CircleCollider2D* col);

 private:
  engine::Sequence SlideIn();
};
