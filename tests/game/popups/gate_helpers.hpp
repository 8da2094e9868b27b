#pragma once
// Passing the grown-up gate as a grown-up does: read the words, tap the digits.
#include <string>

#include "app/harness/game_app.hpp"
#include "engine/runtime.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/popups/parental_gate.hpp"

namespace gate_test {

inline constexpr const char* kGate = "Canvas/PopUps/PopUpGate";
inline constexpr const char* kKeys = "Canvas/PopUps/PopUpGate/AnimationHolder/Body/ContentHolder/Keypad/Key";

inline bool GateOpen() { return MenuManager::activeMenu == "PopUpGate" && engine::Find(kGate) != nullptr; }

inline ParentalGate* Gate() {
  engine::GameObject* o = engine::Find(kGate);
  return o ? o->GetComponent<ParentalGate>() : nullptr;
}

/// Taps one key of the keypad.
inline bool TapKey(app::Headless& game, int digit) { return game.Tap(kKeys + std::to_string(digit), nullptr); }

/// Waits (up to 3 s) for the gate to open and finish opening, then taps the challenge's digits. False when there was no
/// gate to pass.
inline bool PassGate(app::Headless& game) {
  for (int frame = 0; frame < 180 && !GateOpen(); ++frame) game.Frames(1);
  game.Seconds(0.6);  // its opening, while which it takes no taps
  ParentalGate* gate = Gate();
  if (!GateOpen() || !gate) return false;
  const auto digits = gate->challenge.digits;
  for (int d : digits) {
    if (!TapKey(game, d)) return false;
  }
  return true;
}

}  // namespace gate_test
