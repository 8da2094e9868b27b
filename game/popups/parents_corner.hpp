#pragma once
/// The parents' corner: a popup for grown-ups, reached from the home screen's small corner button
/// by a press held about two seconds (a child's tap does nothing) and then the grown-up gate. It
/// switches the music and the effects (the sound settings as everywhere), the grown-ups' options
/// (game/progress/parent_options.hpp), opens the privacy page directly (the grown-up has just
/// passed the gate), says what the game keeps on the device, and starts the game again from
/// scratch after a second confirmation.
///
/// The corner is the popup "PopUps/PopUpParents" of the home scene's "Canvas", opened and closed
/// through the scene's MenuManager; the back key closes it like any popup. Main thread only.
#include <functional>

#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

/// Sends its target's message once a press on this object has been held `holdSeconds` without
/// being released; a shorter press, however many, sends nothing. The press may wander.
class HoldToOpen : public engine::Script, public engine::PointerHandler {
 public:
  float holdSeconds = 2.0f;
  engine::MessageTarget onHeld;

  void Update() override;
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  bool Holding() const { return m_down; }

 private:
  bool m_down = false;
  bool m_sent = false;
  double m_downAt = 0;
};

class ParentsCorner : public engine::Script {
 public:
  /// Seconds the gate takes to close before the corner opens.
  static constexpr float kAfterGateSeconds = 0.35f;

  const engine::MessageTable& Messages() const override;

  /// Asks the gate, and opens the corner once it was passed. False when the scene has no corner.
  static bool AskAndOpen();
  /// Opens the corner now, showing every switch as it stands.
  void Open();

  void ToggleMusic();
  void ToggleEffects();
  void ToggleHoldToWind();
  void ToggleLargeTargets();
  void ToggleReducedMotion();
  /// The privacy page, without a second gate.
  void OpenPrivacy();
  /// The first press of "start again": asks once more.
  void StartAgain();
  /// The second press: the progress is forgotten and the game starts over at the home screen.
  void ConfirmStartAgain();
  /// Keeps everything and hides the question.
  void KeepProgress();
  void ButtonCloseClicked();

  /// Shows each switch's mark to match its setting, and hides the start-again question.
  void ShowSettings();

 private:
  static ParentsCorner* Find();
  /// Runs on the popup manager's scheduler (this object is hidden until it opens); a member, as
  /// the fuzzers' compiler cannot build a static coroutine.
  engine::Sequence OpenLater();
  void ShowSwitch(const char* row, bool on);
  void ShowQuestion(bool shown);
};
