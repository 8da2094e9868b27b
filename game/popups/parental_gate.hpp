#pragma once
/// The grown-up gate: nothing leaves the game (the store page, the privacy page, any address)
/// until a grown-up has passed it. It asks for four numbers written as words ("seven, two, five,
/// one") to be tapped as digits in that order on a keypad; a child who cannot read yet cannot
/// pass it, a grown-up does in a few seconds. A wrong digit is a strike and brings a fresh
/// challenge; the third strike closes the gate. The back key closes it like any popup. Every
/// opening draws a fresh challenge.
///
/// A random tapper passes a try with chance 10⁻⁴, so a whole opening (three tries) with about
/// 3 · 10⁻⁴: below one in a thousand.
///
/// The gate is the popup "PopUps/PopUpGate" of the scene's "Canvas" (hidden until asked for),
/// opened and closed through the scene's MenuManager. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/script.hpp"

/// One challenge and the digits tapped so far. Pure: the gate's logic, tested without a scene.
struct GateChallenge {
  static constexpr int kDigits = 4;
  static constexpr int kTries = 3;

  std::array<int, kDigits> digits{};
  int entered = 0;  ///< digits of the current try tapped correctly so far
  int strikes = 0;

  enum class Answer {
    Next,    ///< right so far, more to tap
    Passed,  ///< the whole sequence was tapped
    Wrong,   ///< a strike: the try starts over with a fresh challenge
    Closed,  ///< the third strike: the gate closes
  };

  /// A challenge drawn from `state` (a 64-bit generator's state, moved on). No digit repeats
  /// the one before it, so the words read clearly.
  static GateChallenge Draw(uint64_t& state);
  /// Taps `digit` (0..9; anything else is a wrong tap).
  Answer Press(int digit, uint64_t& state);
  /// The challenge in words, for the grown-up: "seven, two, five, one".
  std::string Words() const;
};

class ParentalGate : public engine::Script {
 public:
  /// Opens the gate (after `delaySeconds`, so a popup that is closing can finish first) and runs
  /// `onPassed` once a grown-up passed it. Nothing runs when the gate is closed or failed. False
  /// when the scene has no gate: then nothing opens at all.
  static bool Ask(std::function<void()> onPassed, float delaySeconds = 0);

  GateChallenge challenge;
  /// The generator of the challenges: seeded from the device's clock at every opening.
  uint64_t randomState = 0;

  const engine::MessageTable& Messages() const override;

  /// The keypad's buttons, with the digit as text.
  void ButtonDigitClicked(const std::string& digit);
  /// The close button: the gate closes, nothing opens.
  void ButtonCloseClicked();

  /// Opens the gate with a fresh challenge now.
  void Open();

 private:
  /// Runs on the popup manager's scheduler (this object is hidden until it opens). A member,
  /// not a static: clang 14 cannot build a static coroutine with the fuzzers' coverage.
  engine::Sequence OpenLater(float delaySeconds);
  /// The scene's gate, hidden or shown; null when it has none.
  static ParentalGate* Find();
  bool IsOpen() const;
  void Close();
  void ShowChallenge();

  std::function<void()> m_onPassed;
};
