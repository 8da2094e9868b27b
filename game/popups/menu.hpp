#pragma once
// A popup panel: plays the panel's open and close animations and holds the click blocker's
// overlay on while they play, so nothing is pressed half-way through. The animations end by
// calling MenuOpened and MenuClosed (animation events on the panel's object).
//
// Panels are opened and closed through the scene's MenuManager on "Canvas", never directly, so
// the open-popup record and the back-key stack stay right.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class Menu : public engine::Script {
 public:
  /// The panel's own animator (triggers "tOpen" and "tClose").
  engine::Ref<engine::Animator> _animtor;
  /// The click blocker's overlay.
  engine::Ref<engine::GroupFader> BlockAll;

  void Awake() override;
  void Start() override;
  const engine::MessageTable& Messages() const override;

  void OpenMenu();
  void CloseMenu();
  /// The end of the open animation: input comes back.
  void MenuOpened();
  /// The end of the close animation: input comes back and the panel goes away.
  void MenuClosed();
  void ResetObject();
  /// Deactivates the active object named `objectName`, if there is one (for animation events).
  void DisableObject(const std::string& objectName);
  /// For the panel's own close button: closes this panel through the scene's MenuManager.
  void CloseThisMenu();

 private:
  void FindOverlayIfMissing();
  void SetBlocking(bool blocking);
};
