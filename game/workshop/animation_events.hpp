#pragma once
// Turns the machine's animation events into named messages to the main camera's object, where
// the workshop's controller sits.
#include "engine/script.hpp"

class AnimationEvents : public engine::Script {
 public:
  const engine::MessageTable& Messages() const override;
  /// The sugar is in: "StartTutorial".
  void InsertFlavorAnimationFinished();
  /// The machine has started: "MachineStarted".
  void MachineStartingAnimationFinished();
  /// Plays the first particle system on this object or below it.
  void StartParticles();
};
