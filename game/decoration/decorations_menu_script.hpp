#pragma once
// The decorations menu along the bottom of the workshop: it slides in when decorating begins and
// shows one of its two pages.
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
  bool bMenuShown = false;

  const engine::MessageTable& Messages() const override;
  /// Slides the menu in (once).
  void ShowBotttomMenu();
  /// Shows page 1 or 2.
  void ChangeBottomMenu(int page);
  /// A rewarded video for a decoration was watched to the end.
  void EndWatchingVideoDecoration();

 private:
  engine::Sequence SlideIn();
};
